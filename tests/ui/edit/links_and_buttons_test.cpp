/*
 * Drives real edit controls inside a host window and checks what links and buttons do under the
 * mouse. A test finds a laid-out character with FindPiece, turns it into a point with CenterOf,
 * and either asks the control about that point or adds the window's screen origin and clicks
 * there. Tests that override control methods create the control themselves, hand it to the host
 * and keep only a reference to it. A layout pass has to come before any piece or button is looked
 * up, because both are found by where the layout put them.
 */
#include "ui/controls/basic/button.h"
#include "ui/edit/edit_fixture.h"
#include "ui/edit/markup/scanner.h"

namespace {

// Returns the first match in layout order, so a test has to pick a letter whose first displayed
// occurrence is the one it means. The pointer refers into the layout's own pieces and should not
// be kept across a change of text; it is null when no piece has the character.
const NQEditCtrlLayout::Piece* FindPiece(const NQEditCtrl& edit, wchar_t character) {
    for (const NQEditCtrlLayout::Piece& piece : edit.GetLayout().GetPieces()) {
        if (piece.character == character)
            return &piece;
    }
    return nullptr;
}

// Pieces and lines are placed in unscrolled layout coordinates, so the scroll offset is taken off
// both axes to get a point within the control.
NQPoint CenterOf(const NQEditCtrl& edit, const NQEditCtrlLayout::Piece& piece) {
    const NQRect line = edit.GetLayout().GetLine(piece.line);
    return {piece.x + piece.width / 2 - edit.GetScrollOffset().x, line.Center().y - edit.GetScrollOffset().y};
}

// A button can be flagged visible and still have an empty rectangle, so both are checked before it
// counts as shown. Returns null when no button qualifies.
NQButton* FindVisibleButton(NQEditCtrl& edit) {
    for (int32_t i = 0; i < edit.GetControlCount(); ++i) {
        auto* button = dynamic_cast<NQButton*>(edit.GetControlAt(i));
        if (button && button->IsVisible() && !button->GetRectInParent().IsEmpty())
            return button;
    }
    return nullptr;
}

}  // namespace

TEST_F(EditTest, ShowsALinksTitleAndTheHandOverIt) {
    NQEditCtrl& edit = Add(
        kSingleLine, [](NQEditOptions& o) { o.markup = true; },
        L"see <a href=\"https://example.invalid/\" title=\"One&amp;Two\">here</a> now");
    // The control's own tooltip is the fallback for points outside the link; the link's title wins
    // over it, with its &amp; read as a plain ampersand.
    edit.SetTooltipText(L"the field");
    (void)Picture(edit);
    // The displayed text is "see here now", in which h and w each occur once, so the first match
    // is the right one.
    const NQEditCtrlLayout::Piece* onLink = FindPiece(edit, L'h');
    const NQEditCtrlLayout::Piece* onText = FindPiece(edit, L'w');
    ASSERT_TRUE(onLink && onText);
    ASSERT_TRUE(onLink->flags & NQEditCtrlLayout::Piece::kLink);

    EXPECT_EQ(edit.GetTooltipText(CenterOf(edit, *onLink)), L"One&Two");
    EXPECT_EQ(edit.GetTooltipText(CenterOf(edit, *onText)), L"the field");
    EXPECT_EQ(edit.GetCursorId(CenterOf(edit, *onLink)), IDC_HAND);
    EXPECT_EQ(edit.GetCursorId(CenterOf(edit, *onText)), IDC_IBEAM);
    Picture(edit).Save(L"edit_link");
}

namespace {

// Keeps the addresses of the links that were clicked instead of opening them.
class LinkEdit final : public NQEditCtrl {
public:
    // A clicked tag need not be a link: with no link open at that place an empty string is stored,
    // so the size of the list still counts every click.
    bool OnTagClicked(const NQEditCtrlMarkupScanner& scanner) override {
        const NQEditCtrlTag* link = scanner.FindOpenTag(kTagLink);
        clicked.emplace_back(link ? link->GetAttribute(L"href").GetString() : L"");
        return true;
    }

    std::vector<std::wstring> clicked;
};

}  // namespace

