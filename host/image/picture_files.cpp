#include "image/picture_files.h"

#include <shlwapi.h>
#include <wincodec.h>

#include <algorithm>
#include <initializer_list>
#include <new>

#include "base/com_ptr.h"
#include "base/scope_guard.h"
#include "common/files.h"
#include "common/text.h"
#include "common/this_module.h"
#include "image/blit.h"
#include "image/gif_first_frame.h"
#include "image/icon_header.h"
#include "image/jpeg_header.h"
#include "image/picture_header.h"
#include "image/png_rows.h"
#include "image/shapes.h"
#include "nq/reader.h"

namespace {

// A file of a few bytes can claim any size.
constexpr int32_t kLongestSide = 16384;
constexpr int64_t kMostPixels = int64_t{64} << 20;
constexpr size_t kLargestDownload = 64 << 20;
// A band of the rows that the codecs are asked for at once, converted to 32 bits a pixel. Where a page has several
// tiles across, a band holds whole rows of them: one of 64 MB is 1,024 pixels tall across the widest page, where tiles
// of 256 or 512 take 16 or 32 MB. A page of taller rows of tiles is refused, as a huge tile is.
constexpr int64_t kBandBytesPerPixel = sizeof(uint32_t);
constexpr int64_t kLargestBandBytes = int64_t{64} << 20;
// The codec decodes each tile that the page touches whole, so a tile may reach past the page's edge by no more than
// the page's own side, as where a page is cut into tiles of its size, or by 1,024 pixels, the side of the largest
// tiles that writers use: a small page in one tile of 256 x 256 shows, and a page of 16 rows in tiles of 16,384 rows,
// which the codec would decode a thousand times over, is refused.
constexpr int32_t kLargestUsualTileSide = 1024;
// What a charge is at most: more than any budget, and far enough below the largest number that callers may add the
// picture's own bytes to it.
constexpr int64_t kMostChargedBytes = int64_t{1} << 60;
// For the whole download, not for each read: pictures are loaded on the player's thread, and a server that never
// answers, or answers a byte at a time, must not hold it longer than this.
constexpr uint32_t kDownloadDeadlineMs = 3'000;
constexpr size_t kReadChunkBytes = 16 << 10;

// The codecs, with COM initialised on this thread for as long as they are needed.
class Codecs {
public:
    Codecs() {
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                           m_factory.PutVoid());
    }
    ~Codecs() {
        m_factory.Reset();
        if (m_startedCom)
            ::CoUninitialize();
    }

    explicit operator bool() const { return static_cast<bool>(m_factory); }
    IWICImagingFactory* operator->() const { return m_factory.Get(); }

private:
    const bool m_startedCom = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    ComPtr<IWICImagingFactory> m_factory;
};

// Closes a reader from a thread of the pool once its time is up, which ends a blocked Open or Read.
class ReadDeadline {
public:
    ReadDeadline(INQGenericReader& reader, uint32_t milliseconds)
        : m_timer(::CreateThreadpoolTimer(OnDeadline, &reader, nullptr)) {
        constexpr int64_t kTicksPerMs = 10'000;
        ULARGE_INTEGER due{};
        due.QuadPart = static_cast<uint64_t>(-kTicksPerMs * milliseconds);  // Negative: from now.
        FILETIME dueTime{due.LowPart, due.HighPart};
        if (m_timer)
            ::SetThreadpoolTimer(m_timer, &dueTime, 0, 0);
    }
    ReadDeadline(const ReadDeadline&) = delete;
    ReadDeadline& operator=(const ReadDeadline&) = delete;
    ~ReadDeadline() {
        if (!m_timer)
            return;
        ::SetThreadpoolTimer(m_timer, nullptr, 0, 0);
        ::WaitForThreadpoolTimerCallbacks(m_timer, TRUE);
        ::CloseThreadpoolTimer(m_timer);
    }

private:
    static void CALLBACK OnDeadline(PTP_CALLBACK_INSTANCE, void* reader, PTP_TIMER) {
        static_cast<INQGenericReader*>(reader)->Close();
    }

