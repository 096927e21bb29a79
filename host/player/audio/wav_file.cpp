#include "player/audio/wav_file.h"

#include <algorithm>
#include <cstring>

#include "base/unique_handle.h"
#include "common/files.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string_view;

constexpr size_t kIdSize = 4;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint32_t kSizeOfUnfinishedChunk = 0xFFFFFFFF;  // Left by a writer that could not seek back.
constexpr int kLowestSampleRate = 4000;
constexpr int kHighestSampleRate = 768000;

enum class FormatTag : uint16_t { Pcm = 1, Float = 3, Extensible = 0xFFFE };

struct FormatChunk {
    FormatTag tag;
    uint16_t channels;
    int32_t sampleRate;
    uint32_t bytesPerSecond;
    uint16_t bytesPerFrame;
    uint16_t bitsPerSample;
};

constexpr size_t kExtensibleTagOffset = 24;

struct SupportedEncoding {
    FormatTag tag;
    int bits;
    Sound::Encoding encoding;
};

constexpr SupportedEncoding kEncodings[] = {
    {FormatTag::Pcm, 8, Sound::Encoding::Unsigned8},  {FormatTag::Pcm, 16, Sound::Encoding::Signed16},
    {FormatTag::Pcm, 24, Sound::Encoding::Signed24},  {FormatTag::Pcm, 32, Sound::Encoding::Signed32},
    {FormatTag::Float, 32, Sound::Encoding::Float32},
};

constexpr std::pair<Bytes, const wchar_t*> kTagFields[] = {
    {"INAM", kFieldName}, {"IART", kFieldArtist},  {"IPRD", kFieldAlbum},       {"IGNR", kFieldGenre},
    {"ICRD", kFieldYear}, {"ICMT", kFieldComment}, {"ITRK", kFieldTrackNumber}, {"IPRT", kFieldTrackNumber},
};

