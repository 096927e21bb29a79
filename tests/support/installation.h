#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The folder of the test program, its helper programs, the stand-ins and a copy of data/. It is made for this run of
// the program, so a test may change what is in it, but the tests after it see the change.
[[nodiscard]] std::filesystem::path InstallationFolder();

// The top of the source tree, for reading only.
[[nodiscard]] std::filesystem::path SourceFolder();

// The folder of the 2D scripts in an installation.
[[nodiscard]] std::filesystem::path ScriptsFolder(const std::filesystem::path& installation = InstallationFolder());

// The files below `folder`, at any depth, whose extension is `extension` (".wzv"), in the order the folder lists them.
[[nodiscard]] std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder,
                                                            std::wstring_view extension);

// Where pictures for a person to look at are kept after the run.
[[nodiscard]] std::filesystem::path CaptureFolder();

// A new empty folder that is deleted, with all that is in it, in the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A copy of the installation as it was shipped, without any settings, for starting a program in.
class TemporaryInstallation : public TemporaryFolder {
public:
    TemporaryInstallation();
};

// Makes `folder`, which must not exist yet, such a copy.
void CopyInstallation(const std::filesystem::path& folder);

// Creates the file, and the folders that lead to it.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// Empty when there is no such file.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& file);
