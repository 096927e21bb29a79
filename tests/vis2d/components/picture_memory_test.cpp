// What the process holds while pictures load: no more than their script's budget takes for them, and nothing of a
// picture that the budget has no room for.

#include <gtest/gtest.h>

#include <sstream>

#include "support/child_process.h"
#include "support/gif_file.h"
#include "support/icon_file.h"
#include "support/installation.h"
#include "support/jpeg_file.h"
#include "vis2d/vis_test_support.h"

namespace {

using namespace std::string_literals;

constexpr int64_t kMegabyte = int64_t{1} << 20;
// What the process holds beside the budget while a picture loads: the loader's thread, the codecs' own small buffers,
// and the heap's rounding.
constexpr int64_t kUncountedBytes = 48 * kMegabyte;
constexpr int kScriptBudgetMegabytes = 768;
constexpr NQSize kLargestPicture{8000, 8000};  // 64 million pixels, the most that the image module decodes.
constexpr int64_t kLargestPictureBytes = int64_t{kLargestPicture.cx} * kLargestPicture.cy * 4;
constexpr int64_t kFewRowsBytes = 2 * kMegabyte;
constexpr NQSize kJpegSize{8000, 6000};

struct Peak {
    int64_t growthBytes = 0;  // Of the peak working set, from the first paint on.
    int64_t takenBytes = 0;   // The most that the budget held at once.
    int drawn = 0;
};

// Opaque, and nowhere black, so that a component that draws it is seen to.
std::wstring MakePicture(const std::filesystem::path& path, NQSize size) {
    constexpr uint32_t kOpaqueRed = 0xFF400000;
    constexpr int32_t kJpegQuality = 90;
    EXPECT_TRUE(SaveBandedPicture(path.wstring(), size, kOpaqueRed, kJpegQuality));
    return path.wstring();
}

int64_t FileBytes(const std::wstring& path) {
    return static_cast<int64_t>(std::filesystem::file_size(path));
}

Peak ShowInProcess(int budgetMegabytes, int components, const std::wstring& picture) {
    ChildProcess program(
        InstallationFolder() / L"picture_peak.exe",
        std::to_wstring(budgetMegabytes) + L" " + std::to_wstring(components) + L" \"" + picture + L"\"");
    EXPECT_EQ(program.Wait(std::chrono::minutes(3)), 0u) << program.Output();
    Peak peak;
    std::istringstream(program.Output()) >> peak.growthBytes >> peak.takenBytes >> peak.drawn;
    return peak;
}

TEST(PictureMemory, ALoadHoldsNoMoreThanItsBudgetTakesAndARefusedPictureIsNeverDecoded) {
    const TemporaryFolder folder;
    const std::wstring png = MakePicture(folder / L"large.png", kLargestPicture);
    const std::wstring jpeg = MakePicture(folder / L"large.jpg", kJpegSize);
    struct Case {
        const char* title;
        int budgetMegabytes;
        int components;
        const std::wstring& picture;
        int drawn;
    };
    const Case cases[] = {
        {"one 8000 x 8000 PNG", kScriptBudgetMegabytes, 1, png, 1},
        {"one 8000 x 6000 JPEG", kScriptBudgetMegabytes, 1, jpeg, 1},
        {"six 8000 x 8000 PNGs at once", kScriptBudgetMegabytes, 6, png, 6},
        {"an 8000 x 8000 PNG without room", 128, 1, png, 0},
    };
    Peak peaks[std::size(cases)];
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& test = cases[index];
        const Peak& peak = peaks[index] = ShowInProcess(test.budgetMegabytes, test.components, test.picture);
        EXPECT_EQ(peak.drawn, test.drawn) << test.title;
        EXPECT_LE(peak.growthBytes, peak.takenBytes + kUncountedBytes) << test.title;
    }
    const auto& [one, oneJpeg, six, refused] = peaks;
    // A PNG is decoded a few rows at a time into its pixels, which are then scaled to its copy; a JPEG's codec holds a
    // copy of the whole picture of its own.
    constexpr int64_t kCopyBytes = int64_t{1477} * 831 * 4;
    EXPECT_GE(one.takenBytes, kLargestPictureBytes);
    EXPECT_LE(one.takenBytes, kLargestPictureBytes + kCopyBytes + kFewRowsBytes + FileBytes(png));
    constexpr int64_t kCodecBytesPerPixel = 3;
    EXPECT_GE(oneJpeg.takenBytes, int64_t{kJpegSize.cx} * kJpegSize.cy * (kCodecBytesPerPixel + 4));
    // Six, one after another, take no more than one with the copies that the others leave.
    EXPECT_LE(six.takenBytes, one.takenBytes + 6 * kCopyBytes);
    // Without room, nothing of the picture is held: the file is all that was read.
    EXPECT_LT(refused.growthBytes, kUncountedBytes);
    EXPECT_EQ(refused.takenBytes, 0);
}

