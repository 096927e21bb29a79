// What the process holds while pictures load: no more than their script's budget takes for them, and nothing of a
// picture that the budget has no room for.

#include <gtest/gtest.h>

#include <sstream>

#include "support/child_process.h"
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

}  // namespace
