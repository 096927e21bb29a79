#pragma once

#include <string>
#include <string_view>

// Where the text of a file name points.
struct ResourceName {
    enum class Kind { LocalFile, Internet };

    Kind kind = Kind::LocalFile;
    std::wstring location;  // An address, or a path as the system's file functions take it.

    bool operator==(const ResourceName&) const = default;
};

// Reads a path, an address, a "file://" address or the XMLFN form of any of them. `installDrive` ("C:") takes the place
// of "(Install Drive):".
[[nodiscard]] ResourceName ParseResourceName(std::wstring_view text, std::wstring_view installDrive);
