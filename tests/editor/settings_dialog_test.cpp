/*
 * Shows the options dialog over the editor and checks what it reads from the settings, what OK
 * stores and what Cancel leaves alone. Open() creates the dialog without a modal loop, so a test
 * can use its controls directly. The tests that run kCommandOptions get the real loop, and since
 * that call returns only after the dialog has ended, they act from a timer started beforehand. The
 * cycle time is stored in milliseconds but shown in whole seconds.
 */
#include "editor/settings_dialog.h"

#include "editor/editor_fixture.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/basic/number_ctrl.h"
#include "ui/controls/combo/combo_box.h"

namespace {

class SettingsDialog : public EditorTest {
protected:
    // The dialog as Options shows it, but without its modal loop.
    std::unique_ptr<CVisSettingsDlg> Open() {
        auto dialog = std::make_unique<CVisSettingsDlg>(*m_host);
        EXPECT_TRUE(dialog->Create(&Editor()));
        // Buttons take clicks once they have been painted, and the dialog comes to the front and finds its height after
        // it shows.
        NQRect last;
        // std::exchange stores the button's present place and returns the one from the look
        // before, so the dialog counts as settled when two looks in a row agree. It must also be
        // in front and painted, or a click could miss.
        EXPECT_TRUE(PumpUntil([&] {
            const NQRect now = dialog->GetButton(NQDialogButton::OK)->GetWindowRect();
            return std::exchange(last, now) == now && ::GetForegroundWindow() == dialog->GetHwnd() &&
                   Capture::OfWindow(dialog->GetHwnd()).CountColors() > 10;
        }));
        return dialog;
    }
};

TEST_F(SettingsDialog, ShowsTheHostsSettingsAndStoresThemOnOK) {
    // The dialog shows whole seconds, so 12'500 becomes 12, and OK stores 12'000 although nobody
    // touched the control.
    Settings().SetInt(L"Script Cycle MS", 12'500);
    Settings().SetInt(L"Draw Method", 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    std::unique_ptr<CVisSettingsDlg> dialog = Open();
    EXPECT_EQ(dialog->GetText(), L"Visualization Settings");
    EXPECT_EQ(dialog->GetDrawMethodBox()->GetValueText(), L"Standard");
    EXPECT_EQ(dialog->GetCycleTimeControl()->GetValue(), 12);
    EXPECT_EQ(dialog->GetCycleTimeControl()->GetValueLabel()->GetText(), L"12 sec");
    EXPECT_FALSE(dialog->GetShowFpsBox()->IsChecked());

    dialog->GetDrawMethodBox()->SetSelectedIndex(1);
    dialog->GetShowFpsBox()->SetChecked(true);
    ASSERT_TRUE(ClickWhenReady(dialog->GetHwnd(),
                               [&] { return dialog->GetButton(NQDialogButton::OK)->GetWindowRect().Center(); }));
    EXPECT_TRUE(PumpUntil([&] { return !dialog->IsValid(); }));
    // Index 1 of the box is stored as 1, and the host takes it up without a restart.
    EXPECT_EQ(Settings().GetInt(L"Draw Method", -2), 1);
    EXPECT_EQ(Settings().GetInt(L"Script Cycle MS"), 12'000);
    EXPECT_EQ(Settings().GetInt(L"Show FPS"), 1);
    EXPECT_EQ(m_host->GetDrawMethod(), DrawMethod::DirectDraw);
}

TEST_F(SettingsDialog, CancelWritesNothingAndAnUnknownMethodIsNoChoice) {
    // Neither value fits the dialog: 7 is no known method and leaves the box without a selection,
    // and 90 seconds are shown as the upper limit of 60.
    Settings().SetInt(L"Draw Method", 7);
    Settings().SetInt(L"Script Cycle MS", 90'000);
    ASSERT_NO_FATAL_FAILURE(Start());
    std::unique_ptr<CVisSettingsDlg> dialog = Open();
    EXPECT_EQ(dialog->GetDrawMethodBox()->GetSelectedIndex(), -1);
    EXPECT_EQ(dialog->GetCycleTimeControl()->GetValue(), 60);
    dialog->GetShowFpsBox()->SetChecked(true);
    ASSERT_TRUE(ClickWhenReady(dialog->GetHwnd(),
                               [&] { return dialog->GetButton(NQDialogButton::Cancel)->GetWindowRect().Center(); }));
    EXPECT_TRUE(PumpUntil([&] { return !dialog->IsValid(); }));
    // The default of -2 comes back only if nothing is stored, which tells a missing value from a
    // stored 0.
    EXPECT_EQ(Settings().GetInt(L"Show FPS", -2), -2);

    dialog = Open();
    // OK stores what the dialog shows and not what it read: no selection becomes -1 in place of 7,
    // and 60 seconds become 60'000 in place of 90'000.
    dialog->OnOK();
    EXPECT_EQ(Settings().GetInt(L"Draw Method"), -1);
    EXPECT_EQ(Settings().GetInt(L"Script Cycle MS"), 60'000);
}

TEST_F(SettingsDialog, TheCycleTimeStaysWithinFiveAndSixtySeconds) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::unique_ptr<CVisSettingsDlg> dialog = Open();
    NQNumberCtrl& cycle = *dialog->GetCycleTimeControl();
    // The range spans 55 seconds, so 70 steps reach either end from any start, and the steps left
    // over must change nothing.
    constexpr int kMoreStepsThanTheRange = 70;
    for (int i = 0; i < kMoreStepsThanTheRange; ++i)
        cycle.StepUp();
    EXPECT_EQ(cycle.GetValue(), 60);
    for (int i = 0; i < kMoreStepsThanTheRange; ++i)
        cycle.StepDown();
    EXPECT_EQ(cycle.GetValue(), 5);
}

TEST_F(SettingsDialog, OptionsRunsItModallyOverTheEditor) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Ticks "Show FPS" and presses OK from inside the modal loop, once the dialog shows.
    static HWND dialogWindow = nullptr;
    static bool disabledEditor = false;
    static HWND editor = Editor().GetHwnd();
    // A TIMERPROC is a plain function pointer, so the lambda can capture nothing and passes its
    // findings through static variables.
    const TIMERPROC pressOK = [](HWND, UINT, UINT_PTR timer, DWORD) {
        dialogWindow = FindSettingsDialog();
        // The cast gives null until the dialog is there, and the timer then tries again at its
        // next tick.
        auto* dialog = dynamic_cast<CVisSettingsDlg*>(NQWndPtr(dialogWindow).Get());
        if (dialog && ::IsWindowVisible(dialogWindow)) {
            ::KillTimer(nullptr, timer);
            // This can be seen only from inside the loop, because the editor is enabled again by
            // the time the command returns.
            disabledEditor = !::IsWindowEnabled(editor);
            dialog->GetShowFpsBox()->SetChecked(true);
            // Posted and not sent, so the callback returns to the modal loop before the dialog
            // closes.
            dialog->PostMessage(NQOkCancelPopupWnd::kMessageOK);
        }
    };
    ::SetTimer(nullptr, 0, kPollMs, pressOK);
    Editor().ExecuteCommand(kCommandOptions);
    EXPECT_FALSE(::IsWindow(dialogWindow));
    EXPECT_TRUE(disabledEditor);
    EXPECT_EQ(Settings().GetInt(L"Show FPS"), 1);
    EXPECT_TRUE(Editor().IsEnabled());
}

// A quitting thread cuts the modal loop short, and the dialog must not outlive it on the stack.
TEST_F(SettingsDialog, OptionsEndsTheDialogWhenTheThreadQuits) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const TIMERPROC quit = [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (::IsWindowVisible(FindSettingsDialog())) {
            ::KillTimer(nullptr, timer);
            ::PostQuitMessage(0);
        }
    };
    ::SetTimer(nullptr, 0, kPollMs, quit);
    // The timer posts the quit message inside the dialog's loop. The command must still return
    // with the dialog gone and the editor enabled.
    Editor().ExecuteCommand(kCommandOptions);
    EXPECT_FALSE(FindSettingsDialog());
    EXPECT_TRUE(Editor().IsEnabled());
    // Being cut short is not an OK, so the setting is still missing and the default comes back.
    EXPECT_EQ(Settings().GetInt(L"Show FPS", -2), -2);
}

TEST_F(SettingsDialog, LooksFinished) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::unique_ptr<CVisSettingsDlg> dialog = Open();
    ASSERT_TRUE(PumpUntil([&] { return Capture::OfWindow(dialog->GetHwnd()).CountColors() > 10; }));
    Capture::OfWindow(dialog->GetHwnd()).Save(L"settings_dialog");
}

}  // namespace
