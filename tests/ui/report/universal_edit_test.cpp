/*
 * Sends real keys to an in-place editor in a host window and checks what it reports to its
 * notification target. Open builds a focused edit field with the text "start" selected, and
 * Recorder stores each reason with its key. Heard takes that record and leaves it empty, so each
 * expectation covers only what came since the one before. The combo box tests create their editors
 * themselves, as Open makes edit fields only.
 */
#include <chrono>

#include "support/toolkit.h"
#include "ui/edit/window/edit_ctrl.h"
#include "ui/report/editing/universal_edit.h"

using namespace std::chrono_literals;

namespace {

using Reason = IUniversalEditNotification::Reason;

// Called while messages are dispatched, here by the loop of the open list. A timer without a
// window repeats until it is killed by its id, so that comes first and Escape is sent once.
void CALLBACK CloseDropDown(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    TapKey(VK_ESCAPE);
}

class Recorder : public IUniversalEditNotification {
public:
    bool Notify(CUniversalEditCtrl&, Reason reason, uint32_t key) override {
        heard.emplace_back(reason, key);
        return true;
    }

    std::vector<std::pair<Reason, uint32_t>> heard;
};

// The members are destroyed in reverse order: the editor goes first, while its notification target
// and its parent window still exist.
class UniversalEdit : public ToolkitTest {
protected:
    UniversalEdit() { host.Open(); }

    void Open(uint32_t flags) {
        // A second call within a test destroys the previous editor here, before the new window is
        // created.
        editor = std::make_unique<CUniversalEditCtrl>();
        ASSERT_TRUE(editor->CreateEdit(&host, flags));
        editor->SetValue(L"start");
        // Attached after the starting value is set, so the record begins with what follows.
        editor->SetNotificationTarget(&recorder);
        editor->MoveWindow({10, 10, 210, 40});
        editor->SetVisible(true);
        editor->SetFocus();
        // Keys go to the focused window, so no test may type before the focus has arrived.
        ASSERT_TRUE(PumpUntil([&] { return editor->GetEditor()->HasFocus(); }));
    }
    [[nodiscard]] std::vector<std::pair<Reason, uint32_t>> Heard() { return std::exchange(recorder.heard, {}); }

    TestHostWnd host;
    Recorder recorder;
    std::unique_ptr<CUniversalEditCtrl> editor;
};

}  // namespace

TEST_F(UniversalEdit, EnterAndEscapeEndTheEditAndCtrlEnterMovesIt) {
    Open(0);
    EXPECT_TRUE(Heard().empty());  // Setting the value is no change.
    // Ctrl+Enter is passed on with its key. Enter and Escape alone report EndedByKey with 0
    // instead, and only GetEndReason tells them apart. Nothing closes the editor on these reports,
    // so one serves all three steps.
    TapKeys({VK_CONTROL, VK_RETURN});
    EXPECT_EQ(Heard(), (std::vector<std::pair<Reason, uint32_t>>{{Reason::Navigate, VK_RETURN}}));
    EXPECT_EQ(editor->GetEndReason(), NQEditEndReason::Enter);
    TapKey(VK_ESCAPE);
    EXPECT_EQ(Heard(), (std::vector<std::pair<Reason, uint32_t>>{{Reason::EndedByKey, 0}}));
    EXPECT_EQ(editor->GetEndReason(), NQEditEndReason::Escape);
    TapKey(VK_RETURN);
    EXPECT_EQ(Heard(), (std::vector<std::pair<Reason, uint32_t>>{{Reason::EndedByKey, 0}}));
    EXPECT_EQ(editor->GetEndReason(), NQEditEndReason::Enter);
}

TEST_F(UniversalEdit, OnlyASingleLineSendsItsArrowsAndPageKeysOn) {
    struct Case {
        uint32_t flags;
        std::initializer_list<int> keys;
        bool routed;
    };
    // Home alone moves the caret within a single line, so it stays there, while Ctrl+Home is sent
    // on. A multi-line field needs the arrows and page keys itself and gives up Tab.
    const Case cases[] = {
        {0, {VK_DOWN}, true},
        {0, {VK_NEXT}, true},
        {0, {VK_CONTROL, VK_HOME}, true},
        {0, {VK_HOME}, false},
        {kInPlaceMultiLine, {VK_DOWN}, false},
        {kInPlaceMultiLine, {VK_NEXT}, false},
        {kInPlaceMultiLine, {VK_CONTROL, VK_END}, false},
        {kInPlaceMultiLine, {VK_TAB}, true},
    };
    for (const auto& [flags, keys, routed] : cases) {
        Open(flags);
        TapKeys(keys);
        const auto heard = Heard();
        // Only the first notification decides. An empty record counts as not routed, and is tested
        // first because front() needs an element.
        EXPECT_EQ(!heard.empty() && heard.front().first == Reason::Navigate, routed) << flags << " " << *keys.begin();
    }
}

