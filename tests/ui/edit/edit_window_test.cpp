/*
 * Drives edit controls in an open window with real keys, clicks and wheel turns, and checks text,
 * selection, callbacks, layout and painting. Add places a control, ClickInto gives it the focus
 * and waits until it edits, and Picture captures what it painted. Painting is judged by comparing
 * captures or by counting pixels of a color, so no stored reference picture is needed. Where time
 * matters, a test calls OnTimer itself or pumps messages until the result is there.
 */
#include "ui/edit/edit_fixture.h"

#include "ui/core/paint/skin_drawing.h"

namespace {

// Adds up the three color bytes and compares with 288, an average of 96 for each. A gray of 64
// gives 192 and is dark, one of 128 gives 384 and is not. The order of the channels makes no
// difference.
bool IsDark(uint32_t pixel) {
    return (pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF) < 3 * 96;
}

int CountDark(const Capture& picture) {
    return static_cast<int>(std::ranges::count_if(picture.pixels, IsDark));
}

}  // namespace

TEST_F(EditTest, TypesSelectsCutsPastesAndUndoesOnOneLine) {
    NQEditCtrl& edit = Add(kSingleLine);
    CallbackLog log;
    log.Listen(edit);
    ClickInto(edit);

    TypeText(L"hello world");
    EXPECT_EQ(TextOf(edit), L"hello world");
    // One change for each of the 11 characters typed.
    EXPECT_EQ(log.Count(NQEditCtrlData::kTextChanged), 11);
    Picture(edit).Save(L"edit_single_line_typed");

    // Five steps to the left from the end, with Shift held, select the last word.
    for (int i = 0; i < 5; ++i)
        TapKeys({VK_SHIFT, VK_LEFT});
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"world");
    Picture(edit).Save(L"edit_single_line_selected");

    TapKeys({VK_CONTROL, 'X'});
    // The blank before the word was not selected and stays.
    EXPECT_EQ(TextOf(edit), L"hello ");
    TapKey(VK_HOME);
    TapKeys({VK_CONTROL, 'V'});
    EXPECT_EQ(TextOf(edit), L"worldhello ");

    // Takes back the paste alone; the second undo takes back the cut.
    TapKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(TextOf(edit), L"hello ");
    TapKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(TextOf(edit), L"hello world");
    EXPECT_FALSE(edit.GetSelection().HasSelection());
    // Undo restores the selection kept with the typed text, a caret at 11, and not the selected
    // "world" that the cut started from.
    EXPECT_EQ(edit.GetSelection().anchor.offset, 11) << "the selection as it was after the typing";
    // Redo goes one state forward again, to the text after the cut.
    TapKeys({VK_CONTROL, 'Y'});
    EXPECT_EQ(TextOf(edit), L"hello ");
}

TEST_F(EditTest, KeepsLinesApartInAMultiLineControl) {
    NQEditCtrl& edit = Add(kMultiLine, [](NQEditOptions& options) { options.multiLine = true; });
    EXPECT_TRUE(edit.WantsKey(VK_RETURN));
    ClickInto(edit);

    TypeText(L"first line");
    TapKey(VK_RETURN);
    TypeText(L"second line");
    TapKey(VK_RETURN);
    TypeText(L"third");
    // Enter comes out of the plain text as a carriage return and a line feed.
    EXPECT_EQ(TextOf(edit), L"first line\r\nsecond line\r\nthird");

    // Up goes from the third line to the second. End and then Shift with Home select that line
    // from back to front, without its line break.
    TapKey(VK_UP);
    TapKey(VK_END);
    TapKeys({VK_SHIFT, VK_HOME});
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"second line");
    Picture(edit).Save(L"edit_multi_line");

    TapKeys({VK_CONTROL, 'X'});
    // Both line breaks stay, so an empty line is left between the other two.
    EXPECT_EQ(TextOf(edit), L"first line\r\n\r\nthird");
    TapKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(TextOf(edit), L"first line\r\nsecond line\r\nthird");
}

