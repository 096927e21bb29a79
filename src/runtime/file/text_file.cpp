// The two operations of NQString that need the file system.

#include <cstring>

#include "core/convert/byte_buffer.h"
#include "core/convert/encoding.h"
#include "runtime/file/file.h"
#include "runtime/file/file_system.h"
#include "runtime/loader/file_loader.h"

bool NQString::LoadFile(const wchar_t* path, NQEncoding encoding) {
    const bool hasPath = path && *path;
    const NQFilename source(path);
    Empty();
    NQByteBuffer bytes;
    return !hasPath || (CFileLoader().Load(source, bytes) && DecodeBytes(&bytes, encoding));
}

bool NQString::SaveFile(const wchar_t* path) const {
    const NQNarrowText bytes = NQWideToAnsi(m_text);
    NQString validPath = path;
    MakeValidPath(validPath);
    NQFileSystem::MakeDirectoryTree(GetFolderOfPath(validPath));

    NQFile file(validPath, {.access = NQFile::kWrite,
                            .share = NQFile::kShareRead | NQFile::kShareWrite,
                            .creation = NQFile::Creation::CreateAlways});
    return bytes && file.Open() && file.Write(bytes.get(), static_cast<int64_t>(std::strlen(bytes.get())));
}