// Zero where the bytes end early.
template <typename T>
T ReadAt(Bytes bytes, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The content of the first chunk with that id that begins with `start`. Nothing when it is missing or cut off.
std::optional<Bytes> FindChunk(Bytes chunks, Bytes id, Bytes start = "") {
    while (chunks.size() >= kChunkHeaderSize) {
        const auto size = ReadAt<uint32_t>(chunks, kIdSize);
        const Bytes content = chunks.substr(kChunkHeaderSize, size);
        if (content.size() < size && size != kSizeOfUnfinishedChunk)
            break;
        if (chunks.starts_with(id) && content.starts_with(start))
            return content.substr(start.size());
        chunks.remove_prefix(std::min(chunks.size(), kChunkHeaderSize + size + size % 2));
    }
    return std::nullopt;
}

// Reads a file a window at a time, so that walking the chunks of a usual file takes one read.
class WindowReader {
public:
    WindowReader(HANDLE file, int64_t size) : m_file(file), m_size(size) {}

    [[nodiscard]] int64_t Size() const { return m_size; }

    // The bytes from that offset on, up to `size`. Fewer where the file ends.
    [[nodiscard]] Bytes Read(int64_t offset, int64_t size) {
        constexpr int64_t kWindowBytes = 16 * 1024;
        size = std::clamp<int64_t>(m_size - offset, 0, size);
        if (offset < m_windowOffset || offset + size > m_windowOffset + std::ssize(m_window)) {
            m_window.resize(static_cast<size_t>(std::max(size, kWindowBytes)));
            m_window.resize(ReadFileAt(m_file, offset, m_window).size());
            m_windowOffset = offset;
        }
        return Bytes(reinterpret_cast<const char*>(m_window.data()), m_window.size())
            .substr(static_cast<size_t>(offset - m_windowOffset), static_cast<size_t>(size));
    }

private:
    HANDLE m_file;
    int64_t m_size;
    std::vector<uint8_t> m_window;
    int64_t m_windowOffset = 0;
};

// What a WAV file holds around its sound. Only these chunks are read, never the sound itself.
struct WavChunks {
    std::optional<std::string> format;                   // The content of the first "fmt ", as far as it is read.
    std::optional<std::pair<int64_t, int64_t>> samples;  // The offset and the size of the first "data".
    std::string tags;  // The first "LIST" of "INFO" whole, header and all; empty when there is none.
};

// Walks the chunks up to the first that runs past the end, as FindChunk does, and seeks over those it does not read.
WavChunks ReadChunks(WindowReader& file) {
    constexpr int64_t kFormatBytes = 64;       // More than any format chunk that can be played needs.
    constexpr int64_t kLongestTags = 1 << 20;  // A longer list is passed over: tags are a few short texts.
    constexpr Bytes kTagList = "INFO";
    constexpr auto kHeaderSize = static_cast<int64_t>(kChunkHeaderSize);
    WavChunks found;
    bool foundTags = false;
    for (int64_t offset = kHeaderSize + kIdSize; offset + kHeaderSize <= file.Size();) {
        const Bytes header = file.Read(offset, kHeaderSize);
        const Bytes id = header.substr(0, kIdSize);
        const auto size = ReadAt<uint32_t>(header, kIdSize);
        const int64_t contentOffset = offset + kHeaderSize;
        int64_t contentSize = size;
        if (contentOffset + contentSize > file.Size()) {
            if (size != kSizeOfUnfinishedChunk)
                break;
            contentSize = file.Size() - contentOffset;
        }
        if (id == "fmt " && !found.format)
            found.format = file.Read(contentOffset, std::min(contentSize, kFormatBytes));
        else if (id == "data" && !found.samples)
            found.samples = {contentOffset, contentSize};
        else if (id == "LIST" && !foundTags &&
                 file.Read(contentOffset, std::min(contentSize, std::ssize(kTagList))) == kTagList) {
            foundTags = true;
            if (contentSize <= kLongestTags)
                found.tags = file.Read(offset, kHeaderSize + contentSize);
        }
        if (found.format && found.samples && foundTags)
            break;
        offset = contentOffset + int64_t{size} + size % 2;
    }
    return found;
}

std::optional<Sound::Format> ReadFormat(Bytes bytes) {
    const auto chunk = ReadAt<FormatChunk>(bytes, 0);
    const FormatTag tag =
        chunk.tag == FormatTag::Extensible ? ReadAt<FormatTag>(bytes, kExtensibleTagOffset) : chunk.tag;
    if (chunk.channels == 0 || chunk.sampleRate < kLowestSampleRate || chunk.sampleRate > kHighestSampleRate)
        return std::nullopt;
    for (const SupportedEncoding& supported : kEncodings) {
        const Sound::Format format{supported.encoding, chunk.channels, chunk.sampleRate};
        if (supported.tag == tag && supported.bits == chunk.bitsPerSample &&
            format.BytesPerFrame() == chunk.bytesPerFrame)
            return format;
    }
    return std::nullopt;
}

constexpr Bytes kUtf8Mark = "\xEF\xBB\xBF";
constexpr Bytes kUtf16LittleEndianMark = "\xFF\xFE";
constexpr Bytes kUtf16BigEndianMark = "\xFE\xFF";

// A text that begins with either mark of UTF-16, up to its first NUL. A last odd byte is no character.
std::wstring DecodeMarkedUtf16(Bytes bytes) {
    const bool isBigEndian = bytes.starts_with(kUtf16BigEndianMark);
    std::wstring text;
    for (size_t offset = kUtf16BigEndianMark.size(); offset + 1 < bytes.size(); offset += 2) {
        const auto first = static_cast<uint8_t>(bytes[offset]), second = static_cast<uint8_t>(bytes[offset + 1]);
        const auto unit = static_cast<wchar_t>(isBigEndian ? first << 8 | second : second << 8 | first);
        if (unit == L'\0')
            break;
        text += unit;
    }
    return text;
}

// Tags name no encoding. Newer programs write UTF-8, older ones the ANSI code page; a few begin the text with a
// byte-order mark, of UTF-8 or of UTF-16, which is no part of it.
std::wstring DecodeTag(Bytes bytes) {
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark))
        return DecodeMarkedUtf16(bytes);
    bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());
    std::wstring text = FromUtf8(bytes);
    if (ToUtf8(text) != bytes) {
        const int length = static_cast<int>(bytes.size());
        text.resize(length);
        text.resize(::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), length));
    }
    return text;
}