TEST_F(EditTest, ShowsItsCueOnlyWhileEmptyUnfocusedAndEnabled) {
    NQEditCtrl& edit = Add(kSingleLine, [](NQEditOptions& options) { options.cueText = L"Search the scripts"; });
    Add(kMultiLine);  // Somewhere else for the focus to go.
    const Capture empty = Picture(edit);
    // Red and blue trade places so that the theme color can be compared with the pixels of a
    // capture.
    const uint32_t cue = NQSwapRedBlue(GetThemeColor(NQThemeColor::CueText));
    EXPECT_GT(empty.Count(cue), 0);
    empty.Save(L"edit_cue");

    ClickInto(edit);
    EXPECT_EQ(Picture(edit).Count(cue), 0) << "focused";

    // The focus has to be gone before the control is disabled; otherwise the missing cue could be
    // due to the focus.
    placed[1].first->SetFocus();
    ASSERT_TRUE(PumpUntil([&edit] { return !edit.IsEditing(); }));
    edit.Enable(false);
    EXPECT_EQ(Picture(edit).Count(cue), 0) << "disabled";
}

TEST_F(EditTest, AsksForTheWidthOfItsCharactersAndAtLeastAButtonsHeight) {
    NQEditCtrl& edit = Add(kSingleLine);
    // The qualified name says which GetFont is meant, that of NQControlWnd.
    INQFont* font = edit.NQControlWnd::GetFont().Get();
    ASSERT_TRUE(font);
    const NQSize wide = edit.GetIdealSize();
    edit.SetIdealWidth(12);
    const NQSize narrow = edit.GetIdealSize();

    // Without a width set, the control asks for 24 average characters; what is left over is the
    // frame. With characters of 7 and a frame of 10 the wide size is 178 and the one for 12
    // characters 94.
    const int32_t frame = wide.cx - 24 * font->GetAverageCharWidth();
    EXPECT_GT(frame, 0);
    EXPECT_EQ(narrow.cx - frame, 12 * font->GetAverageCharWidth());
    EXPECT_GE(wide.cy, NQGetButtonIdealSize({}).cy);

    // The text is longer than either width asked for, so it decides the ideal width until the
    // content is ignored.
    edit.SetText(L"a much longer text than twenty-four characters, by far", NQEditNotify::Silently);
    EXPECT_GT(edit.GetIdealSize().cx, wide.cx) << "the content widens it";
    edit.SetIdealWidthIgnoresContent(true);
    EXPECT_EQ(edit.GetIdealSize().cx, narrow.cx);
}

TEST_F(EditTest, ClaimsOnlyTheKeysItHasAUseFor) {
    struct Case {
        const char* what;
        // Left empty for the default options; Add then skips the call.
        std::function<void(NQEditOptions&)> configure;
        // Pairs a key with whether the control is expected to claim it. Note that several lines
        // bring a claim on Return but none on Tab.
        std::vector<std::pair<uint32_t, bool>> keys;
    };
    const Case cases[] = {
        {"single line", {}, {{VK_TAB, false}, {VK_RETURN, false}, {VK_LEFT, true}, {VK_DOWN, true}, {'A', false}}},
        {"accepts tabs", [](NQEditOptions& o) { o.acceptsTab = true; }, {{VK_TAB, true}}},
        {"keeps Enter", [](NQEditOptions& o) { o.keepsEnter = true; }, {{VK_RETURN, true}}},
        {"multi-line", [](NQEditOptions& o) { o.multiLine = true; }, {{VK_RETURN, true}, {VK_TAB, false}}},
    };
    for (const Case& test : cases) {
        NQEditCtrl& edit = Add(kSingleLine, test.configure);
        for (const auto& [key, wanted] : test.keys)
            EXPECT_EQ(edit.WantsKey(key), wanted) << test.what << " " << key;
        // None of these controls was clicked into, so Escape is left to the window whatever the
        // options are.
        EXPECT_FALSE(edit.WantsKey(VK_ESCAPE)) << "only while editing";
    }
}

