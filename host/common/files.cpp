#include "common/files.h"

#include <algorithm>

#include "base/unique_handle.h"
#include "runtime/file/file_system.h"

namespace {

constexpr int64_t kLargestFile = 1 << 30;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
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

UniqueHandle OpenFileToRead(const std::wstring& path) {
    return UniqueHandle{::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr)};
}

std::span<uint8_t> ReadFileAt(HANDLE file, int64_t offset, std::span<uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const auto at = static_cast<uint64_t>(offset) + done;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const auto count = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, MAXDWORD));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data() + done, count, &read, &where) || read == 0)
            break;
        done += read;
    }
    return bytes.first(done);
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
