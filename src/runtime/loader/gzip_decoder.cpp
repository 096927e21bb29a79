#include "runtime/loader/gzip_decoder.h"

#include "core/convert/byte_buffer.h"
#include "runtime/app/tools.h"
#include "runtime/file/file.h"
#include "runtime/file/file_system.h"

namespace {

constexpr int32_t kPieceBytes = 16384;

// Hands the stream to `store(bytes, count)` piece by piece, until that fails.
template <class Store>
bool Drain(INQReadStream& stream, Store store) {
    uint8_t piece[kPieceBytes];
    for (int32_t count = 0; (count = stream.Read(piece, kPieceBytes)) > 0;) {
        if (!store(piece, count))
            return false;
    }
    return true;
}

}  // namespace

NQGzipDecoder::NQGzipDecoder() {
    if (INQTools* tools = GetToolsInterface(NQLoad::IfMissing))
        m_decoder.reset(tools->CreateGzipDecoder());
}

bool NQGzipDecoder::DecodeBuffer(NQByteBuffer& out, const void* data, uint32_t size) {
    out.SetSize(0);
    const NQOwned<INQReadStream> stream(m_decoder ? m_decoder->OpenBuffer(data, size) : nullptr);
    const auto append = [&](const uint8_t* bytes, int32_t count) { return out.Append(bytes, count, out.GetSize()); };
    return stream && Drain(*stream, append) && !out.IsEmpty();
}

bool NQGzipDecoder::DecodeFile(const NQString& source, const NQString& target) {
    const NQString destination = target.IsEmpty() ? source : target;
    const NQString temporary = destination + L".tmp";
    return DecodeInto(source, temporary) && NQFileSystem::SafeReplaceFile(destination, temporary);
}

// Leaves no file that is only partly written, and the source closed.
bool NQGzipDecoder::DecodeInto(const NQString& source, const NQString& path) {
    const NQOwned<INQReadStream> stream(m_decoder ? m_decoder->OpenFile(source) : nullptr);
    NQFile file(path, {.access = NQFile::kRead | NQFile::kWrite, .creation = NQFile::Creation::CreateAlways});
    if (!stream || !file.Open())
        return false;
    if (Drain(*stream, [&](const uint8_t* bytes, int32_t count) { return file.Write(bytes, count); }))
        return true;
    file.Close();
    NQFileSystem::DeleteFile(file);
    return false;
}
