/*
 * Checks the popup that offers completions while the user types into an edit control. ChoiceEdit
 * supplies the choices, and AddChoiceEdit puts one into the host window with suggestions switched
 * on. Typed text starts a search whose results come in later, so the tests pump messages until the
 * popup shows the expected rows. They then accept a row by key or mouse and look at the text, the
 * focus and whether the popup has gone.
 */
#include "ui/edit/suggest/edit_suggestion.h"
#include "ui/edit/edit_fixture.h"
#include "ui/edit/suggest/suggestion_wnd.h"

namespace {

// Offers its choices as a combo box does.
class ChoiceEdit final : public NQEditCtrl {
public:
    bool GetCompletionChoices(NQStringArray& out) override {
        // Kept so that a test can prove that the question came on the thread that runs the window,
        // wherever the search itself runs.
        askedOnThread = ::GetCurrentThreadId();
        for (const std::wstring& choice : choices)
            out.Add(choice.c_str());
        return true;
    }

    std::vector<std::wstring> choices;
    DWORD askedOnThread = 0;
};

class EditSuggestionTest : public EditTest {
protected:
    // Choices and options are set before the window is created, and the control joins the layout
    // list before the layout is computed, as the host places what is in that list.
    ChoiceEdit& AddChoiceEdit(std::vector<std::wstring> choices) {
        auto edit = std::make_unique<ChoiceEdit>();
        edit->choices = std::move(choices);
        edit->GetOptions().suggestions = true;
        edit->Create(&host);
        // Taken before the move, which leaves the local pointer empty; from then on the host owns
        // the control.
        ChoiceEdit& added = *edit;
        host.AdoptControl(std::move(edit));
        placed.emplace_back(&added, kSingleLine);
        host.RecalcLayout(true);
        PumpMessages();
        return added;
    }

    // The rows of the popup; empty while it is hidden.
    static std::vector<std::wstring> ShownRows(NQEditCtrl& edit) {
        std::vector<std::wstring> rows;
        NQSuggestion* suggestion = edit.GetSuggestion();
        // No suggestion object and a hidden popup both count as showing nothing.
        if (!suggestion || !suggestion->IsPopupVisible())
            return rows;
        for (NQReportCtrlItem* item : suggestion->GetPopup()->GetList()->Items(NQItemWalk::Displayed))
            rows.emplace_back(item->GetCellText(0).GetString());
        return rows;
    }
    // Whether the popup comes to show those rows.
    static bool Shows(NQEditCtrl& edit, const std::vector<std::wstring>& rows) {
        // Compares the complete list in order, again and again while messages are handled, since
        // the rows are filled in after the typing.
        const bool shown = PumpUntil([&] { return ShownRows(edit) == rows; });
        // Prints the rows that were there in the end, so that a failure tells what came instead.
        for (const std::wstring& row : ShownRows(edit))
            std::wprintf(L"  shown: %ls\n", row.c_str());
        return shown;
    }
};

using Rows = std::vector<std::wstring>;

}  // namespace

TEST_F(EditSuggestionTest, ListsTheMatchingChoicesAndWritesTheChosenOne) {
    ChoiceEdit& edit = AddChoiceEdit({L"red", L"green", L"blue"});
    CallbackLog log;
    log.Listen(edit);
    ClickInto(edit);
    TypeText(L"gr");
    EXPECT_TRUE(Shows(edit, Rows{L"green"}));
    EXPECT_EQ(edit.askedOnThread, ::GetCurrentThreadId()) << "the search reads a copy, never the control";
    Capture::OfWindow(edit.GetSuggestion()->GetPopup()->GetHwnd()).Save(L"edit_suggestions");

    // Down marks the first row and Return takes it, replacing the typed "gr".
    TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    EXPECT_EQ(TextOf(edit), L"green");
    EXPECT_EQ(log.Count(NQEditCtrlData::kSuggestionChosen), 1);
    // The popup itself is gone, which is more than being hidden.
    EXPECT_FALSE(edit.GetSuggestion()->GetPopup());
}

