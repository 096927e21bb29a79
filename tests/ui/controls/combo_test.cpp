// The combo box: its values, its drop-down and the order of what it tells its parent.

#include "ui/controls/combo/combo_box.h"
#include "ui/controls/combo/combo_box_list.h"
#include "ui/controls/combo/combo_box_list_controller.h"
#include "ui/controls/controls_fixture.h"
#include "ui/core/native/window_utilities.h"

namespace {

// Builds the toolkit's own array from literals, in the order given, so an index in a test is the
// position in this list: with Aurora, Nebula, Xylophone, index 1 is Nebula.
NQStringArray Strings(std::initializer_list<const wchar_t*> texts) {
    NQStringArray array;
    for (const wchar_t* text : texts)
        array.Add(text);
    return array;
}

// Asks the controller, not the text field, so a test sees how the text was split. The values are
// copied into standard strings, which compare directly with the expected lists.
std::vector<std::wstring> Values(const NQComboBox& combo) {
    std::vector<std::wstring> values;
    for (const NQString& value : combo.GetController()->GetSelectedValues())
        values.emplace_back(value.View());
    return values;
}

// Finding the window is not enough, because FindWindowW also returns hidden ones; only a visible
// menu counts as an open list. The lookup covers top-level windows, so it works without a handle
// from the combo box.
bool IsDropDownShown() {
    const HWND menu = ::FindWindowW(L"Talvex Menu Class", nullptr);
    return menu && ::IsWindowVisible(menu);
}

// Holds one combo box of each style with the same three presets, both reporting to one log. The
// log keeps codes only, not who fired them, so a test that compares it exactly should act on one
// box at a time. The host stays closed until a test calls OpenHost, which leaves room for settings
// that must come first.
class Combo : public ControlsTest {
protected:
    Combo() {
        pickOnly = host.AddComboBox(NQComboStyle::PickOnly);
        editable = host.AddComboBox(NQComboStyle::Editable);
        const NQStringArray presets = Strings({L"Aurora", L"Nebula", L"Xylophone"});
        for (NQComboBox* combo : {pickOnly.Get(), editable.Get()}) {
            combo->GetController()->SetValues(nullptr, &presets);
            log.Listen(*combo, {NQComboBox::kDropDownOpening, NQComboBox::kValueChanged, NQComboBox::kDropDownClosed,
                                NQComboBox::kPicked, NQComboBox::kTextChanged});
        }
        // Needed for the test in which Tab leaves the list and the focus has to arrive at the
        // editable box, which was added second.
        host.SetTabNavigation(true);
        // Set here because OpenHost waits for the first layout. The scaled margins are worked out
        // when the layout runs, so they follow the scale that OpenHost sets.
        host.layout = [this](CLayoutHelper& helper) {
            helper.remaining = helper.remaining.Deflated(Scale(12), Scale(12));
            host.PlaceTop(pickOnly, helper);
            host.PlaceTop(editable, helper);
        };
    }

    NQTypedWndPtr<NQComboBox> pickOnly;
    NQTypedWndPtr<NQComboBox> editable;
    CallbackLog log;
};

}  // namespace

// Semicolons separate values. Empty parts at the start or in the middle count, but one after a
// final semicolon does not: "a;;b" gives three values and "a;" only one. Empty text gives no value
// at all, not one empty value.
TEST_F(Combo, SplitsItsTextIntoValues) {
    OpenHost();
    for (const auto& [text, expected] : std::initializer_list<std::pair<const wchar_t*, std::vector<std::wstring>>>{
             {L"", {}},
             {L"Aurora", {L"Aurora"}},
             {L"a;;b", {L"a", L"", L"b"}},
             {L"a;", {L"a"}},
             {L";a", {L"", L"a"}},
         }) {
        pickOnly->SetValue(text);
        EXPECT_EQ(Values(*pickOnly), expected) << text;
    }
    // Nebula is second among the presets, hence index 1, although Aurora is also among the values.
    pickOnly->SetValue(L"Nebula;Aurora");
    EXPECT_EQ(pickOnly->GetText(), NQString(L"Nebula;Aurora"));
    EXPECT_EQ(pickOnly->GetSelectedIndex(), 1) << "the first value counts";
    // Index -1 clears the choice. The call still answers false, so its result does not tell
    // whether anything was cleared.
    EXPECT_FALSE(pickOnly->SetSelectedIndex(-1));
    EXPECT_EQ(Values(*pickOnly), std::vector<std::wstring>{});
}

// Nothing is chosen at first, so the first notch down lands on index 0. The steps stop at both
// ends and do not wrap: a fourth notch down stays at 2, and a third one up stays at 0.
TEST_F(Combo, TheWheelStepsThroughThePickOnlyChoices) {
    OpenHost();
    MoveMouseTo(Middle(*pickOnly));
    for (const auto& [notches, index] :
         std::initializer_list<std::pair<int, int32_t>>{{-1, 0}, {-1, 1}, {-1, 2}, {-1, 2}, {1, 1}, {1, 0}, {1, 0}}) {
        TurnWheel(notches);
        EXPECT_EQ(pickOnly->GetSelectedIndex(), index);
    }
    EXPECT_FALSE(IsDropDownShown());
}