TEST_F(EditTest, SelectsAWordOnADoubleClickAndAllOnATripleClick) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"alpha beta gamma");
    ClickInto(edit);
    const NQRect screen = edit.GetWindowRect();
    const NQEditCtrlLayout::Piece* piece = edit.GetLayout().GetPiece(7);  // The "e" of "beta".
    ASSERT_TRUE(piece);
    // The piece's x counts from the start of the content, so the scroll offset comes off and the
    // window's left edge is added. One pixel more lands just inside the "e", close to its left
    // side, and the click resolves to offset 7.
    const NQPoint onBeta{screen.left + piece->x - edit.GetScrollOffset().x + 1, screen.Center().y};

    ClickAt({onBeta.x, onBeta.y});
    EXPECT_FALSE(edit.GetSelection().HasSelection());
    {
        // The block ends the hold right after the click; with Shift still down, the double click
        // would extend the selection.
        const HeldModifier shift(VK_SHIFT);
        ClickAt({screen.left + 2, screen.Center().y});
    }
    // One end stays at 7, where the plain click put it, and the other goes to 0, which makes the
    // seven characters "alpha b".
    EXPECT_EQ(std::wstring(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain).GetString()), L"alpha b");

    DoubleClickAt({onBeta.x, onBeta.y});
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"beta");
    // "beta" covers offsets 6 to 10.
    EXPECT_EQ(edit.GetSelection().anchor.offset, 10) << "the bar at the end of the word";

    // Called directly, as the handler is what matters here and not the timing of three clicks.
    edit.OnLButtonTripleClick({});
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"alpha beta gamma");

    edit.GetOptions().password = true;
    // The triple click left everything selected. Without collapsing first, the last check would
    // pass even if the double click did nothing.
    edit.CollapseSelection();
    edit.OnLButtonDblClk({});
    EXPECT_TRUE(edit.GetSelection().IsAllSelected());
}

TEST_F(EditTest, DragsTheMovingEndOfTheSelection) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"alpha beta gamma");
    ClickInto(edit);
    const NQRect screen = edit.GetWindowRect();
    // Starts just inside the left edge and ends near the right one, past the last character, so
    // the selection has to stretch over the whole text.
    DragMouse({screen.left + 2, screen.Center().y}, {screen.right - 4, screen.Center().y});
    EXPECT_EQ(edit.GetText(NQEditScope::Selection, NQEditTextMode::Plain), L"alpha beta gamma");
    EXPECT_FALSE(edit.HasCapture()) << "released with the button";
}

TEST_F(EditTest, EndsEditingAndSaysSoWhenTheFocusLeaves) {
    NQEditCtrl& edit = Add(kSingleLine);
    NQEditCtrl& other = Add(kMultiLine);
    CallbackLog log;
    log.Listen(edit);
    ClickInto(edit);
    // Leaves a change behind that has yet to be reported as settled.
    TypeText(L"x");

    ClickInto(other);
    EXPECT_FALSE(edit.IsEditing());
    EXPECT_EQ(log.Count(NQEditCtrlData::kEditingEnded), 1);
    EXPECT_EQ(log.Count(NQEditCtrlData::kFocusLost), 1);
    // This callback comes some time after the change, so the test waits for it.
    EXPECT_TRUE(PumpUntil([&log] { return log.Count(NQEditCtrlData::kTextChangeSettled) == 1; }));

    edit.SetKeepsStateOnFocusLoss(true);
    ClickInto(edit);
    other.SetFocus();
    // Lets the focus messages be handled before the state is looked at.
    PumpMessages();
    EXPECT_TRUE(edit.IsEditing()) << "while the control keeps its state";
}

TEST_F(EditTest, IsAddedToItsHostWithItsTextSetQuietly) {
    const int32_t before = host.GetControlCount();
    const NQTypedWndPtr<NQEditCtrl> empty = host.AddEditCtrl();
    const NQTypedWndPtr<NQEditCtrl> filled = host.AddEditCtrl(L"value");
    ASSERT_TRUE(empty && filled);
    EXPECT_EQ(host.GetControlCount(), before + 2);
    EXPECT_EQ(empty->GetTokenCount(), 0);
    // A text set on creation records a first undo state, so the count tells the two controls
    // apart.
    EXPECT_EQ(empty->GetUndoHistory().GetCount(), 0) << "no text was set";
    EXPECT_EQ(filled->GetPlainText(), L"value");
    EXPECT_EQ(filled->GetUndoHistory().GetCount(), 1) << "the first state, which undo comes back to";
    EXPECT_FALSE(filled->IsEditing());
}

