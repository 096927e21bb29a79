#include "support/installation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "nq/win32.h"

namespace fs = std::filesystem;

namespace {

// scripts/run-test sets these variables.
fs::path FolderFromEnvironment(const wchar_t* variable) {
    const wchar_t* value = ::_wgetenv(variable);
    return value ? fs::path(value).make_preferred() : fs::current_path();
}

}  // namespace

fs::path InstallationFolder() {
    wchar_t program[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    return fs::path(program).parent_path();
}

fs::path SourceFolder() {
    return FolderFromEnvironment(L"NQ_SOURCE_FOLDER");
}

fs::path CaptureFolder() {
    return FolderFromEnvironment(L"NQ_CAPTURE_FOLDER");
}

fs::path ScriptsFolder(const fs::path& installation) {
    return installation / L"Visualizations" / L"Vis Kelmor";
}

std::vector<fs::path> FilesBelow(const fs::path& folder, std::wstring_view extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    return files;
}

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> serial;
    do {
        m_path = fs::temp_directory_path() / (L"nq-test-" + std::to_wstring(++serial));
    } while (!fs::create_directory(m_path));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

TemporaryInstallation::TemporaryInstallation() {
    CopyInstallation(Path());
}

void CopyInstallation(const fs::path& folder) {
    fs::copy(SourceFolder() / L"data", folder, fs::copy_options::recursive);
    for (const fs::path& file : fs::directory_iterator(InstallationFolder())) {
        if (file.extension() != L".exe" && file.extension() != L".dll")
            continue;
        const fs::path copy = folder / file.filename();
        if (!::CreateHardLinkW(copy.c_str(), file.c_str(), nullptr))
            fs::copy_file(file, copy);
    }
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(fs::absolute(file).parent_path());
    std::ofstream stream(file, std::ios::binary);
    EXPECT_TRUE(stream << bytes << std::flush) << file;
}

std::string ReadWholeFile(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}