TEST_F(Combo, ALetterOpensThePickOnlyListThere) {
    OpenHost();
    pickOnly->SetFocus();
    // Has to be queued before the key is sent: the key opens the list, whose own loop runs until
    // the list closes, so a statement after TapKey would come too late to press Enter.
    RunWhen(IsDropDownShown, [] { TapKey(VK_RETURN); });
    TapKey('X');
    EXPECT_EQ(Values(*pickOnly), std::vector<std::wstring>{L"Xylophone"});
    // The text and the value change while the list is still open; the closing is reported after
    // them, and the pick comes last. A parent that waits for the pick therefore finds the new
    // value in place.
    EXPECT_EQ(log.Take(),
              (std::vector<uint32_t>{NQComboBox::kDropDownOpening, NQComboBox::kTextChanged, NQComboBox::kValueChanged,
                                     NQComboBox::kDropDownClosed, NQComboBox::kPicked}));
}

TEST_F(Combo, EscKeepsTheValueAndTabPicksWithoutPicked) {
    OpenHost();
    pickOnly->SetValue(L"Aurora");
    // Drops whatever setting the value fired, so that the exact comparison below covers only what
    // the list causes.
    std::ignore = log.Take();
    pickOnly->SetFocus();

    RunWhen(IsDropDownShown, [] {
        TapKey(VK_DOWN);
        TapKey(VK_ESCAPE);
    });
    TapKey(VK_DOWN);
    EXPECT_EQ(Values(*pickOnly), std::vector<std::wstring>{L"Aurora"});
    // Esc undoes the move to the next row, and no change is reported. The pick is reported even
    // so, which means that this code alone does not prove that the value is a new one.
    EXPECT_EQ(log.Take(),
              (std::vector<uint32_t>{NQComboBox::kDropDownOpening, NQComboBox::kDropDownClosed, NQComboBox::kPicked}));

    RunWhen(IsDropDownShown, [] {
        TapKey(VK_DOWN);
        // Left to the drop-down's own loop, as a user's key is: TapKey would go on to dispatch the Tab that the
        // list passes on before the loop has given the focus back.
        NQSendKeyPress(VK_TAB);
    });
    TapKey(VK_DOWN);
    EXPECT_EQ(Values(*pickOnly), std::vector<std::wstring>{L"Nebula"});
    // Only the two codes that matter for Tab are checked here, not the whole sequence. Without a
    // reported pick, a parent has to learn of the new value in another way.
    const std::vector<uint32_t> codes = log.Take();
    EXPECT_THAT(codes, testing::Contains(NQComboBox::kDropDownClosed));
    EXPECT_THAT(codes, testing::Not(testing::Contains(NQComboBox::kPicked)));
    EXPECT_TRUE(PumpUntil([&] { return editable->HasFocus(); })) << "Tab goes on to the next control";
}

TEST_F(Combo, AMultipleChoiceListChecksItsValuesAndListsThemFirst) {
    // The cast is unchecked and relies on the pick-only style using the list controller. The mode
    // is set before the host opens.
    static_cast<NQComboBoxListController*>(pickOnly->GetController())->SetMultipleChoice(true);
    OpenHost();
    pickOnly->SetValue(L"Xylophone");
    pickOnly->SetFocus();
    RunWhen(IsDropDownShown, [] {
        TapKey(VK_HOME);   // Xylophone, checked.
        TapKey(VK_DOWN);   // Aurora.
        TapKey(VK_RIGHT);  // Checks it.
        TapKey(VK_RETURN);
    });
    TapKey(VK_DOWN);
    // The values come in the order in which they were checked, not in preset order: Xylophone was
    // there first, so Aurora follows it. The text joins them in the same order.
    EXPECT_EQ(Values(*pickOnly), (std::vector<std::wstring>{L"Xylophone", L"Aurora"}));
    EXPECT_EQ(pickOnly->GetText(), NQString(L"Xylophone;Aurora"));

    RunWhen(IsDropDownShown, [] {
        TapKey(VK_HOME);
        TapKey(VK_RIGHT);  // Unchecks Xylophone, which Esc then brings back.
        TapKey(VK_ESCAPE);
    });
    TapKey(VK_DOWN);
    EXPECT_EQ(Values(*pickOnly), (std::vector<std::wstring>{L"Xylophone", L"Aurora"}));
}

