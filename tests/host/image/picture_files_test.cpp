#include <atomic>
#include <thread>

#include "host/image/image_fixture.h"
#include "image/gif_first_frame.h"
#include "image/picture_header.h"
#include "support/gif_file.h"
#include "support/installation.h"
#include "support/jpeg_file.h"
#include "support/loopback_listener.h"

namespace {

using namespace std::string_literals;

// One red pixel each.
const std::string kGif = "GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s;
// The same with the frame's own table and none of the screen's.
const std::string kGifOfFrameColours = "GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\x80\xFF\0\0\0\0\0\2\2\x44\1\0;"s;
const std::string kBmp =
    "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0"s + std::string(24, '\0') + "\0\0\xFF\0"s;

class PictureFiles : public ImageFixture {
protected:
    // Red on the left, noise at the bottom, and otherwise transparent.
    std::string SavedAs(const wchar_t* name) {
        const auto picture = NewPicture(64, 64);
        picture->FillRect({0, 0, 32, 32}, kRed);
        for (uint32_t i = 0; i < 64 * 16; ++i)
            picture->SetPixel(i % 64, 48 + i / 64, i * i * 2654435761u);
        EXPECT_TRUE(picture->Save((m_folder / name).c_str(), 75));
        return ReadWholeFile(m_folder / name);
    }

    bool Load(const std::string& bytes, int32_t width = 0, int32_t height = 0) {
        WriteWholeFile(m_folder / "picture", bytes);
        return m_image->LoadByName((m_folder / "picture").c_str(), width, height);
    }