    PTP_TIMER m_timer;  // Null when none could be made: the reader's own time-out still holds for each read.
};

std::optional<std::string> ReadAll(INQGenericReader& reader) {
    reader.SetTimeout(kDownloadDeadlineMs);
    const ReadDeadline deadline(reader, kDownloadDeadlineMs);
    if (!reader.Open())
        return std::nullopt;
    std::string bytes;
    char chunk[kReadChunkBytes];
    for (int32_t count = 0; (count = reader.Read(chunk, sizeof chunk)) > 0;) {
        if (bytes.append(chunk, count).size() > kLargestDownload)
            return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Download(const std::wstring& address) {
    const UniqueModule module = LoadSiblingModule(kReaderModuleName);
    if (!module)
        return std::nullopt;
    using LifeEntry = std::remove_pointer_t<NQReaderLifeEntry>;
    auto* initialize = FindExport<LifeEntry>(module.Get(), ToUtf8(kReaderInitializeName).c_str());
    auto* uninitialize = FindExport<LifeEntry>(module.Get(), ToUtf8(kReaderUninitializeName).c_str());
    auto* create = FindExport<std::remove_pointer_t<NQReaderEntry>>(module.Get(), ToUtf8(kReaderEntryName).c_str());
    if (!initialize || !uninitialize || !create)
        return std::nullopt;

    initialize(false);
    ScopeGuard stop([&] { uninitialize(false); });
    const NQOwned<INQGenericReader> reader{create(address.c_str())};
    return reader ? ReadAll(*reader) : std::nullopt;
}

bool IsWithinLimits(UINT width, UINT height) {
    constexpr auto kLongest = static_cast<UINT>(kLongestSide);
    return width <= kLongest && height <= kLongest && uint64_t{width} * height <= static_cast<uint64_t>(kMostPixels);
}

bool IsPossibleSize(UINT width, UINT height) {
    return width > 0 && height > 0 && IsWithinLimits(width, height);
}

// At most `kMostChargedBytes`, whatever a header gives.
int64_t BytesOf(const NQSize& size, int64_t bytesPerPixel) {
    const int64_t pixels = int64_t{std::max(size.cx, 0)} * std::max(size.cy, 0);
    if (pixels == 0 || bytesPerPixel <= 0)
        return 0;
    return pixels > kMostChargedBytes / bytesPerPixel ? kMostChargedBytes : pixels * bytesPerPixel;
}

// At most `kMostChargedBytes`.
int64_t SumOfCharges(std::initializer_list<int64_t> charges) {
    int64_t sum = 0;
    for (const int64_t charge : charges)
        sum = std::min(sum + std::clamp<int64_t>(charge, 0, kMostChargedBytes), kMostChargedBytes);
    return sum;
}

// The rows or columns that the codec decodes past the page's edge, along one side.
int64_t TilePadding(int32_t pageSide, int32_t tileSide) {
    const int64_t tiles = (int64_t{pageSide} + tileSide - 1) / tileSide;
    return tiles * tileSide - pageSide;
}

// A strip never reaches past the page, and other formats have no tiles.
bool TilesKeepNearThePage(const PictureHeader& header) {
    const NQSize& tile = header.codecBlock;
    if (tile.IsEmpty())
        return true;
    const NQSize& page = header.size;
    return TilePadding(page.cx, tile.cx) <= std::max(page.cx, kLargestUsualTileSide) &&
           TilePadding(page.cy, tile.cy) <= std::max(page.cy, kLargestUsualTileSide);
}

// The rows that the codec is asked for at once. Where the picture lies in tiles, two or more across, these are whole
// rows of tiles: the codec keeps only the tile that it decoded last, so a band that ends within a row of tiles would
// have the next band decode every tile of that row again. A strip is as wide as the picture, and one tile across is
// kept for as many bands as it takes.
int32_t CodecBandRows(const PictureHeader& header, const NQSize& size) {
    const int32_t bandRows = PictureBandRows(size);
    const NQSize& tile = header.codecBlock;
    if (tile.IsEmpty() || tile.cx >= size.cx)
        return bandRows;
    return std::min(std::max(bandRows / tile.cy, 1) * tile.cy, size.cy);
}

// A few rows at a time, so that the picture is never whole anywhere but in the sink.
bool CopyRows(IWICBitmapSource& source, const NQSize& size, int32_t bandRows, IPictureSink& sink) {
    std::vector<uint32_t> band(size_t{1} * size.cx * bandRows);
    const UINT pitch = size.cx * sizeof(uint32_t);
    for (int32_t top = 0; top < size.cy; top += bandRows) {
        const int32_t rows = std::min(bandRows, size.cy - top);
        const WICRect rect{0, top, size.cx, rows};
        if (FAILED(source.CopyPixels(&rect, pitch, pitch * rows, reinterpret_cast<BYTE*>(band.data()))))
            return false;
        sink.TakeRows(top, {band.data(), size.cx, {size.cx, rows}});
    }
    return true;
}

// Into memory of its own.
class WholePicture final : public IPictureSink {
public:
    bool Begin(const NQSize& size, int64_t /*workingBytes*/) override {
        m_picture.emplace(size);
        return true;
    }
    void TakeRows(int32_t top, const Pixels& rows) override {
        for (int32_t y = 0; y < rows.size.cy; ++y)
            std::copy_n(rows.Row(y), rows.size.cx, m_picture->pixels.data() + size_t{1} * (top + y) * rows.size.cx);
    }

    std::optional<Picture> m_picture;
};

bool SetQuality(IPropertyBag2& options, int32_t quality) {
    constexpr int32_t kBestQuality = 100;
    wchar_t name[] = L"ImageQuality";
    PROPBAG2 option{};
    option.pstrName = name;
    VARIANT value{};
    value.vt = VT_R4;
    value.fltVal = static_cast<float>(std::clamp(quality, 1, kBestQuality)) / kBestQuality;
    return SUCCEEDED(options.Write(1, &option, &value));
}

std::optional<std::string> BytesOf(IStream& stream) {
    STATSTG status{};
    if (FAILED(stream.Stat(&status, STATFLAG_NONAME)) || FAILED(stream.Seek({}, STREAM_SEEK_SET, nullptr)))
        return std::nullopt;
    std::string bytes(status.cbSize.LowPart, '\0');
    ULONG count = 0;
    if (FAILED(stream.Read(bytes.data(), status.cbSize.LowPart, &count)) || count != bytes.size())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Encode(Picture& picture, bool asPng, int32_t quality) {
    const Codecs codecs;
    const auto [width, height] = picture.size;
    const UINT pitch = width * sizeof(uint32_t);
    WICPixelFormatGUID format = asPng ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    const GUID& container = asPng ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg;

    ComPtr<IStream> stream;
    ComPtr<IWICBitmap> bitmap;
    ComPtr<IWICBitmapSource> converted;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    const bool encoded =
        codecs && SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) &&
        SUCCEEDED(codecs->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGRA, pitch, pitch * height,
                                                 reinterpret_cast<BYTE*>(picture.pixels.data()), bitmap.Put())) &&
        SUCCEEDED(::WICConvertBitmapSource(format, bitmap.Get(), converted.Put())) &&
        SUCCEEDED(codecs->CreateEncoder(container, nullptr, encoder.Put())) &&
        SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(frame.Put(), options.Put())) && (asPng || SetQuality(*options, quality)) &&
        SUCCEEDED(frame->Initialize(options.Get())) && SUCCEEDED(frame->SetSize(width, height)) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) && SUCCEEDED(frame->WriteSource(converted.Get(), nullptr)) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    return encoded ? BytesOf(*stream) : std::nullopt;
}

}  // namespace