TEST_F(Combo, AClickOnARowChoosesItAndTheNextClickWaits) {
    OpenHost();
    // For half a second after the list last closed, or the box was made, a click does not open it.
    const auto made = std::chrono::steady_clock::now();
    ClickAt(Middle(*pickOnly));
    EXPECT_FALSE(IsDropDownShown());
    // Waits 600 ms, a little more than the half second during which clicks are ignored. The clock
    // starts after the box was made, so the real pause is slightly longer still.
    ASSERT_TRUE(PumpUntil([&] { return std::chrono::steady_clock::now() - made > std::chrono::milliseconds(600); }));

    RunWhen(IsDropDownShown, [&] {
        const HWND menu = ::FindWindowW(L"Talvex Menu Class", nullptr);
        RECT rect{};
        ::GetWindowRect(menu, &rect);
        // Lets the list finish drawing before the picture is taken. The margins around it, widest
        // at the top, bring part of the box above into view.
        PumpMessages();
        Capture::OfScreen({rect.left - 20, rect.top - 40, rect.right + 20, rect.bottom + 10}).Save(L"combo_open");
        // The second of three rows.
        ClickAt({(rect.left + rect.right) / 2, rect.top + (rect.bottom - rect.top) / 2});
    });
    // Returns only when the list has closed, so the value can be read at once. The queued step
    // makes the second click from inside the list's loop.
    ClickAt(Middle(*pickOnly));
    EXPECT_EQ(Values(*pickOnly), std::vector<std::wstring>{L"Nebula"});
    EXPECT_FALSE(IsDropDownShown());
}

TEST_F(Combo, TypingSetsTheValueAndDownOpensTheEditableList) {
    OpenHost();
    editable->SetFocus();
    TypeText(L"Comet;Dust");
    EXPECT_EQ(Values(*editable), (std::vector<std::wstring>{L"Comet", L"Dust"}));
    EXPECT_EQ(editable->GetText(), NQString(L"Comet;Dust"));
    // At least one, because the number of reports depends on how the typed characters are grouped.
    EXPECT_GE(log.Count(NQComboBox::kTextChanged), 1);

    std::ignore = log.Take();
    // Neither typed value is among the presets, so the first Down inside the list lands on Aurora.
    // Enter then replaces both typed values with it.
    RunWhen(IsDropDownShown, [] {
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    TapKey(VK_DOWN);
    EXPECT_EQ(Values(*editable), std::vector<std::wstring>{L"Aurora"});
    const std::vector<uint32_t> codes = log.Take();
    EXPECT_THAT(codes, testing::Contains(NQComboBox::kValueChanged));
    // Unlike the pick-only box, the editable one reports no pick after Enter; the changed value is
    // the signal to use.
    EXPECT_THAT(codes, testing::Not(testing::Contains(NQComboBox::kPicked)));
}

TEST_F(Combo, EndsQuietlyWhenItsWindowGoesWhileTheListIsOpen) {
    OpenHost();
    // Destroys the host from within the loop that ShowDropDown is still running, so that call has
    // to unwind without its window and answer false.
    RunWhen(IsDropDownShown, [&] { host.Destroy(); });
    EXPECT_FALSE(pickOnly->ShowDropDown(true));
    EXPECT_FALSE(IsDropDownShown());
}

TEST_F(Combo, LooksRightAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        // Each scale gets a window of its own, because the scale has to be set before the window
        // opens. The shared host stays closed in this test.
        TestHostWnd window;
        const NQTypedWndPtr<NQComboBox> shown = window.AddComboBox(NQComboStyle::PickOnly);
        const NQTypedWndPtr<NQComboBox> typed = window.AddComboBox(NQComboStyle::Editable);
        const NQStringArray presets = Strings({L"Aurora", L"Nebula", L"Xylophone"});
        shown->GetController()->SetValues(nullptr, &presets);
        shown->SetSelectedIndex(1);
        typed->SetValue(L"Comet");
        window.layout = [&](CLayoutHelper& helper) {
            helper.remaining = helper.remaining.Deflated(Scale(12), Scale(12));
            window.PlaceTop(shown, helper);
            window.PlaceTop(typed, helper);
        };
        tools.SetScaleFactor(scale);
        // The size grows with the scale so that the same content fits: 260 by 200 becomes 390 by
        // 300 at 1.5.
        window.Open({100, 100, 100 + static_cast<int32_t>(260 * scale), 100 + static_cast<int32_t>(200 * scale)});
        ASSERT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));
        RunWhen(IsDropDownShown, [&] {
            PumpMessages();
            // Takes the picture from the screen, because the list is a top-level window of its own
            // and would be absent from a picture of the host alone.
            Capture::OfScreen(window.GetWindowRect()).Save(scale == 1.0 ? L"combo_scale_1" : L"combo_scale_1_5");
            TapKey(VK_ESCAPE);
        });
        shown->ShowDropDown(true);
        EXPECT_EQ(shown->GetSelectedIndex(), 1);
    }
}

TEST_F(Combo, AnswersFalseWhenItIsDeletedWhileTheListIsOpen) {
    OpenHost();
    // The plain pointer serves only to start the calls. Once the control is removed it dangles,
    // while the window pointer in the fixture turns null, which is what the test checks
    // afterwards.
    NQComboBox* combo = pickOnly.Get();
    RunWhen(IsDropDownShown, [&] { host.RemoveControl(combo); });
    EXPECT_FALSE(combo->ShowDropDown(true));
    EXPECT_FALSE(pickOnly);
    // The list may outlive the call by a few messages, so its end is waited for instead of checked
    // at once.
    EXPECT_TRUE(PumpUntil([] { return !IsDropDownShown(); }));
    // Shows that the host still takes input after the deletion.
    ClickAt(Middle(*editable));
}