    TemporaryFolder m_folder;
    NQOwned<INQImage> m_image = NewPicture(1, 1);
};

TEST_F(PictureFiles, PngKeepsEveryPixelAndLoadsAtAnySize) {
    const std::string png = SavedAs(L"a.PNG");
    ASSERT_TRUE(Load(png));
    EXPECT_EQ(m_image->GetSize(), (NQSize{64, 64}));
    EXPECT_EQ(m_image->GetPixel(31, 31), 0xFFFF0000u);
    EXPECT_EQ(m_image->GetPixel(1, 48), 2654435761u);

    ASSERT_TRUE(Load(png, 2, 4));
    EXPECT_EQ(Sketch(*m_image), "#./#./../##");
}

TEST_F(PictureFiles, JpegShowsWhiteWhereThePictureWasTransparent) {
    const std::string jpeg = SavedAs(L"a.jpg");
    EXPECT_TRUE(jpeg.starts_with("\xFF\xD8"));
    ASSERT_TRUE(Load(jpeg + "trailing bytes"));
    EXPECT_EQ(m_image->GetPixel(8, 8) & 0xFFF0F0F0, 0xFFF00000u);
    EXPECT_EQ(m_image->GetPixel(56, 8) & 0xFFF0F0F0, 0xFFF0F0F0u);
    EXPECT_FALSE(m_image->Save((m_folder / "missing" / "a.jpg").c_str(), 75));
}

// A temporary marker and restart markers have no segment, and fill bytes may come before any marker.
TEST_F(PictureFiles, AJpegMayHaveMarkersWithoutSegmentsBeforeItsFrame) {
    const std::string jpeg = SavedAs(L"a.jpg");
    ASSERT_TRUE(Load(jpeg));
    std::vector<uint32_t> plain;
    for (int32_t i = 0; i < 64 * 64; ++i)
        plain.push_back(m_image->GetPixel(i % 64, i / 64));

    ASSERT_TRUE(Load(jpeg.substr(0, 2) + "\xFF\x01\xFF\xD0\xFF\xFF\xD7"s + jpeg.substr(2)));
    for (int32_t i = 0; i < 64 * 64; ++i)
        ASSERT_EQ(m_image->GetPixel(i % 64, i / 64), plain[i]) << i;
    EXPECT_FALSE(Load(jpeg.substr(0, 2) + "\xFF\x01"s + jpeg.substr(2, jpeg.size() / 2)));
}

// The codecs go over the whole picture for each scan: a small picture may have any number, a large one a few dozen.
TEST_F(PictureFiles, AProgressiveJpegIsRefusedOnlyWhereItsScansGoOverTooManyPixels) {
    using jpeg_file::EmptyScansOf;
    EXPECT_TRUE(Load(EmptyScansOf({64, 64}, 2)));
    EXPECT_EQ(m_image->GetSize(), (NQSize{64, 64}));
    EXPECT_TRUE(Load(EmptyScansOf({64, 64}, 2000)));
    EXPECT_TRUE(ReadPictureHeader(EmptyScansOf({8000, 8000}, 63)));
    EXPECT_FALSE(ReadPictureHeader(EmptyScansOf({8000, 8000}, 2000)));
    // Restart markers and stuffed bytes in a scan's data are not segments.
    const std::string scans = EmptyScansOf({8000, 8000}, 2000);
    const size_t firstScan = scans.find("\xFF\xDA");
    EXPECT_FALSE(
        ReadPictureHeader(scans.substr(0, firstScan + 10) + "\x12\xFF\0\xFF\xD3\x34"s + scans.substr(firstScan + 10)));
    // The decoders pass over stray bytes between segments, and so does the count.
    const auto withStrayBytes = [](const std::string& jpeg) {
        const size_t tables = jpeg.find("\xFF\xC4");
        return jpeg.substr(0, tables) + "\x12\xFF\0"s + jpeg.substr(tables);
    };
    ASSERT_TRUE(Load(withStrayBytes(EmptyScansOf({64, 64}, 2))));
    EXPECT_EQ(m_image->GetSize(), (NQSize{64, 64}));
    EXPECT_FALSE(ReadPictureHeader(withStrayBytes(scans)));
    // A thumbnail's scans, held in an application segment, are not the picture's.
    std::string withThumbnail = "\xFF\xD8";
    jpeg_file::AppendSegment(withThumbnail, 0xE1, "Exif\0\0"s + scans);
    EXPECT_TRUE(ReadPictureHeader(withThumbnail + EmptyScansOf({8000, 8000}, 2).substr(2)));
}

// A GIF is its first frame, whether or not that fills the screen that the file's header gives.
TEST_F(PictureFiles, GifAndBmpLoad) {
    const std::string smallFrame = "GIF89a\3\0\2\0"s + kGif.substr(10);
    const std::string wideFrame = kGif.substr(0, 24) + "\2\0\1\0\0\2\2\x04\x0A\0;"s;
    for (const auto& [bytes, size] :
         {std::pair{kGif, NQSize{1, 1}}, std::pair{kGifOfFrameColours, NQSize{1, 1}}, std::pair{kBmp, NQSize{1, 1}},
          std::pair{smallFrame, NQSize{1, 1}}, std::pair{wideFrame, NQSize{2, 1}}}) {
        ASSERT_TRUE(Load(bytes)) << bytes.substr(0, 2) << size.cx;
        EXPECT_EQ(m_image->GetSize(), size) << bytes.substr(0, 2) << size.cx;
        EXPECT_EQ(m_image->GetPixel(0, 0), 0xFFFF0000u);
        EXPECT_EQ(m_image->GetPixel(size.cx - 1, 0), 0xFFFF0000u);
    }
}

// Noise in every channel, alpha too, on enough rows that a decode hands them over in several bands.
std::string SavedNoise(const std::filesystem::path& path, int32_t width, int32_t height, ImageModule& module) {
    const NQOwned<INQImage> picture = module.CreateImage({width, height});
    uint32_t state = 1;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            picture->SetPixel(x, y, state = state * 1664525u + 1013904223u);
    }
    EXPECT_TRUE(picture->Save(path.c_str(), 100));
    return ReadWholeFile(path);
}

std::vector<uint32_t> PixelsOf(INQImage& image) {
    const NQSize size = image.GetSize();
    return {image.GetBits(), image.GetBits() + size_t{1} * size.cx * size.cy};
}

