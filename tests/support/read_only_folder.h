#pragma once

#include <filesystem>
#include <string>

// Makes a folder read-only as the system sees it, for as long as this exists: no file can be made, renamed or deleted
// in it. Wine ignores the read-only attribute of a folder, so this goes to Linux: it takes the folder's write
// permission, and where that binds no one, as for root, marks it immutable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder();

    // False when the system would not make it so.
    [[nodiscard]] bool IsReadOnly() const { return m_readOnly; }

private:
    [[nodiscard]] bool CanMakeFiles() const;
    // Runs a shell script with the folder's Linux path as $1, and answers whether it finished in time.
    [[nodiscard]] bool ChangeFromLinux(const std::wstring& script) const;

    std::filesystem::path m_folder;
    bool m_readOnly = false;
};
