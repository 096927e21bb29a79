// The host's rules that need no window: the render size and the list of modes.

#include <gmock/gmock.h>

#include "plugin/host2d/render_size.h"
#include "plugin/host2d/script_choice.h"
#include "support/application.h"

using testing::ElementsAre;

namespace {

// Qualities 0 and 9 give the same frame as 3, so these values outside the range fall back to 3. At
// quality 3 a 640 by 480 window (307,200 pixels) is shrunk, but one row less (306,560) keeps its
// full size. The 4 by 0 window shows 8 as the floor for both sides.
TEST(RenderSize, KeepsTheWindowsShapeWithinTheBudget) {
    struct Case {
        NQSize window;
        int quality;
        NQSize frame;
    };
    for (const auto& [window, quality, frame] : {
             Case{{1920, 1080}, 1, {295, 166}},
             Case{{1920, 1080}, 3, {590, 332}},
             Case{{1920, 1080}, 5, {1477, 831}},
             Case{{1920, 1080}, 0, {590, 332}},
             Case{{1920, 1080}, 9, {590, 332}},
             Case{{640, 480}, 3, {482, 362}},
             Case{{640, 479}, 3, {640, 479}},
             Case{{4, 0}, 3, {8, 8}},
         })
        EXPECT_EQ(ComputeRenderSize(window, quality), frame) << window.cx << " at " << quality;
}

TEST(ScriptModes, DeeperScriptsComeFirstBehindTheirFolders) {
    const NQString folder = L"C:\\s\\";
    const NQStringArray scripts = {L"C:\\s\\b 10.wzv", L"C:\\s\\B 9.wzv",        L"C:\\s\\Sub\\x.1.wzv",
                                   L"C:\\s\\A\\z.wzv", L"C:\\s\\Sub\\In\\y.wzv", L"C:\\s\\Recycle All.wzv"};
    std::vector<std::wstring> names;
    for (const auto& [name, choice] : ListModes(scripts, folder, L"Cycle All")) {
        names.emplace_back(name);
        // The name alone must lead back to the choice that was listed with it.
        EXPECT_STREQ(ModeToChoice(name, folder, L"Cycle All"), choice);
    }
    // A folder's cycling entry appears once, just before the first script that needs it: y brings
    // in both Sub and Sub\In, so x.1 adds none later. Numbers sort by value and case is ignored,
    // which puts "B 9" before "b 10".
    EXPECT_THAT(names, ElementsAre(L"Cycle All", L"Sub\\Cycle All", L"Sub\\In\\Cycle All", L"Sub\\In\\y",
                                   L"A\\Cycle All", L"A\\z", L"Sub\\x.1", L"B 9", L"b 10", L"Recycle All"));
}

TEST(ScriptModes, OnlyAWholeLastPartNamesAFolder) {
    EXPECT_STREQ(ModeToChoice(L"Sub\\CYCLE all", L"C:\\s\\", L"Cycle All"), L"C:\\s\\Sub\\*.*");
    EXPECT_STREQ(ModeToChoice(L"Sub\\Recycle All", L"C:\\s\\", L"Cycle All"), L"C:\\s\\Sub\\Recycle All.wzv");
    // An empty last part is not taken for a folder, even when the cycling name is empty too.
    EXPECT_STREQ(ModeToChoice(L"", L"C:\\s\\", L""), L"C:\\s\\.wzv");
}

}  // namespace