// A load at the picture's own size goes straight into the image's pixels, band by band; at a given size, through the
// whole picture. The two must land alike, on a surface as on a picture.
TEST_F(PictureFiles, AtItsOwnSizeLandsAsThroughTheWholePicture) {
    constexpr NQSize kSize{1000, 700};
    SavedNoise(m_folder / "noise.png", kSize.cx, kSize.cy, m_module);
    const std::wstring path = (m_folder / "noise.png").wstring();
    for (const bool offscreen : {false, true}) {
        NQOwned<INQImage> straight{m_module->CreateImage()};
        NQOwned<INQImage> whole{m_module->CreateImage()};
        straight->SetOffscreen(offscreen);
        whole->SetOffscreen(offscreen);
        ASSERT_TRUE(straight->LoadByName(path.c_str()));
        ASSERT_TRUE(whole->LoadByName(path.c_str(), kSize.cx, kSize.cy));
        EXPECT_EQ(straight->GetSize(), kSize);
        EXPECT_TRUE(PixelsOf(*straight) == PixelsOf(*whole)) << "offscreen " << offscreen;
    }
}

// Before a pixel is decoded: the file and the picture, and the scaled picture when there is one, beside what the
// decoder holds: a few rows of a PNG that is decoded row by row, and the whole picture again in the codec of a JPEG.
TEST_F(PictureFiles, AnAdmissionHearsOfWhatTheLoadWillHoldAndMayRefuseIt) {
    constexpr NQSize kSize{300, 200};
    constexpr int64_t kPixels = int64_t{300} * 200;
    constexpr int64_t kFewRowsBytes = 2 << 20;
    const auto fileBytes = [&](const char* name) {
        return static_cast<int64_t>(SavedNoise(m_folder / name, kSize.cx, kSize.cy, m_module).size());
    };
    const int64_t pngBytes = fileBytes("noise.png");
    const int64_t jpegBytes = fileBytes("noise.jpg");
    struct Case {
        const char* file;
        NQSize size;
        bool admits;
        int64_t leastBytes;
        int64_t mostBytes;
    };
    for (const auto& [file, size, admits, leastBytes, mostBytes] : {
             Case{"noise.png", {0, 0}, true, pngBytes + 4 * kPixels, pngBytes + 4 * kPixels + kFewRowsBytes},
             Case{"noise.png", {0, 0}, false, pngBytes + 4 * kPixels, pngBytes + 4 * kPixels + kFewRowsBytes},
             Case{"noise.png",
                  {30, 10},
                  true,
                  pngBytes + 4 * kPixels + 30 * 10 * 4,
                  pngBytes + 4 * kPixels + 30 * 10 * 4 + kFewRowsBytes},
             Case{"noise.jpg", {0, 0}, true, jpegBytes + 7 * kPixels, jpegBytes + 8 * kPixels},
         }) {
        RecordedAdmission admission(admits);
        EXPECT_EQ(m_image->LoadByName((m_folder / file).c_str(), size.cx, size.cy, &admission), admits);
        EXPECT_EQ(m_image->IsValid(), admits);
        ASSERT_EQ(admission.asked.size(), 1u);
        EXPECT_EQ(admission.asked[0].first, kSize);
        EXPECT_GE(admission.asked[0].second, leastBytes) << file << " at " << size.cx;
        EXPECT_LE(admission.asked[0].second, mostBytes) << file << " at " << size.cx;
    }
}

