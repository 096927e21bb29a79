#include "common/files.h"

#include "base/unique_handle.h"
#include "runtime/file/file_system.h"

namespace {

constexpr int64_t kLargestFile = 1 << 30;

}  // namespace

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const UniqueHandle file{::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr)};
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestFile)
        return std::nullopt;

    std::string bytes(size.LowPart, '\0');
    DWORD count = 0;
    if (!::ReadFile(file.Get(), bytes.data(), size.LowPart, &count, nullptr) || count != size.LowPart)
        return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, std::string_view bytes) {
    const UniqueHandle file{::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    DWORD count = 0;
    return file && ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
           count == bytes.size();
}

bool ReplaceFileBytes(const std::wstring& path, std::string_view bytes) {
    return NQFileSystem::SaveFileSafely(NQFilename::FromLiteralPath(path.c_str()), bytes);
}
