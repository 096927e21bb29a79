// The engine never opens a local file itself: under Wine it is a Linux program that knows no drive letters. Its
// requests are answered from here instead, and no file stays open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/nq_string.h"

struct LocalFile {
    std::string bytes;
    std::string contentType;  // Empty leaves the guess to the engine.
};

// The module writes "file://" and a path as it stands. The engine needs a proper address. Any other is left alone.
[[nodiscard]] std::string ToEngineAddress(const NQString& address);

[[nodiscard]] bool IsFileAddress(std::string_view address);
// The path that a file address names, or a bare Windows path that a page uses as one; empty for any other address.
[[nodiscard]] NQString PathOfAddress(std::string_view address);

// Pages on disk are in the ANSI code page unless they begin with a byte-order mark.
[[nodiscard]] std::optional<LocalFile> ReadLocalFile(const NQString& path);
