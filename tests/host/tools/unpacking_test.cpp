/*
 * Builds gzip streams and tar archives in memory and feeds them to the decoder and the archive
 * extractor, both good ones and ones that must be refused. TarEntry makes one entry, Extract joins
 * the entries with an end mark, packs them with Gzip and unpacks them into a folder. What counts
 * is the content read back, or what is found on disk afterwards.
 */
#include <numeric>

#define ZLIB_CONST
#include <zlib.h>

#include "host/tools/started_tools.h"
#include "support/installation.h"

namespace {

std::string Gzip(const std::string& content) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    constexpr int kGzipFormat = MAX_WBITS + 16;
    // The spare 1000 bytes leave room for the header, the trailer and content that does not
    // shrink, because deflate has to finish in one call.
    std::string packed(content.size() + 1000, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipFormat, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<const Bytef*>(content.data());
    stream.avail_in = content.size();
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = packed.size();
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A file of a tar archive or, with a target, a symbolic link.
std::string TarEntry(const std::string& name, const std::string& content, const std::string& linkTarget = "") {
    constexpr size_t kBlock = 512;
    constexpr size_t kModeAt = 100, kSizeAt = 124, kChecksumAt = 148, kTypeAt = 156, kLinkAt = 157;
    std::string header(kBlock, '\0');
    name.copy(header.data(), name.size());
    linkTarget.copy(&header[kLinkAt], linkTarget.size());
    std::snprintf(&header[kModeAt], 8, "0000644");
    // Eleven octal digits and the closing zero fill the field of 12: a content of 7 bytes gives
    // 00000000007.
    std::snprintf(&header[kSizeAt], 12, "%011o", static_cast<unsigned>(content.size()));
    header[kTypeAt] = linkTarget.empty() ? '0' : '2';
    // The checksum is the sum of the header's bytes with its own field counted as eight spaces, so
    // they must be in place before the sum, and after the other fields. Six octal digits and a
    // zero then replace seven of them.
    header.replace(kChecksumAt, 8, 8, ' ');
    std::snprintf(&header[kChecksumAt], 8, "%06o", std::reduce(header.begin(), header.end(), 0u) & 0x3FFFF);
    // Content is padded to whole blocks: 7 bytes get 505 zeros, and the outer remainder keeps
    // empty content from getting a block of 512.
    return header + content + std::string((kBlock - content.size() % kBlock) % kBlock, '\0');
}

class Unpacking : public testing::Test {
protected:
    static std::optional<std::string> ReadAll(INQReadStream* opened) {
        // Owns the stream from here on. No stream gives nullopt, which differs from a stream with
        // empty content.
        const NQOwned<INQReadStream> stream{opened};
        if (!stream)
            return std::nullopt;
        std::string content;
        char chunk[1000];
        while (const int32_t count = stream->Read(chunk, sizeof chunk))
            content.append(chunk, count);
        return content;
    }

    bool Extract(const std::string& entries, const std::filesystem::path& folder) {
        // Two blocks of zeros mark the end of a tar archive.
        Bytes archive(Gzip(entries + std::string(1024, '\0')));
        return NQOwned<INQArchiveExtractor>(m_tools->CreateArchiveExtractor())->Extract(archive, folder.c_str());
    }

    StartedTools m_tools;
    TemporaryFolder m_folder;
};

TEST_F(Unpacking, GzipGivesAllOfTheContentOrNoStream) {
    const NQOwned<INQGzipDecoder> decoder{m_tools->CreateGzipDecoder()};
    const std::string content = std::string(100'000, 'a') + "end";
    const std::string packed = Gzip(content);
    // Two gzip members in one file; both contents are expected, one after the other.
    WriteWholeFile(m_folder / "a.gz", packed + Gzip("more"));
    EXPECT_EQ(ReadAll(decoder->OpenBuffer(packed.data(), packed.size())), content);
    EXPECT_EQ(ReadAll(decoder->OpenFile((m_folder / "a.gz").c_str())), content + "more");
    EXPECT_FALSE(ReadAll(decoder->OpenFile((m_folder / "missing").c_str())));

    std::string wrongChecksum = packed;
    // The last eight bytes are the checksum and the length, four each, so this flips a bit of the
    // checksum and leaves the packed data whole.
    wrongChecksum[packed.size() - 6] ^= 1;
    for (const std::string& broken : {std::string(), content, packed.substr(0, packed.size() - 1), wrongChecksum})
        EXPECT_FALSE(ReadAll(decoder->OpenBuffer(broken.data(), broken.size())));
}

TEST_F(Unpacking, AnArchiveLandsInAFolderOfAnyName) {
    // Holds a space, a letter outside ASCII, quotes, characters a shell would act on and a closing
    // backslash.
    const std::filesystem::path target = m_folder / L"new \u00E9 $(exit) 'x'; `y`\\";
    ASSERT_TRUE(Extract(TarEntry("sub/a.txt", "content"), target));
    EXPECT_EQ(ReadWholeFile(target / "sub" / "a.txt"), "content");
    EXPECT_FALSE(Extract(std::string(2000, 'x'), target));
}

TEST_F(Unpacking, NoEntryIsWrittenOutsideTheFolder) {
    const std::filesystem::path target = m_folder / "target";
    EXPECT_FALSE(Extract(TarEntry("../climbed", "x"), target));
    EXPECT_FALSE(Extract(TarEntry("up", "", "..") + TarEntry("up/linked", "x"), target));
    // The link and the entry that goes through it come in separate archives. Whether these calls
    // succeed is left open; the listing below decides.
    Extract(TarEntry("left", "", ".."), target);
    Extract(TarEntry("left/later", "x"), target);
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(m_folder.Path()), {}),
              std::vector{target});
}

}  // namespace