TEST_F(EditTest, OpensAClickedLinkInsteadOfMovingTheSelection) {
    auto owned = std::make_unique<LinkEdit>();
    owned->GetOptions().markup = true;
    owned->Create(&host);
    owned->SetText(L"go <a href=\"https://example.invalid/\">there</a> or <f name=Website>site</f>",
                   NQEditNotify::Silently, NQEditInput::Raw);
    // The reference is taken before the move below empties the pointer; from then on the host owns
    // the control.
    LinkEdit& edit = *owned;
    host.AdoptControl(std::move(owned));
    placed.emplace_back(&edit, kSingleLine);
    host.RecalcLayout(true);
    ClickInto(edit);
    edit.CollapseSelection();
    const NQRect screen = edit.GetWindowRect();
    const auto clickOn = [&](wchar_t character) {
        const NQEditCtrlLayout::Piece* piece = FindPiece(edit, character);
        // A fatal assertion inside a lambda returns from the lambda only, so the test itself would
        // go on without having clicked.
        ASSERT_TRUE(piece);
        const NQPoint at = CenterOf(edit, *piece);
        ClickAt({screen.left + at.x, screen.top + at.y});
    };

    clickOn(L'h');
    EXPECT_EQ(edit.clicked, std::vector<std::wstring>{L"https://example.invalid/"});
    // The anchor was at the end before the click, so finding it there shows that the link took the
    // click and no cursor was placed.
    EXPECT_EQ(edit.GetSelection().anchor, NQEditCtrlCursor::AtEnd(edit)) << "the selection stays";

    clickOn(L's');  // A website field answers only with Ctrl held.
    EXPECT_EQ(edit.clicked.size(), 1u);
    EXPECT_NE(edit.GetSelection().anchor, NQEditCtrlCursor::AtEnd(edit));
    {
        // The modifier lives until the end of this block, so Ctrl covers just this one click.
        const HeldModifier control(VK_CONTROL);
        clickOn(L's');
    }
    EXPECT_EQ(edit.clicked.size(), 2u);
}

TEST_F(EditTest, ClearsTheSearchBoxFromItsButton) {
    NQEditCtrl& edit = Add(kSingleLine, [](NQEditOptions& o) { o.clearButton = true; });
    edit.SetFrameStyle(NQEditFrameStyle::SearchBox);
    host.RecalcLayout(true);
    // The box is still empty here, so the clear button must not be showing.
    EXPECT_FALSE(FindVisibleButton(edit)) << "nothing to clear";

    ClickInto(edit);
    TypeText(L"needle");
    // The typed text makes the clear button appear, and another layout pass gives it the rectangle
    // that the search below needs.
    host.RecalcLayout(true);
    NQButton* clear = FindVisibleButton(edit);
    ASSERT_TRUE(clear);
    EXPECT_EQ(edit.GetCursorId(clear->GetRectInParent().Center()), IDC_ARROW);
    Picture(edit).Save(L"edit_search_box");

    ClickAt({CenterOf(*clear).x, CenterOf(*clear).y});
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_TRUE(edit.IsEditing()) << "clearing goes on editing";
}

namespace {

// A search box that runs its search from the go button.
class SearchEdit final : public NQEditCtrl {
public:
    bool ShowGoButton() const override { return true; }
    void OnGoButton() override { ++searches; }

    int searches = 0;
};

// A timer procedure without a window, run by whichever message loop is active on the thread, which
// here is that of the open menu. It kills its timer first so that Escape is sent once, as a key
// press followed by its release.
void CALLBACK PressEscape(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    INPUT keys[2] = {{.type = INPUT_KEYBOARD, .ki = {VK_ESCAPE, 0, 0, 0, 0}},
                     {.type = INPUT_KEYBOARD, .ki = {VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0, 0}}};
    ::SendInput(2, keys, sizeof(INPUT));
}

}  // namespace

TEST_F(EditTest, RunsTheSearchBoxsGoAndMenuButtons) {
    auto owned = std::make_unique<SearchEdit>();
    owned->GetOptions().menuButton = true;
    owned->GetOptions().clearButton = true;
    owned->SetFrameStyle(NQEditFrameStyle::SearchBox);
    owned->Create(&host);
    SearchEdit& edit = *owned;
    host.AdoptControl(std::move(owned));
    placed.emplace_back(&edit, kSingleLine);
    host.RecalcLayout(true);
    ClickInto(edit);
    TypeText(L"query");
    host.RecalcLayout(true);

    std::vector<NQButton*> shown;
    for (int32_t i = 0; i < edit.GetControlCount(); ++i) {
        auto* button = dynamic_cast<NQButton*>(edit.GetControlAt(i));
        if (button && button->IsVisible() && !button->GetRectInParent().IsEmpty())
            shown.push_back(button);
    }
    ASSERT_EQ(shown.size(), 2u) << "the menu button and the go button, which replaces the clear button";
    // The indexes rely on the order of the child controls; the two position checks below confirm
    // that the first lies left of the text and the second right of it.
    NQButton& menu = *shown[0];
    NQButton& go = *shown[1];
    EXPECT_LE(menu.GetRectInParent().right, edit.GetTextArea().left);
    EXPECT_GT(go.GetRectInParent().left, edit.GetTextArea().right);
    // Unlike the clear button, which shows an arrow, the go button leaves the text cursor in
    // place.
    EXPECT_EQ(edit.GetCursorId(go.GetRectInParent().Center()), IDC_IBEAM);
    Picture(edit).Save(L"edit_search_box_buttons");

    ClickAt({CenterOf(go).x, CenterOf(go).y});
    EXPECT_EQ(edit.searches, 1);

    ::SetTimer(nullptr, 0, 200, PressEscape);
    ClickAt({CenterOf(menu).x, CenterOf(menu).y});  // Returns once Escape has closed the menu.
    // Editing may resume only after further messages have been handled, so they are pumped until
    // it does. The text must come through Escape unchanged.
    EXPECT_TRUE(PumpUntil([&edit] { return edit.IsEditing(); }));
    EXPECT_EQ(TextOf(edit), L"query");
}
