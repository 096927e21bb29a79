/*
 * Checks how an edit control in a window answers characters, modifier keys and context menu
 * commands. Most input goes straight to OnChar, OnKeyUp or WindowProc, so a test decides exactly
 * whether a key was released between two presses. Two helpers answer for the world outside: a
 * timer callback that works the popup menu while OnChar waits for it, and a spell checker with
 * fixed replies.
 */
#include "base/bstr.h"
#include "support/recording_menu.h"
#include "ui/controls/menu/menu_info.h"
#include "ui/edit/edit_fixture.h"

namespace {

// Runs from the message loop of the open menu, while the OnChar call that opened it has not
// returned yet. The timer repeats until it is killed, so that comes first; otherwise the keys
// would be sent again into whatever follows.
void CALLBACK ChooseSecondEntry(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (const HWND menu = ::FindWindowW(kMenuWindowClass, nullptr))
        Capture::OfWindow(menu).Save(L"edit_held_letter_menu");
    // The first Down marks the first entry, the second Down the second, and Return chooses it.
    for (const WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        INPUT keys[2] = {{.type = INPUT_KEYBOARD, .ki = {key, 0, 0, 0, 0}},
                         {.type = INPUT_KEYBOARD, .ki = {key, 0, KEYEVENTF_KEYUP, 0, 0}}};
        ::SendInput(2, keys, sizeof(INPUT));
    }
}

// Knows one word, and that "teh" is "the" or "ten".
class FakeSpellChecker final : public ISpellChecker {
public:
    bool Check(const wchar_t* word) override { return std::wstring_view(word) != L"teh"; }
    // Release gives the string up without freeing it, so the caller owns the BSTR that comes back.
    BSTR Suggest(const wchar_t* /*word*/) override {
        NQString chain;
        for (const wchar_t* token : {L"1", L"2", L"the", L"ten"})
            chain.AppendToken(token);
        return UniqueBstr::Copy(chain.View()).Release();
    }
    void AddToDictionary(const wchar_t* word) override { added = word; }

    std::wstring added;
};

}  // namespace

TEST_F(EditTest, OffersTheOtherFormsOfAHeldLetter) {
    NQEditCtrl& edit = Add(kSingleLine);
    ClickInto(edit);
    edit.OnChar('e', 1, 0);
    ::SetTimer(nullptr, 0, 200, ChooseSecondEntry);
    edit.OnChar('e', 1, 0);  // The same again without a release: held.
    EXPECT_EQ(TextOf(edit), L"\u00E9") << "the first press gives way to the second entry";

    // The release ends the hold, so the next two presses count as separate letters and add "ee".
    edit.OnKeyUp('E', 1, 0);
    edit.OnChar('e', 1, 0);
    edit.OnKeyUp('E', 1, 0);
    edit.OnChar('e', 1, 0);
    EXPECT_EQ(TextOf(edit), L"\u00E9ee") << "a release in between";

    // The second "x" is a repeat as no release came between, and it adds nothing: the text grows
    // by one "x".
    edit.OnChar('x', 1, 0);
    edit.OnChar('x', 1, 0);
    EXPECT_EQ(TextOf(edit), L"\u00E9eex") << "a letter without other forms swallows its repeat";
}

TEST_F(EditTest, TakesTabsOnlyWhenItAcceptsThem) {
    NQEditCtrl& plain = Add(kSingleLine);
    NQEditCtrl& tabs = Add(kMultiLine, [](NQEditOptions& o) {
        o.multiLine = true;
        o.acceptsTab = true;
    });
    ClickInto(plain);
    plain.OnChar('\t', 1, 0);
    EXPECT_EQ(TextOf(plain), L"");
    ClickInto(tabs);
    tabs.OnChar('\t', 1, 0);
    EXPECT_EQ(TextOf(tabs), L"\t");
}

TEST_F(EditTest, RepaintsTheLineUnderTheMouseWhenCtrlChanges) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"text");
    // The return value shows whether the control acted on the message: 1 for Ctrl going down or
    // up, 0 for Shift.
    EXPECT_EQ(edit.WindowProc(WM_KEYDOWN, VK_CONTROL, 0), 1);
    EXPECT_EQ(edit.WindowProc(WM_KEYUP, VK_CONTROL, 0), 1);
    EXPECT_EQ(edit.WindowProc(WM_KEYDOWN, VK_SHIFT, 0), 0);
    // In WM_CHAR the same number is a character code and no key, so it must not pass for Ctrl.
    EXPECT_EQ(edit.WindowProc(WM_CHAR, VK_CONTROL, 0), 0);
}

TEST_F(EditTest, SuggestsSpellingsAndReplacesTheWord) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"teh cat");
    // The control takes ownership below; the plain pointer stays behind to read what was added and
    // is good as long as the control lives.
    auto* checker = new FakeSpellChecker;
    edit.SetSpellChecker(NQOwnedPtr<ISpellChecker>(checker, NQOwnership::Owned));
    host.RecalcLayout(true);
    (void)Picture(edit);  // The pieces are checked as they are painted.

    const NQEditCtrlLayout::Piece* piece = edit.GetLayout().GetPiece(1);
    ASSERT_TRUE(piece);
    // Stands for the place that was clicked: offset 1 is inside "teh", and the test fills in the
    // piece itself.
    NQEditCtrlCursor at(edit, 0, 1);
    at.piece = 1;
    RecordingMenu menu;
    edit.BuildContextMenu(menu, &at);
    ASSERT_GE(menu.entries.size(), 5u);
    // Both suggestions carry the same id, so the id alone cannot tell which was chosen.
    EXPECT_EQ(menu.entries[0], L"10100 the");
    EXPECT_EQ(menu.entries[1], L"10100 ten");
    EXPECT_EQ(menu.entries[2], L"-");
    EXPECT_EQ(menu.entries[3], L"10101 Add 'teh' To Dictionary");

    NQMenuInfoEx chosen;
    chosen.id = 10100;
    NQString value;
    // What to put in travels with the entry as a chain of tokens, whose last one is the new word.
    for (const wchar_t* token : {L"0", L"0", L"3", L"the"})
        value.AppendToken(token);
    chosen.secondText = value;
    ClickInto(edit);
    edit.OnContextCommand(chosen);
    EXPECT_EQ(TextOf(edit), L"the cat");
    // The new word is left selected.
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"the");

    chosen.id = 10101;
    chosen.secondText = L"teh";
    edit.OnContextCommand(chosen);
    EXPECT_EQ(checker->added, L"teh");
}