TEST_F(EditTest, FiresItsCallbacksInTheOrderOfWhatHappens) {
    using Fired = std::vector<uint32_t>;
    // A delay of a minute keeps the timer from firing by itself during the test, which calls
    // OnTimer below when it wants it.
    NQEditCtrl& edit = Add(kSingleLine, [](NQEditOptions& o) { o.changeDelayMs = 60'000; });
    NQEditCtrl& other = Add(kMultiLine);
    CallbackLog log;
    log.Listen(edit);

    edit.SetText(L"quiet", NQEditNotify::Silently);
    edit.SetText(L"quiet", NQEditNotify::IfChanged);
    EXPECT_EQ(log.fired, Fired{}) << "recorded only, and then the same";
    // Always reports even when the text is the same as before.
    edit.SetText(L"quiet", NQEditNotify::Always);
    EXPECT_EQ(log.fired, Fired{NQEditCtrlData::kTextChanged});
    edit.SetText(L"", NQEditNotify::Silently);

    // Forgets what came before, so that the list compared below holds just the callbacks of this
    // visit.
    log.fired.clear();
    ClickInto(edit);
    TypeText(L"x");
    TapKey(VK_RETURN);
    TapKey(VK_ESCAPE);
    // The end of editing is reported before the Escape key itself, so a listener to kEscapePressed
    // finds editing over.
    EXPECT_EQ(log.fired, (Fired{NQEditCtrlData::kTextChanged, NQEditCtrlData::kEnterPressed,
                                NQEditCtrlData::kEditingEnded, NQEditCtrlData::kEscapePressed}));
    edit.OnTimer(NQEditCtrlData::kTimerChangeSettled);
    // The first call has reported the change; with nothing typed since, the second has nothing to
    // tell.
    edit.OnTimer(NQEditCtrlData::kTimerChangeSettled);
    EXPECT_EQ(log.Count(NQEditCtrlData::kTextChangeSettled), 1) << "once for the change";

    log.fired.clear();
    ClickInto(edit);
    ClickInto(other);
    // Nothing was typed on this visit, so no text change is reported, and the end of editing comes
    // before the loss of focus.
    EXPECT_EQ(log.fired, (Fired{NQEditCtrlData::kEditingEnded, NQEditCtrlData::kFocusLost}));
}

TEST_F(EditTest, ShowsTheTextBeamOverTextAndTheArrowElsewhere) {
    NQEditCtrl& edit = Add(
        kSingleLine, [](NQEditOptions& o) { o.clearButton = true; }, L"some text");
    // In client coordinates: a little in from the left, where the text begins, at half the height.
    const NQPoint onText{4 + 10, edit.GetClientRect().Height() / 2};
    EXPECT_EQ(edit.GetCursorId(onText), IDC_IBEAM);
    // The same point over the same text; read-only alone makes the difference.
    edit.GetOptions().readOnly = true;
    EXPECT_EQ(edit.GetCursorId(onText), IDC_ARROW);
}

TEST_F(EditTest, CollapsesToTheStartWhenTheScrollbarGoes) {
    NQEditCtrl& edit = Add(kMultiLine, [](NQEditOptions& o) { o.multiLine = true; });
    NQString lines;
    // The control is 140 pixels high, so 30 lines would need less than 5 pixels each to fit
    // without scrolling.
    for (int i = 0; i < 30; ++i)
        lines += L"line\n";
    edit.SetText(lines, NQEditNotify::Silently);
    host.RecalcLayout(true);
    ASSERT_TRUE(edit.HasVerticalScrollbar());
    // The wheel acts on what is under the mouse, so the pointer has to be there first.
    MoveMouseTo({CenterOf(edit).x, CenterOf(edit).y});
    TurnWheel(-2);
    EXPECT_TRUE(PumpUntil([&edit] { return edit.GetScrollOffset().y > 0; })) << "the wheel scrolls the lines";
    Picture(edit).Save(L"edit_multi_line_scrolled");

    // Leaves a selection over the 30 lines, with an end far beyond the five characters that
    // follow.
    edit.SelectAll();
    edit.SetText(L"short", NQEditNotify::Silently);
    host.RecalcLayout(true);
    EXPECT_FALSE(edit.HasVerticalScrollbar());
    // The start is wanted here, not 5, which would be the old end cut down to the new length.
    EXPECT_EQ(edit.GetSelection().anchor.offset, 0);
    EXPECT_EQ(edit.GetScrollOffset().y, 0);
}

TEST_F(EditTest, PaintsEveryFrameStyle) {
    struct Case {
        NQEditFrameStyle style;
        const wchar_t* name;
    };
    for (const auto& [style, name] :
         {Case{NQEditFrameStyle::Edit, L"edit_frame_edit"}, Case{NQEditFrameStyle::SearchBox, L"edit_frame_search"},
          Case{NQEditFrameStyle::ComboBox, L"edit_frame_combo"}}) {
        NQEditCtrl& edit = Add(kSingleLine, {}, L"Frame and text");
        edit.SetFrameStyle(style);
        host.RecalcLayout(true);
        const Capture picture = Picture(edit);
        picture.Save(name);
        // The frame alone would leave few dark pixels; the letters bring the count above 20.
        EXPECT_GT(CountDark(picture), 20) << "text was drawn";
        EXPECT_GT(picture.CountColors(), 3);
        // Makes room for the next style in the same rectangle. The entry in the layout list has to
        // go as well, or the host would go on placing a control it no longer has.
        host.RemoveControl(placed.back().first);
        placed.pop_back();
    }
}

TEST_F(EditTest, PicturesAPasswordAndRightToLeftLines) {
    NQEditCtrl& secret = Add(
        kSingleLine, [](NQEditOptions& o) { o.password = true; }, L"secret");
    const Capture bullets = Picture(secret);
    bullets.Save(L"edit_password");
    // The same text in the same rectangle, so a difference between the captures comes from the
    // password option.
    NQEditCtrl& plain = Add(kSingleLine, {}, L"secret");
    EXPECT_NE(Picture(plain), bullets) << "the bullets are not the text";
    host.RemoveControl(placed.back().first);
    placed.pop_back();

    NQEditCtrl& mirrored = Add(
        kMultiLine,
        [](NQEditOptions& o) {
            o.multiLine = true;
            o.rightToLeft = true;
        },
        L"lines that start at the right edge and wrap there too");
    const Capture picture = Picture(mirrored);
    picture.Save(L"edit_right_to_left");
    ASSERT_GE(mirrored.GetLayout().GetLineCount(), 3) << "two lines of text, and one for a caret after them";
    // The second line holds one short word, at the right.
    const NQRect second = mirrored.GetLayout().GetLine(1);
    int32_t darkLeft = 0;
    int32_t darkRight = 0;
    for (int32_t y = second.top; y < second.bottom; ++y) {
        // Splits the line at the middle of the picture and counts dark pixels on either side.
        for (int32_t x = 0; x < picture.width; ++x)
            (x < picture.width / 2 ? darkLeft : darkRight) += IsDark(picture.At(x, y));
    }
    // One dark pixel in the left half would mean that the short word does not start at the right
    // edge.
    EXPECT_EQ(darkLeft, 0);
    EXPECT_GT(darkRight, 0);
}

TEST_F(EditTest, BlinksItsCaretOnlyWhileFocused) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"blink");
    ClickInto(edit);
    // Without a selection the two captures below differ in the caret alone.
    edit.CollapseSelection();
    const Capture shown = Picture(edit);
    ASSERT_FALSE(edit.GetCaretRect().IsEmpty());

    // One call of the timer hides the caret and the next brings it back, so the test need not wait
    // for the blinking.
    edit.OnTimer(NQEditCtrlData::kTimerCaretBlink);
    const Capture hidden = Picture(edit);
    EXPECT_LT(CountDark(hidden), CountDark(shown));
    edit.OnTimer(NQEditCtrlData::kTimerCaretBlink);
    // Compares the full picture: the caret must come back in exactly the same place.
    EXPECT_EQ(Picture(edit), shown);

    Add(kMultiLine).SetFocus();
    PumpMessages();
    // Counts of dark pixels are compared here and not whole pictures, because the frame looks
    // different without the focus too.
    EXPECT_EQ(CountDark(Picture(edit)), CountDark(hidden)) << "no caret without the focus";
}

TEST_F(EditTest, FramesItsStatesApart) {
    NQEditCtrl& edit = Add(kSingleLine, {}, L"state");
    Add(kMultiLine);
    const Capture normal = Picture(edit);
    ClickInto(edit);
    const Capture focused = Picture(edit);
    // Takes the focus away first, so that the last picture shows a disabled control and not one
    // that was also focused.
    placed[1].first->SetFocus();
    ASSERT_TRUE(PumpUntil([&edit] { return !edit.IsEditing(); }));
    edit.Enable(false);
    const Capture disabled = Picture(edit);
    disabled.Save(L"edit_frame_disabled");
    // Three comparisons cover the three pairs; that two pictures both differ from the normal one
    // does not make them differ from each other.
    EXPECT_NE(focused, normal);
    EXPECT_NE(disabled, normal);
    EXPECT_NE(disabled, focused);
}