TEST_F(EditSuggestionTest, AcceptsARowThatIsClicked) {
    ChoiceEdit& edit = AddChoiceEdit({L"red", L"green", L"blue"});
    ClickInto(edit);
    TypeText(L"bl");
    ASSERT_TRUE(Shows(edit, Rows{L"blue"}));
    NQSuggestionReportCtrl& list = *edit.GetSuggestion()->GetPopup()->GetList();
    NQReportCtrlItem* row = list.GetRoot()->GetChild(0);
    // The row's rectangle is valid only after a layout.
    list.RecalcLayout(true);
    // The mouse is moved in screen coordinates, but the row knows its place within the list.
    const NQPoint onRow = list.ClientToScreen(row->GetRect().Center());
    MoveMouseTo({onRow.x, onRow.y});
    // Press and release are separate steps so that activation and focus can be looked at while the
    // button is down.
    PressMouse();
    // A popup that took the focus would give it back, once it had gone, only as late as the screen's focus events.
    EXPECT_EQ(::GetActiveWindow(), host.GetHwnd()) << "the press activated the popup";
    EXPECT_TRUE(edit.HasFocus()) << "the press took the focus";
    // The results for "bl" may come in while the button is down.
    edit.GetSuggestion()->GetPopup()->OnTimer(NQSuggestionWnd::kTimerRefill);
    ReleaseMouse();  // The popup goes while its list handles the click.
    EXPECT_TRUE(PumpUntil([&edit] { return TextOf(edit) == L"blue"; }));
    EXPECT_FALSE(edit.GetSuggestion()->GetPopup());
    EXPECT_TRUE(edit.IsEditing()) << "the control kept the focus";
}

TEST_F(EditSuggestionTest, CompletesOnlyTheLastValue) {
    ChoiceEdit& edit = AddChoiceEdit({L"red", L"green", L"blue"});
    ClickInto(edit);
    // The search takes what follows the separator, "gr", and leaves "red" alone.
    TypeText(L"red; gr");
    EXPECT_TRUE(Shows(edit, Rows{L"green"}));
    TapKey(VK_DOWN);
    // Tab accepts the marked row just as Return does.
    TapKey(VK_TAB);
    EXPECT_EQ(TextOf(edit), L"red;green") << "the blank after the separator goes";
}

TEST_F(EditSuggestionTest, OffersNothingForWhatWasTypedInFullOrTwice) {
    ChoiceEdit& edit = AddChoiceEdit({L"Red", L"red", L"green", L"Green"});
    ClickInto(edit);
    TypeText(L"green");
    EXPECT_TRUE(Shows(edit, Rows{})) << "the single match is what was typed";
    TapKey(VK_ESCAPE);
    // Puts the control back to an empty text, so that the second half starts without leftovers of
    // the first.
    edit.SetText(L"", NQEditNotify::IfChanged);
    ClickInto(edit);
    TypeText(L"re");
    // A match may lie inside a word, which is why "green" is listed for "re". Of "Red" and "red",
    // and of "green" and "Green", the one that comes first in the choices is shown.
    EXPECT_TRUE(Shows(edit, Rows{L"Red", L"green"})) << "choices that differ in case count once";
}

TEST_F(EditSuggestionTest, StopsAtAHundredResults) {
    std::vector<std::wstring> choices;
    for (int i = 0; i < 150; ++i)
        choices.push_back(L"item " + std::to_wstring(i));
    ChoiceEdit& edit = AddChoiceEdit(std::move(choices));
    ClickInto(edit);
    TypeText(L"item");
    // Each of the 150 choices contains "item", yet the popup has four rows: three matches and one
    // that leads to more.
    ASSERT_TRUE(PumpUntil([&edit] { return ShownRows(edit).size() == 4; }));
    // The last row names the limit of 100, not the 150 that match.
    EXPECT_EQ(ShownRows(edit)[3], L"See first 100 results");
}

TEST_F(EditSuggestionTest, KeepsUpWithTypingThatOutrunsItsSearches) {
    std::vector<std::wstring> choices;
    // So many choices give a search enough work to be overtaken by the next key.
    for (int i = 0; i < 5000; ++i)
        choices.push_back(L"entry " + std::to_wstring(i));
    ChoiceEdit& edit = AddChoiceEdit(std::move(choices));
    ClickInto(edit);
    for (int round = 0; round < 3; ++round) {
        TypeText(L"entry 4999");
        // "entry 4999" has ten characters, so ten Backspaces empty the control before the next
        // round.
        for (int i = 0; i < 10; ++i)
            TapKey(VK_BACK);
    }
    TypeText(L"entry 4999");
    EXPECT_TRUE(Shows(edit, Rows{})) << "the one match is what was typed";
    TapKey(VK_BACK);
    // "entry 499" is contained in itself and in "entry 4990" to "entry 4999", 11 matches in all;
    // they appear as three rows and the one that leads to more.
    EXPECT_TRUE(PumpUntil([&edit] { return ShownRows(edit).size() == 4; })) << "entry 499 and its ten extensions";
}

TEST_F(EditSuggestionTest, APlainControlNeverShowsAPopup) {
    // The option is on, but this is a bare NQEditCtrl, without the override that hands out
    // choices.
    NQEditCtrl& edit = Add(kSingleLine, [](NQEditOptions& o) { o.suggestions = true; });
    ClickInto(edit);
    TypeText(L"anything");
    EXPECT_TRUE(!edit.GetSuggestion() || !edit.GetSuggestion()->IsPopupVisible());
}