int32_t PictureBandRows(const NQSize& size) {
    constexpr int32_t kBandBytes = 1 << 20;
    return std::clamp<int32_t>(kBandBytes / (size.cx * static_cast<int32_t>(sizeof(uint32_t))), 1, size.cy);
}

bool DecodeWithCodecs(std::string_view bytes, IPictureSink& sink) {
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    const auto begin = [&](const NQSize& size) {
        const NQSize band{size.cx, CodecBandRows(*header, size)};
        if (BytesOf(band, kBandBytesPerPixel) > kLargestBandBytes)
            return false;
        // A band beyond the usual is charged twice, converted and in the codec's own format, which the conversion may
        // hold on its way.
        const int64_t bandBytes =
            band.cy > PictureBandRows(size) ? BytesOf(band, kBandBytesPerPixel + header->codecBytesPerPixel) : 0;
        const NQSize decodedAtOnce = !header->codecBlock.IsEmpty() ? header->codecBlock : size;
        return sink.Begin(size, SumOfCharges({static_cast<int64_t>(bytes.size()),
                                              BytesOf(decodedAtOnce, header->codecBytesPerPixel), bandBytes}));
    };
    // The codecs are given nothing that has not been measured: a file of a few bytes can have them take any amount of
    // memory, and some of their decoders fail badly on forms that a header shows. A file that claims a huge picture, or
    // a huge tile or tiles far larger than their page, is refused, though less of it would be shown.
    if (!header || !IsPossibleSize(header->size.cx, header->size.cy) ||
        !IsWithinLimits(header->wholeSize.cx, header->wholeSize.cy) ||
        !IsWithinLimits(header->codecBlock.cx, header->codecBlock.cy) || !TilesKeepNearThePage(*header) ||
        !begin(header->size))
        return false;

    const Codecs codecs;
    const auto stream = ComPtr<IStream>::Adopt(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (!codecs || !stream ||
        FAILED(codecs->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
        FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(frame->GetSize(&width, &height)) ||
        !IsPossibleSize(width, height)) {
        return false;
    }
    // The codec's frame is the picture, also where the header gave another size: a GIF's first frame need not fill
    // its screen, nor keep within it.
    const NQSize size{static_cast<int32_t>(width), static_cast<int32_t>(height)};
    if (size != header->size && !begin(size))
        return false;
    ComPtr<IWICBitmapSource> converted;
    return SUCCEEDED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Put())) &&
           CopyRows(*converted, size, CodecBandRows(*header, size), sink);
}

