// What the process holds while pictures load: no more than their script's budget takes for them, and nothing of a
// picture that the budget has no room for.

#include <gtest/gtest.h>

#include <sstream>

#include "support/child_process.h"
#include "support/gif_file.h"
#include "support/installation.h"
#include "vis2d/vis_test_support.h"

namespace {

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

}  // namespace
