/*
 * Unpacks a whole gzip file or buffer into one string and then serves that string from memory.
 * OpenFile reads the file and joins the path of OpenBuffer, where Inflate does the work and a
 * MemoryStream takes over the result. Input that is broken, cut short or too large gives null at
 * this point, so reading from a stream cannot fail later.
 */
#include "tools/gzip.h"

#include <algorithm>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "base/scope_guard.h"
#include "common/files.h"
#include "common/text.h"

namespace {

constexpr size_t kLargestContent = 1 << 30;  // A few bytes can claim to hold any amount.
// Adding 16 to the window bits makes zlib accept a gzip header only, so raw deflate and zlib data
// are refused.
constexpr int kGzipOnly = MAX_WBITS + 16;
constexpr Bytef kMemberStart = 0x1F;
constexpr size_t kInflateChunkBytes = 16 << 10;

class MemoryStream final : public INQReadStream {
public:
    explicit MemoryStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    void Delete() override { delete this; }

    int32_t Read(void* buffer, int32_t count) override {
        // A negative count reads nothing. The position never passes the size, so at the end copy()
        // returns 0 instead of throwing.
        const size_t copied = m_bytes.copy(static_cast<char*>(buffer), std::max(count, 0), m_position);
        m_position += copied;
        return static_cast<int32_t>(copied);
    }

private:
    const std::string m_bytes;
    size_t m_position = 0;
};

std::optional<std::string> Inflate(const void* data, uint32_t size) {
    z_stream stream{};
    stream.next_in = static_cast<const Bytef*>(data);
    stream.avail_in = size;
    if (inflateInit2(&stream, kGzipOnly) != Z_OK)
        return std::nullopt;
    ScopeGuard end([&] { inflateEnd(&stream); });

    std::string content;
    char chunk[kInflateChunkBytes];
    while (content.size() <= kLargestContent) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        // Input that ends too early lands here as well: with nothing left to read, inflate makes
        // no progress and returns Z_BUF_ERROR.
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        content.append(chunk, sizeof chunk - stream.avail_out);
        if (status == Z_STREAM_END) {
            // A gzip file may hold several members in a row, whose contents are joined. Bytes
            // after a member that do not begin like another one are ignored.
            if (stream.avail_in == 0 || *stream.next_in != kMemberStart)
                return content;
            // Keeps next_in and avail_in, so the next member is read from where this one ended.
            inflateReset(&stream);
        }
    }
    return std::nullopt;
}

}  // namespace

INQReadStream* GzipDecoder::OpenFile(const wchar_t* path) {
    const std::optional<std::string> bytes = ReadFileBytes(std::wstring(TextOf(path)));
    return bytes ? OpenBuffer(bytes->data(), static_cast<uint32_t>(bytes->size())) : nullptr;
}

INQReadStream* GzipDecoder::OpenBuffer(const void* data, uint32_t size) {
    try {
        std::optional<std::string> content = Inflate(data, size);
        return content ? new MemoryStream(std::move(*content)) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