Track::Fields ReadTags(Bytes chunks) {
    constexpr size_t kYearDigits = 4;
    Track::Fields fields;
    const Bytes tags = FindChunk(chunks, "LIST", "INFO").value_or("");
    for (const auto& [id, field] : kTagFields) {
        if (const std::wstring text = DecodeTag(FindChunk(tags, id).value_or("")); !text.empty())
            fields[field] = field == kFieldYear ? text.substr(0, kYearDigits) : text;
    }
    return fields;
}

// Fills in only what the tags have left open.
void AddFieldsFromName(const fs::path& file, Track::Fields& fields) {
    constexpr std::wstring_view kSeparator = L" - ";
    std::wstring name = file.stem();
    const auto takeFirstPart = [&] {
        std::wstring part = name.substr(0, name.find(kSeparator));
        name.erase(0, part.size() + kSeparator.size());
        return part;
    };
    if (const size_t digits = name.find_first_not_of(L"0123456789");
        digits > 0 && digits != name.npos && name.find(kSeparator) == digits)
        fields.emplace(kFieldTrackNumber, takeFirstPart());
    if (name.find(kSeparator) != name.npos)
        fields.emplace(kFieldArtist, takeFirstPart());
    fields.emplace(kFieldName, name);
    fields.emplace(kFieldAlbum, file.parent_path().filename());
}

Track DescribeTrack(const fs::path& file, Sound sound, Bytes chunks, size_t fileSize, CoverFinder& covers) {
    Track track{std::move(sound), ReadTags(chunks), covers.FindCover(file)};
    AddFieldsFromName(file, track.fields);
    track.fields[kFieldFilename] = file;
    track.fields[kFieldFolder] = file.native().substr(0, file.native().rfind(L'\\') + 1);
    track.fields[kFieldFileType] = L"wav";
    track.fields[kFieldFileSize] = std::to_wstring(fileSize);
    return track;
}

struct WavFile {
    Sound sound;
    std::string tags;  // The chunk of them, for ReadTags.
    int64_t size = 0;
};

std::optional<WavFile> ReadWavFile(const fs::path& file, std::wstring& error) {
    const auto fail = [&](const wchar_t* reason) {
        error = L'"' + file.native() + L"\" " + reason + L'.';
        return std::nullopt;
    };

    const UniqueHandle opened = OpenFileToRead(file);
    LARGE_INTEGER size{};
    if (!opened || !::GetFileSizeEx(opened.Get(), &size))
        return fail(L"cannot be opened");
    WindowReader reader(opened.Get(), size.QuadPart);
    const Bytes header = reader.Read(0, kChunkHeaderSize + kIdSize);
    if (!header.starts_with("RIFF") || header.substr(std::min(header.size(), kChunkHeaderSize)) != "WAVE")
        return fail(L"is not a WAV file");

    const WavChunks chunks = ReadChunks(reader);
    if (!chunks.format || !chunks.samples)
        return fail(L"is damaged or cut short");
    const auto format = ReadFormat(*chunks.format);
    if (!format)
        return fail(L"is not in a PCM format that can be played");

    std::error_code ignored;
    const auto [offset, bytes] = *chunks.samples;
    Sound sound(*format, {fs::absolute(file, ignored).make_preferred(), offset, bytes});
    if (sound.FrameCount() == 0)
        return fail(L"holds no sound");
    return WavFile{std::move(sound), chunks.tags, reader.Size()};
}

}  // namespace

std::optional<Sound> OpenWavSound(const fs::path& file, std::wstring& error) {
    std::optional<WavFile> opened = ReadWavFile(file, error);
    return opened ? std::optional(std::move(opened->sound)) : std::nullopt;
}

std::optional<Track> LoadWavTrack(const fs::path& file, CoverFinder& covers, std::wstring& error) {
    std::optional<WavFile> opened = ReadWavFile(file, error);
    if (!opened)
        return std::nullopt;
    const fs::path absolute = opened->sound.File();
    return DescribeTrack(absolute, std::move(opened->sound), opened->tags, static_cast<size_t>(opened->size), covers);
}

LoadedTracks LoadWavTracks(std::span<const std::wstring> files) {
    LoadedTracks loaded;
    CoverFinder covers;
    for (const std::wstring& file : files) {
        std::wstring error;
        if (std::optional<Track> track = LoadWavTrack(file, covers, error))
            loaded.tracks.push_back(std::move(*track));
        else
            loaded.errors.push_back(std::move(error));
    }
    return loaded;
}