// A GIF's decode holds the file up to the end of its first frame, and that frame's pixels in the codec and in the
// picture: neither its screen nor its later frames count.
TEST_F(PictureFiles, AGifIsAdmittedForItsFirstFrameAlone) {
    constexpr NQRect kFirstFrame{5, 3, 12, 7};
    GifWriter gif({16, 13}, {0x102030, 0xFF0000});
    const auto frame = [](const NQRect& place, uint8_t index) {
        return GifFrame{.place = place,
                        .indices = std::vector<uint8_t>(size_t{1} * place.Width() * place.Height(), index),
                        .colours = {}};
    };
    gif.AddFrame(frame(kFirstFrame, 1));
    gif.AddFrame(frame({0, 0, 16, 13}, 0), 3);
    const std::string bytes = std::move(gif).Finish();
    RecordedAdmission admission(true);
    WriteWholeFile(m_folder / "picture.gif", bytes);
    ASSERT_TRUE(m_image->LoadByName((m_folder / "picture.gif").c_str(), 0, 0, &admission));
    const NQSize size = kFirstFrame.Size();
    constexpr int64_t kCodecAndPictureBytesPerPixel = 8;
    ASSERT_EQ(admission.asked.size(), 1u);
    EXPECT_EQ(admission.asked[0].first, size);
    EXPECT_EQ(admission.asked[0].second, static_cast<int64_t>(KeepFirstGifFrame(bytes).size()) +
                                             kCodecAndPictureBytesPerPixel * size.cx * size.cy);
    EXPECT_EQ(m_image->GetPixel(0, 0), 0xFFFF0000u);
}

TEST(PictureHeader, GivesTheSizeAndTheCodecsPixelOfEachFormat) {
    const auto png = [](uint8_t depth) {
        return "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x1F\x40\0\0\x17\x70"s + static_cast<char>(depth) + "\6\0\0\0"s;
    };
    // Markers of an application segment and a Huffman table before a progressive frame of three components.
    const std::string jpeg =
        "\xFF\xD8\xFF\xE1\0\4ab\xFF\xFF\xC4\0\2\xFF\xC2\0\x11\x08\x01\xF4\x03\xE8\x03\1\x22\0\2\x11\0\3\x11\0"s;
    const std::string jpegOfLoneMarkers = "\xFF\xD8\xFF\x01\xFF\xD3"s + jpeg.substr(2);
    const std::string oldBmp = "BM"s + std::string(12, '\0') + "\x0C\0\0\0\x20\0\x10\0"s;
    const std::string topDownBmp = "BM"s + std::string(12, '\0') + "\x28\0\0\0\x20\0\0\0\xF0\xFF\xFF\xFF"s;
    struct Case {
        std::string bytes;
        NQSize size;
        int32_t codecBytesPerPixel;
    };
    for (const auto& [bytes, size, codecBytesPerPixel] :
         {Case{png(8), {8000, 6000}, 4}, Case{png(16), {8000, 6000}, 8}, Case{jpeg, {1000, 500}, 3},
          Case{jpegOfLoneMarkers, {1000, 500}, 3}, Case{kGif, {1, 1}, 4}, Case{kGifOfFrameColours, {1, 1}, 4},
          Case{kGif.substr(0, 24) + "\2\0\1\0\0\2\2\x04\x0A\0;"s, {2, 1}, 4},
          Case{"GIF89a\3\0\2\0"s + kGif.substr(10), {1, 1}, 4},
          Case{"GIF89a\1\0\2\0"s + kGif.substr(10, 14) + "\2\0\1\0\0\2\2\x04\x0A\0;"s, {2, 1}, 4},
          // A first frame whose data never ends, as its descriptor gives it; the screen where that is cut.
          Case{"GIF89a\3\0\2\0"s + kGif.substr(10, 20), {1, 1}, 4},
          Case{kGif.substr(0, 19) + ",\0\0\0\0\xFF\xFF\xFF\x7F\0\2\2\x44\1"s, {65535, 32767}, 4},
          Case{"GIF89a\3\0\2\0"s + kGif.substr(10, 15), {3, 2}, 4}, Case{kBmp, {1, 1}, 4}, Case{oldBmp, {32, 16}, 4},
          Case{topDownBmp, {32, 16}, 4}}) {
        const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
        ASSERT_TRUE(header) << bytes.substr(0, 4) << bytes.size();
        EXPECT_EQ(header->size, size) << bytes.substr(0, 4) << bytes.size();
        EXPECT_EQ(header->codecBytesPerPixel, codecBytesPerPixel) << bytes.substr(0, 4) << bytes.size();
    }
    // Cut, sizeless, unknown, or a GIF whose frame has no colours: neither a table of its own nor the screen's.
    const std::string gifWithoutColours = "GIF89a\1\0\1\0\x70\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s;
    for (const std::string& bytes :
         {""s, "\x89PNG\r\n\x1A\n"s, png(8).substr(0, 20), "\xFF\xD8\xFF\xDA\0\2"s, jpeg.substr(0, 20),
          "GIF89a\0\0\1\0"s, "II*\0"s, "DDS \x7C\0\0\0"s, gifWithoutColours, gifWithoutColours.substr(0, 20)})
        EXPECT_FALSE(ReadPictureHeader(bytes)) << bytes.substr(0, 4) << bytes.size();
}

