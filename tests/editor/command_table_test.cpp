#include "editor/command_table.h"

#include <gmock/gmock.h>

#include "editor/editor_texts.h"
#include "editor/settings_dialog.h"
#include "support/application.h"
#include "support/recording_menu.h"
#include "vis2d/component_manager.h"

using testing::ElementsAre;

namespace {

RecordingMenu MenuOf(int32_t id) {
    CComponentManager components;
    components.Fill();
    RecordingMenu menu;
    FillEditorMenu(id, menu, components);
    return menu;
}

TEST(EditorMenus, HoldTheCommandsAndTheKindsOfPieceSortedByCategory) {
    EXPECT_THAT(MenuOf(kMenuFile).entries, ElementsAre(L"10000 New", L"10001 Open...", L"-", L"10002 Save",
                                                       L"10003 Save As...", L"-", L"10004 Exit"));
    EXPECT_THAT(MenuOf(kMenuTools).entries, ElementsAre(L"10200 Options..."));
    EXPECT_TRUE(MenuOf(99).entries.empty());

    const auto insert = ElementsAre(
        L"20112 Dynamic Transform", L"20101 Flush", L"20110 Super Transform", L"20100 Transform", L"-",
        L"20107 Blob Oscilloscope", L"20109 Dot Fountain", L"20106 Image", L"20103 Oscilloscope", L"20108 Particle",
        L"20102 Spectrum Analyzer", L"20104 Starfield", L"20111 Super-Scope", L"20105 Text", L"-", L"20000 Layer");
    EXPECT_THAT(MenuOf(kMenuInsert).entries, insert);
    const RecordingMenu edit = MenuOf(kMenuEdit);
    EXPECT_THAT(edit.entries, ElementsAre(L"Insert >", L"10100 Remove", L"-", L"10101 Move Up", L"10102 Move Down"));
    EXPECT_THAT(edit.subMenus.at(L"Insert").entries, insert);
}

TEST(EditorTexts, FollowTheScriptsPath) {
    EXPECT_EQ(EditorTitleFor(L""), L"Vis Kelmor - [new visualization]");
    EXPECT_EQ(EditorTitleFor(L"C:\\Scripts\\Deep Blue.wzv"), L"Vis Kelmor - Deep Blue.wzv");
    EXPECT_EQ(ScriptNameForQuestion(L""), L"[new visualization]");
    EXPECT_EQ(ScriptNameForQuestion(L"C:\\a.wzv"), L"C:\\a.wzv");
    EXPECT_EQ(SaveProposal(true, L"C:\\Vis Kelmor\\"), L"C:\\Vis Kelmor\\New Visualization.wzv");
    EXPECT_EQ(SaveProposal(false, L"C:\\Vis Kelmor\\"), L"New Visualization.wzv");
}

TEST(EditorTexts, SplitChoicesInTheirOrderWithoutTheTrailingEmptyOne) {
    using Choices = std::vector<std::wstring>;
    for (const auto& [text, expected] :
         {std::pair<const wchar_t*, Choices>{L"Arial|Courier New|", {L"Arial", L"Courier New"}},
          {L"a||b", {L"a", L"", L"b"}},
          {L"only", {L"only"}},
          {L"", {}}}) {
        Choices choices;
        for (const NQString& choice : SplitChoices(text))
            choices.emplace_back(choice);
        EXPECT_EQ(choices, expected) << text;
    }
}

TEST(SettingsRules, ShowsTheCycleTimeInWholeSecondsFromFiveToSixty) {
    for (const auto& [milliseconds, seconds] :
         {std::pair(12'500, 12), {5'000, 5}, {4'999, 5}, {-1, 5}, {60'000, 60}, {60'999, 60}, {61'000, 60}})
        EXPECT_EQ(CycleSecondsOf(milliseconds), seconds) << milliseconds;
}

}  // namespace