// The system's GIF codec reads every frame of a file when it opens it, a byte a pixel each, though only the first is
// ever shown.
TEST(PictureMemory, AGifOfManyFramesCostsItsFirstFrameAlone) {
    constexpr NQSize kFrameSize{3000, 3000};
    constexpr int kFrames = 30;
    // The many frames' bytes, read and then let go, and a working set's wander between two processes.
    constexpr int64_t kFramesMarginBytes = 16 * kMegabyte;
    const TemporaryFolder folder;
    const auto write = [&](const wchar_t* name, int frames) {
        GifWriter gif(kFrameSize, {0x000000, 0xFF4000});
        gif.AddFrame({.place = NQRect::OfSize(kFrameSize),
                      .indices = std::vector<uint8_t>(size_t{1} * kFrameSize.cx * kFrameSize.cy, 1),
                      .colours = {}},
                     frames);
        WriteWholeFile(folder / name, std::move(gif).Finish());
        return (folder / name).wstring();
    };
    const Peak one = ShowInProcess(kScriptBudgetMegabytes, 1, write(L"one.gif", 1));
    const Peak many = ShowInProcess(kScriptBudgetMegabytes, 1, write(L"many.gif", kFrames));
    EXPECT_EQ(one.drawn, 1);
    EXPECT_EQ(many.drawn, 1);
    EXPECT_LE(many.growthBytes, one.growthBytes + kFramesMarginBytes);
    // The budget hears of the same file: the first frame's alone.
    EXPECT_EQ(many.takenBytes, one.takenBytes);
}

std::string IconOf(std::string entry, uint16_t kind = icon_file::kIcon) {
    IconWriter icon(kind);
    icon.AddEntry(std::move(entry));
    return std::move(icon).Finish();
}

// A bitmap entry's header with its table and a few rows, however many the header gives.
std::string BitmapEntryOf(int32_t width, int32_t rows, uint16_t bitsPerPixel) {
    constexpr int kMostTableBits = 8;
    const uint32_t colours = bitsPerPixel <= kMostTableBits ? 1u << bitsPerPixel : 0;
    return icon_file::BitmapHeader(width, rows, bitsPerPixel, 0, colours) + std::string(size_t{4} * colours + 64, '\0');
}

// Of a DX10 header, whose array size of 0x10000 and depth of 0x1000000 multiply to 0 in 32 bits.
std::string WrappingDds() {
    std::string bytes = "DDS ";
    const auto append = [&](std::initializer_list<uint32_t> fields) {
        for (const uint32_t field : fields)
            icon_file::AppendLittleEndian(bytes, field, 4);
    };
    // The header's size; that it gives its capabilities, height, width, pixel format and depth; 4 x 4, a pitch of
    // 16, the depth and one level.
    append({124, 0x801007, 4, 4, 16, 0x1000000, 1});
    bytes.append(44, '\0');
    append({32, 4});  // The pixel format's size, and that it is named by its code.
    bytes += "DX10";
    bytes.append(20, '\0');
    append({0x401008, 0x200000, 0, 0, 0});  // A complex texture with levels, of a volume.
    append({28, 3, 0, 0x10000, 0});         // 8-bit RGBA, in two dimensions, the array size.
    bytes.append(4, '\0');
    return bytes;
}

// A first frame of 65,535 x 32,767 on a screen of 1 x 1, of one colour, whose data never ends: the codec decodes it up
// to the end of the file, a byte a pixel.
std::string UnendedHugeGif() {
    constexpr NQRect kWrittenFrame{0, 0, 65535, 1024};
    constexpr int32_t kFrameHeight = 32767;
    constexpr size_t kHeightAt = 19 + 7;  // The header, the screen, its table of two colours, then the frame's place.
    GifWriter gif({1, 1}, {0x000000, 0xFF4000});
    gif.AddFrame({.place = kWrittenFrame,
                  .indices = std::vector<uint8_t>(size_t{1} * kWrittenFrame.Width() * kWrittenFrame.Height(), 1),
                  .colours = {}});
    std::string bytes = std::move(gif).Finish();
    std::string height;
    gif_file::AppendLittleEndian16(height, kFrameHeight);
    bytes.replace(kHeightAt, height.size(), height);
    constexpr size_t kEndBytes = 2;  // The empty sub-block that ends the data, and the trailer.
    return bytes.substr(0, bytes.size() - kEndBytes);
}