TEST_F(UniversalEdit, TypingIsAChangeAndTheValueComesBackAsText) {
    Open(0);
    TypeText(L"new");
    // Must stop the test on failure, as front() on an empty vector is undefined.
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.front().first, Reason::ValueChanged);
    EXPECT_EQ(editor->GetValue(), NQString(L"new"));  // The value was selected, so typing replaced it.
    EXPECT_EQ(editor->GetValues().GetCount(), 1);
    editor->SetValue({});
    EXPECT_EQ(editor->GetValue(), NQString());
}

TEST_F(UniversalEdit, LosingTheFocusToAnotherWindowIsReported) {
    Open(0);
    const auto heardFocusLeft = [&] {
        return std::ranges::count(recorder.heard, std::pair{Reason::FocusLeft, uint32_t{0}}) > 0;
    };
    TestHostWnd other;
    // Opening a second window takes the focus away, with no call on the editor.
    other.Open({600, 100, 700, 200});
    ASSERT_TRUE(PumpUntil(heardFocusLeft));
    recorder.heard.clear();
    editor->SetFocus();  // Moving the focus to itself is no loss.
    ASSERT_TRUE(PumpUntil([&] { return editor->GetEditor()->HasFocus(); }));
    // That something does not happen can only be seen by waiting, so a late report gets 50 ms to
    // arrive.
    PumpFor(50ms);
    EXPECT_FALSE(heardFocusLeft());
}

TEST_F(UniversalEdit, AComboBoxTakesItsValuesAmongItsChoices) {
    NQStringArray choices;
    for (const wchar_t* choice : {L"a", L"b", L"c"})
        choices.Add(choice);
    for (const NQComboStyle style : {NQComboStyle::Editable, NQComboStyle::PickOnly}) {
        CUniversalEditCtrl editor;
        ASSERT_TRUE(editor.CreateComboBox(&host, style));
        // Fills the list without picking anything, so the values start out empty. Setting a and c
        // afterwards leaves b unpicked, and the text joins the two as "a;c".
        editor.SetValue({}, &choices);
        EXPECT_TRUE(editor.GetValues().IsEmpty());
        NQStringArray values;
        values.Add(L"a");
        values.Add(L"c");
        editor.SetValues(values);
        EXPECT_EQ(editor.GetValue(), NQString(L"a;c"));
        EXPECT_EQ(editor.GetKind(), style == NQComboStyle::PickOnly ? CUniversalEditCtrl::Kind::PickOnlyCombo
                                                                    : CUniversalEditCtrl::Kind::EditableCombo);
    }
}

TEST_F(UniversalEdit, APickOnlyComboBoxKeepsItsArrows) {
    editor = std::make_unique<CUniversalEditCtrl>();
    ASSERT_TRUE(editor->CreateComboBox(&host, NQComboStyle::PickOnly));
    editor->SetNotificationTarget(&recorder);
    editor->MoveWindow({10, 10, 210, 40});
    editor->SetVisible(true);
    editor->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return editor->GetEditor()->HasFocus(); }));
    ::SetTimer(nullptr, 0, 100, CloseDropDown);  // Down opens it, and its loop runs until then.
    // Returns only when the list has closed, so the timer that closes it has to be running
    // already.
    TapKey(VK_DOWN);
    // Other reasons may be heard here. Taking the record also clears it, so the check below sees
    // Page Down alone.
    for (const auto& [reason, key] : Heard())
        EXPECT_NE(reason, Reason::Navigate);
    TapKey(VK_NEXT);
    EXPECT_EQ(Heard(), (std::vector<std::pair<Reason, uint32_t>>{{Reason::Navigate, VK_NEXT}}));
}