TEST_F(PictureFiles, AnAddressIsReadThroughTheReaderModule) {
    WriteWholeFile(m_folder / "a.gif", kGif);
    ASSERT_TRUE(m_image->LoadByName((L"file://" + (m_folder / "a.gif").generic_wstring()).c_str()));
    EXPECT_EQ(m_image->GetPixel(0, 0), 0xFFFF0000u);
}

// A server on this machine that answers one request with a body that never ends, a byte at a time, each soon enough
// for any time-out of a single read.
class TricklingServer {
public:
    TricklingServer() : m_listener(1), m_address(m_listener.AddressOf(L"/endless.png")) {
        EXPECT_TRUE(m_listener.IsListening());
        m_thread = std::thread([this] { Trickle(); });
    }
    TricklingServer(const TricklingServer&) = delete;
    TricklingServer& operator=(const TricklingServer&) = delete;
    ~TricklingServer() {
        m_stopping = true;
        m_listener.Close();
        m_thread.join();
    }

    [[nodiscard]] const std::wstring& Address() const { return m_address; }

private:
    void Trickle() {
        const SOCKET client = ::accept(m_listener.Socket(), nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        char request[4096];
        ::recv(client, request, sizeof(request), 0);
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n\x89PNG";
        bool sent = ::send(client, head.data(), static_cast<int>(head.size()), 0) > 0;
        while (sent && !m_stopping) {
            ::Sleep(kByteIntervalMs);
            sent = ::send(client, "\0", 1, 0) > 0;
        }
        ::closesocket(client);
    }

    static constexpr DWORD kByteIntervalMs = 100;

    LoopbackListener m_listener;
    std::wstring m_address;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

// Pictures load on the player's thread: a download has a time limit in all, not only for each read.
TEST_F(PictureFiles, AnAddressThatNeverFinishesFails) {
    const TricklingServer server;
    EXPECT_FALSE(m_image->LoadByName(server.Address().c_str()));
    EXPECT_FALSE(m_image->IsValid());
}

TEST_F(PictureFiles, AMissingCutOrHugePictureLeavesNoPixels) {
    const auto cut = [](const std::string& bytes) { return bytes.substr(0, bytes.size() * 3 / 4); };
    const std::string huge = std::string(kBmp).replace(18, 8, "\0\x70\0\0\0\x70\0\0"s);
    // Its one pixel on a screen of 28,672 x 28,672.
    const std::string hugeScreen = std::string(kGif).replace(6, 4, "\0\x70\0\x70"s);
    for (const std::string& bytes : {""s, "no picture"s, cut(SavedAs(L"a.png")), cut(SavedAs(L"a.jpg")), cut(kGif),
                                     kBmp.substr(0, 55), huge, hugeScreen}) {
        ASSERT_TRUE(Load(kGif));
        EXPECT_FALSE(Load(bytes)) << bytes.substr(0, 4) << bytes.size();
        EXPECT_FALSE(m_image->IsValid());
    }
    for (const wchar_t* name : {L"", L"C:\\missing.png", L"http://127.0.0.1:1/a.png"})
        EXPECT_FALSE(m_image->LoadByName(name));
}

}  // namespace
