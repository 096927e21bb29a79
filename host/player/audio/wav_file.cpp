#include "player/audio/wav_file.h"

#include <algorithm>
#include <cstring>

#include "base/unique_handle.h"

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

struct MappedFile {
    std::shared_ptr<const void> view;
    Bytes bytes;
};

// A playlist of any length then costs no memory but that of the part being played.
std::optional<MappedFile> MapFile(const fs::path& path) {
    const UniqueHandle file{
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.Get(), &size))
        return std::nullopt;
    if (size.QuadPart == 0)
        return MappedFile{};
    const UniqueHandle mapping{::CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr)};
    const void* view = ::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0);
    if (!view)
        return std::nullopt;
    return MappedFile{{view, ::UnmapViewOfFile}, {static_cast<const char*>(view), static_cast<size_t>(size.QuadPart)}};
}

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

}  // namespace

std::optional<Track> LoadWavTrack(const fs::path& file, CoverFinder& covers, std::wstring& error) {
    const auto fail = [&](const wchar_t* reason) {
        error = L'"' + file.native() + L"\" " + reason + L'.';
        return std::nullopt;
    };

    const auto mapped = MapFile(file);
    if (!mapped)
        return fail(L"cannot be opened");
    const Bytes bytes = mapped->bytes;
    if (!bytes.starts_with("RIFF") || bytes.substr(std::min(bytes.size(), kChunkHeaderSize), kIdSize) != "WAVE")
        return fail(L"is not a WAV file");

    const Bytes chunks = bytes.substr(kChunkHeaderSize + kIdSize);
    const auto formatChunk = FindChunk(chunks, "fmt ");
    const auto samples = FindChunk(chunks, "data");
    if (!formatChunk || !samples)
        return fail(L"is damaged or cut short");
    const auto format = ReadFormat(*formatChunk);
    if (!format)
        return fail(L"is not in a PCM format that can be played");

    Sound sound(*format, {reinterpret_cast<const uint8_t*>(samples->data()), samples->size()}, mapped->view);
    if (sound.FrameCount() == 0)
        return fail(L"holds no sound");
    std::error_code ignored;
    return DescribeTrack(fs::absolute(file, ignored).make_preferred(), std::move(sound), chunks, bytes.size(), covers);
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
