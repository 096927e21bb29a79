#include "reader/file_reader.h"

namespace {

int64_t SizeOf(HANDLE file) {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file, &size) ? size.QuadPart : INQGenericReader::kUnknownSize;
}

}  // namespace

bool FileReader::OpenFile(DWORD access, DWORD sharing, DWORD disposition) {
    const std::lock_guard lock(m_lock);
    m_file.Reset();
    m_file.Reset(
        ::CreateFileW(m_path.c_str(), access, sharing, nullptr, disposition, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    return static_cast<bool>(m_file);
}

bool FileReader::OpenTarget() {
    return OpenFile(GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
}

bool FileReader::Open() {
    // A script is read again when it changes, and must not be in the way of the editor that is saving it.
    return OpenFile(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
}

void FileReader::Close() {
    const std::lock_guard lock(m_lock);
    m_file.Reset();
}

int32_t FileReader::Read(void* buffer, int32_t count) {
    const std::lock_guard lock(m_lock);
    DWORD read = 0;
    return count > 0 && ::ReadFile(m_file.Get(), buffer, count, &read, nullptr) ? static_cast<int32_t>(read) : 0;
}

int32_t FileReader::Write(const void* buffer, int32_t count) {
    const std::lock_guard lock(m_lock);
    DWORD written = 0;
    return count > 0 && ::WriteFile(m_file.Get(), buffer, count, &written, nullptr) ? static_cast<int32_t>(written) : 0;
}

int64_t FileReader::GetSize() {
    const std::lock_guard lock(m_lock);
    return SizeOf(m_file.Get());
}

bool FileReader::Seek(int64_t offsetFromStart) {
    const std::lock_guard lock(m_lock);
    return ::SetFilePointerEx(m_file.Get(), {.QuadPart = offsetFromStart}, nullptr, FILE_BEGIN);
}

bool FileReader::IsComplete() {
    const std::lock_guard lock(m_lock);
    LARGE_INTEGER position{};
    return ::SetFilePointerEx(m_file.Get(), {}, &position, FILE_CURRENT) && position.QuadPart >= SizeOf(m_file.Get());
}