// Each of these once ended the process in the system's codecs, hung it, or had them hold gigabytes. Each now fails as a
// file that cannot be read, and nothing of it is decoded.
TEST(PictureMemory, CraftedPicturesFailCleanlyBeforeTheCodecsSeeThem) {
    using icon_file::kGrey;
    using icon_file::kRgba;
    constexpr int32_t kHuge = 32768;
    constexpr int32_t kHeightBeyondMemory = 0x40000020;
    const std::string icon = IconOf(BitmapEntryOf(32, 64, 32));
    const auto withField = [&](size_t at, uint32_t value) {
        std::string bytes = icon;
        std::string field;
        icon_file::AppendLittleEndian(field, value, at == icon_file::kCountAt ? 2 : 4);
        return bytes.replace(at, field.size(), field);
    };
    struct Case {
        const char* title;
        std::string bytes;
    };
    const Case cases[] = {
        {"a PNG entry of 16,384 x 16,384, which the directory lists at 256",
         IconOf(icon_file::ZeroPngEntry({16384, 16384}, 8, kRgba))},
        {"a bitmap entry in runs of 16,384 x 32,767", IconOf(icon_file::RunsEntry(16384, 2 * 32767))},
        {"one of 32,768 x 32,768", IconOf(icon_file::RunsEntry(kHuge, 2 * kHuge))},
        {"a cursor of that", IconOf(icon_file::RunsEntry(kHuge, 2 * kHuge), icon_file::kCursor)},
        {"a PNG entry of one bit a pixel of 32,768 x 32,768",
         IconOf(icon_file::ZeroPngEntry({kHuge, kHuge}, 1, kGrey))},
        {"a bitmap entry 1 pixel wide less than nothing", IconOf(BitmapEntryOf(-1, 2, 1))},
        {"one 0x7FFFFFFF wide", IconOf(BitmapEntryOf(0x7FFFFFFF, 2, 1))},
        {"one 0x80000000 wide", IconOf(BitmapEntryOf(INT32_MIN, 2, 1))},
        {"one 0x40000020 high of 4 bits", IconOf(BitmapEntryOf(32, kHeightBeyondMemory, 4))},
        {"of 8 bits", IconOf(BitmapEntryOf(32, kHeightBeyondMemory, 8))},
        {"of 24 bits", IconOf(BitmapEntryOf(32, kHeightBeyondMemory, 24))},
        {"of 32 bits", IconOf(BitmapEntryOf(32, kHeightBeyondMemory, 32))},
        {"a directory of 65,535 entries", withField(icon_file::kCountAt, 0xFFFF)},
        {"an entry beyond the end of the file", withField(icon_file::kFirstEntryOffsetAt, 0xFFFFFF00)},
        {"a DDS", WrappingDds()},
        {"a GIF of no colour table at all", "GIF89a\1\0\1\0\x70\0\0,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s},
        {"a progressive JPEG of 8,000 x 8,000 in 2,000 empty scans", jpeg_file::EmptyScansOf({8000, 8000}, 2000)},
        {"a GIF whose first frame of 65,535 x 32,767 never ends", UnendedHugeGif()},
    };
    const TemporaryFolder folder;
    for (const auto& [title, bytes] : cases) {
        WriteWholeFile(folder / L"crafted", bytes);
        const Peak peak = ShowInProcess(kScriptBudgetMegabytes, 1, (folder / L"crafted").wstring());
        EXPECT_EQ(peak.drawn, 0) << title;
        EXPECT_EQ(peak.takenBytes, 0) << title;
        EXPECT_LT(peak.growthBytes, kUncountedBytes) << title;
    }
}

// The icon's codec holds the entry's pixels as the entry's own decoder gives them, and converted, beside a frame of its
// own: of these two entries, the most and the least for each pixel of the file. The pixels' values change nothing of
// it; the PNG's are transparent.
TEST(PictureMemory, AnIconHoldsNoMoreThanItsBudgetTakes) {
    constexpr NQSize kSize{4096, 4096};
    const TemporaryFolder folder;
    struct Case {
        const char* title;
        std::string entry;
        int drawn;
    };
    const Case cases[] = {
        {"a bitmap entry in runs", icon_file::RunsEntry(kSize.cx, 2 * kSize.cy, 0xFF4000, kSize.cy), 1},
        {"a PNG entry of 16 bits a channel", icon_file::ZeroPngEntry(kSize, 16, icon_file::kRgba), 0},
        {"one of 16-bit grey whose every pixel is of its transparent colour, which is decoded with alpha",
         icon_file::WithTransparentColour(icon_file::ZeroPngEntry(kSize, 16, icon_file::kGrey), "\0\0"s), 0},
    };
    for (const auto& [title, entry, drawn] : cases) {
        WriteWholeFile(folder / L"large.ico", IconOf(entry));
        const Peak peak = ShowInProcess(kScriptBudgetMegabytes, 1, (folder / L"large.ico").wstring());
        EXPECT_EQ(peak.drawn, drawn) << title;
        EXPECT_GE(peak.takenBytes, int64_t{kSize.cx} * kSize.cy * 4) << title;
        EXPECT_LE(peak.growthBytes, peak.takenBytes + kUncountedBytes) << title;
    }
}

}  // namespace
