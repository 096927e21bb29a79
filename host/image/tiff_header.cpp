#include "image/tiff_header.h"

#include <algorithm>
#include <climits>

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kLittleEndianSignature = "II*\0"sv;
constexpr std::string_view kBigEndianSignature = "MM\0*"sv;
constexpr size_t kDirectoryOffsetAt = 4;
constexpr size_t kEntryBytes = 12;  // Tag, type, count, then the values or the offset at which they lie.
constexpr size_t kInlineValueBytes = 4;

enum TiffTag : uint32_t {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kTileWidth = 322,
    kTileLength = 323,
};

// The bytes of one value of each type of whole number that the codec takes for a size or a count; 0 for the others.
size_t ValueBytes(uint32_t type) {
    constexpr uint32_t kByte = 1;
    constexpr uint32_t kShort = 3;
    constexpr uint32_t kLong = 4;
    return type == kByte ? 1 : type == kShort ? 2 : type == kLong ? 4 : 0;
}

// Numbers in the file's byte order, each wholly within the file or not at all: every offset in the file is its own
// word for where something lies.
class TiffBytes {
public:
    explicit TiffBytes(std::string_view bytes)
        : m_bytes(bytes), m_isBigEndian(bytes.starts_with(kBigEndianSignature)) {}

    [[nodiscard]] bool Holds(uint64_t at, uint64_t length) const {
        return at <= m_bytes.size() && length <= m_bytes.size() - at;
    }

    [[nodiscard]] std::optional<uint32_t> At(uint64_t at, size_t length) const {
        if (!Holds(at, length))
            return std::nullopt;
        return m_isBigEndian ? BigEndianAt(m_bytes, at, length) : LittleEndianAt(m_bytes, at, length);
    }

    // The largest of an entry's values. A field of one value for the page must have exactly one; one for each sample
    // has at least one. Nothing for another type, another count, or values that end outside the file.
    [[nodiscard]] std::optional<uint32_t> LargestValue(uint64_t entryAt, bool isPerSample) const {
        const size_t valueBytes = ValueBytes(At(entryAt + 2, 2).value_or(0));
        const uint32_t count = At(entryAt + 4, 4).value_or(0);
        if (valueBytes == 0 || count == 0 || (!isPerSample && count != 1))
            return std::nullopt;
        const uint64_t valuesBytes = uint64_t{count} * valueBytes;
        uint64_t valuesAt = entryAt + 8;
        if (valuesBytes > kInlineValueBytes)
            valuesAt = At(entryAt + 8, 4).value_or(UINT64_MAX);
        if (!Holds(valuesAt, valuesBytes))
            return std::nullopt;
        uint32_t largest = 0;
        for (uint64_t at = valuesAt; at < valuesAt + valuesBytes; at += valueBytes)
            largest = std::max(largest, At(at, valueBytes).value_or(0));
        return largest;
    }

private:
    std::string_view m_bytes;
    bool m_isBigEndian;
};

// The fields of the first page's directory that decide what the codec holds, each as its first entry gives it.
struct TiffFields {
    std::optional<uint32_t> width;
    std::optional<uint32_t> length;
    std::optional<uint32_t> bitsPerSample;
    std::optional<uint32_t> samplesPerPixel;
    std::optional<uint32_t> rowsPerStrip;
    std::optional<uint32_t> tileWidth;
    std::optional<uint32_t> tileLength;
};

struct FieldRead {
    uint32_t tag;
    std::optional<uint32_t> TiffFields::*field;
    bool isPerSample;
};

constexpr FieldRead kFieldsRead[] = {
    {kImageWidth, &TiffFields::width, false},           {kImageLength, &TiffFields::length, false},
    {kBitsPerSample, &TiffFields::bitsPerSample, true}, {kSamplesPerPixel, &TiffFields::samplesPerPixel, false},
    {kRowsPerStrip, &TiffFields::rowsPerStrip, false},  {kTileWidth, &TiffFields::tileWidth, false},
    {kTileLength, &TiffFields::tileLength, false},
};

// False where the directory is cut, or a field that is read cannot be.
bool ReadFields(const TiffBytes& file, TiffFields& fields) {
    const std::optional<uint32_t> directoryAt = file.At(kDirectoryOffsetAt, 4);
    const std::optional<uint32_t> entries = directoryAt ? file.At(*directoryAt, 2) : std::nullopt;
    const uint64_t firstEntryAt = uint64_t{directoryAt.value_or(0)} + 2;
    if (!entries || !file.Holds(firstEntryAt, uint64_t{*entries} * kEntryBytes))
        return false;
    for (uint64_t entryAt = firstEntryAt; entryAt < firstEntryAt + uint64_t{*entries} * kEntryBytes;
         entryAt += kEntryBytes) {
        const uint32_t tag = file.At(entryAt, 2).value_or(0);
        const auto read = std::ranges::find(kFieldsRead, tag, &FieldRead::tag);
        if (read == std::end(kFieldsRead))
            continue;
        std::optional<uint32_t>& field = fields.*read->field;
        if (field)  // Later entries of a field are ignored, by the codec too.
            continue;
        field = file.LargestValue(entryAt, read->isPerSample);
        if (!field)
            return false;
    }
    return true;
}

int32_t SideOf(uint32_t value) {
    return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

// The codec holds each sample in whole bytes, and grey with alpha as four channels, though the file packs them; a
// pixel of one sample below a byte is charged a byte. A field that no codec takes is charged as it stands.
int32_t CodecBytesPerPixel(uint32_t samples, uint32_t bitsPerSample) {
    constexpr uint64_t kGreyWithAlpha = 2;
    constexpr uint64_t kHeldChannels = 4;
    const uint64_t sampleBytes = std::max<uint64_t>((uint64_t{bitsPerSample} + 7) / 8, 1);
    const uint64_t channels = samples == kGreyWithAlpha ? kHeldChannels : std::max<uint64_t>(samples, 1);
    return static_cast<int32_t>(std::min<uint64_t>(channels * sampleBytes, INT32_MAX));
}

}  // namespace

bool IsTiff(std::string_view bytes) {
    return bytes.starts_with(kLittleEndianSignature) || bytes.starts_with(kBigEndianSignature);
}

// The codec holds one tile or strip at a time. A strip is as wide as the page, and its rows stop at the page's last.
std::optional<PictureHeader> ReadTiffHeader(std::string_view bytes) {
    TiffFields fields;
    if (!IsTiff(bytes) || !ReadFields(TiffBytes(bytes), fields) || !fields.width || !fields.length ||
        *fields.width == 0 || *fields.length == 0 || *fields.width > INT32_MAX || *fields.length > INT32_MAX)
        return std::nullopt;
    const NQSize page{static_cast<int32_t>(*fields.width), static_cast<int32_t>(*fields.length)};
    const bool isTiled = fields.tileWidth || fields.tileLength;
    if (isTiled && !(fields.tileWidth && fields.tileLength))
        return std::nullopt;
    // Without rows a strip, the page is one strip; with none, the codec fails it.
    const uint32_t rowsPerStrip = fields.rowsPerStrip.value_or(0);
    const int32_t stripRows = rowsPerStrip == 0 ? page.cy : SideOf(std::min(rowsPerStrip, *fields.length));
    const NQSize block =
        isTiled ? NQSize{SideOf(*fields.tileWidth), SideOf(*fields.tileLength)} : NQSize{page.cx, stripRows};
    return PictureHeader{
        .size = page,
        .codecBytesPerPixel = CodecBytesPerPixel(fields.samplesPerPixel.value_or(1), fields.bitsPerSample.value_or(1)),
        .wholeSize = {},
        .codecBlock = block};
}
