#include "runtime/file/file.h"

namespace {

DWORD FlagIf(bool wanted, DWORD flag) {
    return wanted ? flag : 0;
}

DWORD GetDisposition(NQFile::Creation creation) {
    switch (creation) {
    case NQFile::Creation::CreateAlways:
        return CREATE_ALWAYS;
    case NQFile::Creation::CreateNew:
        return CREATE_NEW;
    case NQFile::Creation::OpenAlways:
        return OPEN_ALWAYS;
    case NQFile::Creation::TruncateExisting:
        return TRUNCATE_EXISTING;
    default:
        return OPEN_EXISTING;
    }
}

// ReadFile or WriteFile, in pieces that their 32-bit counts can hold.
template <class Operation, class Byte>
bool TransferAll(Operation operation, HANDLE file, Byte* bytes, int64_t count) {
    for (DWORD done = 0; count > 0; bytes += done, count -= done) {
        const auto wanted = static_cast<DWORD>(std::min<int64_t>(count, INT32_MAX));
        if (!operation(file, bytes, wanted, &done, nullptr) || done != wanted)
            return false;
    }
    return true;
}

}  // namespace

bool NQFile::Open() {
    Close();
    const DWORD access = FlagIf(m_options.access & kRead, GENERIC_READ) |
                         FlagIf(m_options.access & kWrite, GENERIC_WRITE) |
                         FlagIf(m_options.access & kReadAttributes, FILE_READ_ATTRIBUTES);
    const DWORD share = FlagIf(m_options.share & kShareRead, FILE_SHARE_READ) |
                        FlagIf(m_options.share & kShareWrite, FILE_SHARE_WRITE) |
                        FlagIf(m_options.share & kShareDelete, FILE_SHARE_DELETE);
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | FlagIf(m_options.randomAccess, FILE_FLAG_RANDOM_ACCESS) |
                        FlagIf(m_options.sequentialScan, FILE_FLAG_SEQUENTIAL_SCAN) |
                        FlagIf(m_options.deleteOnClose, FILE_FLAG_DELETE_ON_CLOSE) |
                        FlagIf(m_options.noBuffering, FILE_FLAG_NO_BUFFERING);
    m_handle.Reset(
        ::CreateFileW(GetSystemPath(), access, share, nullptr, GetDisposition(m_options.creation), flags, nullptr));
    return static_cast<bool>(m_handle);
}

bool NQFile::Read(void* bytes, int64_t count) {
    return TransferAll(::ReadFile, GetHandle(), static_cast<uint8_t*>(bytes), count);
}

bool NQFile::Write(const void* bytes, int64_t count) {
    return TransferAll(::WriteFile, GetHandle(), static_cast<const uint8_t*>(bytes), count);
}
