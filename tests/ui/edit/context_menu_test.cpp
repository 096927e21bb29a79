#include "support/recording_menu.h"
#include "ui/controls/menu/menu_info.h"
#include "ui/edit/edit_fixture.h"

using Entries = std::vector<std::wstring>;

namespace {

// Kept for the timer below, which has no other way to reach the test.
TestHostWnd* g_hostOfDoomedControl = nullptr;

void CALLBACK RemoveControlThenEscape(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (g_hostOfDoomedControl && g_hostOfDoomedControl->GetControlCount() > 0)
        g_hostOfDoomedControl->RemoveControl(g_hostOfDoomedControl->GetControlAt(0));
    INPUT keys[2] = {{.type = INPUT_KEYBOARD, .ki = {VK_ESCAPE, 0, 0, 0, 0}},
                     {.type = INPUT_KEYBOARD, .ki = {VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0, 0}}};
    ::SendInput(2, keys, sizeof(INPUT));
}

Entries MenuOf(const NQEditCtrl& edit) {
    RecordingMenu menu;
    edit.BuildContextMenu(menu);
    return menu.entries;
}

}  // namespace

TEST_F(EditTest, GreysTheCommandsThatCannotRun) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"some text");
    EXPECT_EQ(MenuOf(edit),
              (Entries{L"10000 Cut\tCtrl+X [disabled]", L"10001 Copy\tCtrl+C [disabled]",
                       L"10002 Paste\tCtrl+V [disabled]", L"10003 Delete\tDel [disabled]", L"-",
                       L"10004 Undo\tCtrl+Z [disabled]", L"10005 Redo\tCtrl+Y [disabled]", L"-", L"10006 Select All"}));

    edit.SelectAll();
    PutOnClipboard(L"pasted");
    EXPECT_EQ(MenuOf(edit),
              (Entries{L"10000 Cut\tCtrl+X", L"10001 Copy\tCtrl+C", L"10002 Paste\tCtrl+V", L"10003 Delete\tDel", L"-",
                       L"10004 Undo\tCtrl+Z [disabled]", L"10005 Redo\tCtrl+Y [disabled]", L"-", L"10006 Select All"}));

    edit.GetOptions().readOnly = true;  // As a combo box that only offers its choices.
    const Entries readOnly = MenuOf(edit);
    EXPECT_EQ(readOnly[0], L"10000 Cut\tCtrl+X [disabled]");
    EXPECT_EQ(readOnly[1], L"10001 Copy\tCtrl+C");
    EXPECT_EQ(readOnly[2], L"10002 Paste\tCtrl+V [disabled]");
    EXPECT_EQ(readOnly[3], L"10003 Delete\tDel [disabled]");

    edit.GetOptions().readOnly = false;
    edit.GetOptions().password = true;
    EXPECT_EQ(MenuOf(edit)[1], L"10001 Copy\tCtrl+C [disabled]");
}

TEST_F(EditTest, RunsTheClipboardAndHistoryCommands) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"some text");
    ClickInto(edit);
    edit.SelectAll();

    NQMenuInfoEx command;
    command.id = 10000;
    EXPECT_TRUE(edit.OnContextCommand(command));
    EXPECT_EQ(TextOf(edit), L"");
    command.id = 10002;
    edit.OnContextCommand(command);
    edit.OnContextCommand(command);
    EXPECT_EQ(TextOf(edit), L"some textsome text");
    command.id = 10004;
    edit.OnContextCommand(command);
    EXPECT_EQ(TextOf(edit), L"some text");
    command.id = 10006;
    edit.OnContextCommand(command);
    command.id = 10003;
    edit.OnContextCommand(command);
    EXPECT_EQ(TextOf(edit), L"");
    command.id = 42;
    EXPECT_FALSE(edit.OnContextCommand(command));
}

TEST_F(EditTest, OffersFormattingInMarkupAndWritesTheChosenColour) {
    NQEditCtrl& edit = Add(
        kSingleLine,
        [](NQEditOptions& o) {
            o.markup = true;
            o.formattingMenu = true;
        },
        L"word");
    const Entries entries = MenuOf(edit);
    ASSERT_GE(entries.size(), 12u);
    EXPECT_EQ(entries[0], L"10200 Bold");
    EXPECT_EQ(entries[4], L"10300 Small");
    EXPECT_EQ(entries[7], L"Color >");
    EXPECT_EQ(entries[9], L"10400 Design View [x]");
    EXPECT_EQ(entries[10], L"10400 HTML View");

    ClickInto(edit);
    edit.SelectAll();
    NQMenuInfoEx red;
    red.id = 10303;
    red.pathValues.Add(NQRgb(255, 0, 0));
    edit.OnContextCommand(red);
    EXPECT_NE(edit.GetStoredText().Find(L"FF0000"), -1) << edit.GetStoredText().GetString();
    EXPECT_EQ(TextOf(edit), L"word");
}

TEST_F(EditTest, LetsGoOfAControlThatIsDeletedWhileItsMenuRuns) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"doomed");
    ClickInto(edit);
    g_hostOfDoomedControl = &host;
    ::SetTimer(nullptr, 0, 200, RemoveControlThenEscape);
    placed.clear();
    EXPECT_TRUE(edit.OnContextMenu({}, kNoPoint));  // Returns at once, touching nothing of the control.
    g_hostOfDoomedControl = nullptr;
    EXPECT_EQ(host.GetControlCount(), 0);

    // The menu of a held letter's other forms.
    NQEditCtrl& held = Add(kSingleLine);
    ClickInto(held);
    held.OnChar('e', 1, 0);
    g_hostOfDoomedControl = &host;
    ::SetTimer(nullptr, 0, 200, RemoveControlThenEscape);
    placed.clear();
    held.OnChar('e', 1, 0);
    g_hostOfDoomedControl = nullptr;
    EXPECT_EQ(host.GetControlCount(), 0);
}