bool DecodePicture(const std::wstring& name, IPictureSink& sink) {
    try {
        const bool isAddress = name.find(L"://") != name.npos;
        std::optional<std::string> bytes = isAddress ? Download(name) : ReadFileBytes(name);
        if (!bytes || IsCutJpeg(*bytes))
            return false;
        bytes = CursorAsIcon(KeepFirstGifFrame(std::move(*bytes)));
        // The commonest PNGs are decoded here, a row at a time, and the rest by the system's codecs.
        switch (DecodePngRows(*bytes, {kLongestSide, kLongestSide}, kMostPixels, sink)) {
        case PngRowsResult::Decoded:
            return true;
        case PngRowsResult::Failed:
            return false;
        case PngRowsResult::NotOurs:
            return DecodeWithCodecs(*bytes, sink);
        }
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::optional<Picture> LoadPicture(const std::wstring& name) {
    WholePicture sink;
    return DecodePicture(name, sink) ? std::move(sink.m_picture) : std::nullopt;
}

bool SavePicture(const Pixels& pixels, const std::wstring& path, int32_t quality) {
    const bool asPng = EqualIgnoringCase(::PathFindExtensionW(path.c_str()), L".png");
    try {
        Picture picture(pixels.size);
        const NQRect all = pixels.Bounds();
        ReplaceRect(picture.GetCanvas(), all, PixelOf(kColorWhite));
        Blit(pixels, all, picture.GetCanvas(), all, {.mode = asPng ? NQDrawMode::Copy : NQDrawMode::Blend});
        const std::optional<std::string> bytes = Encode(picture, asPng, quality);
        return bytes && ReplaceFileBytes(path, *bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
