// The dialogs: how they end, what they answer, and what they look like.

#include "ui/controls/gallery.h"
#include "ui/controls/popup/ok_cancel_popup_wnd.h"

namespace {

// The usual settings dialog for these tests: OK, Cancel and Apply, two check boxes and a labelled
// number. It counts calls of Apply and keeps the first check box, so that a test can see both from
// outside while the dialog runs.
class SettingsDialog : public NQFixedSizeOkCancelPopupWnd {
public:
    bool HasApplyButton() const override { return true; }
    NQString GetTitle() const override { return L"Visualization Settings"; }
    void OnApply() override { ++applied; }
    void AddControls(CLayoutHelper& layout) override {
        fullScreen = AddCheckbox(L"Start in full screen", NQCheckState::Checked);
        PlaceTop(fullScreen, layout);
        PlaceTop(AddCheckbox(L"Show the track title"), layout);
        auto numberCtrl = std::make_unique<NQNumberCtrl>();
        numberCtrl->SetRange(10, 120);
        numberCtrl->SetValue(60);
        // The control is created as a child while this function still owns it, and handed over
        // afterwards. From then on the returned window pointer is the one to use, since the unique
        // pointer has been moved from.
        numberCtrl->Create(this);
        const NQTypedWndPtr<NQNumberCtrl> rate = AdoptControl(std::move(numberCtrl));
        // The label is tied to the number control, so the control has to exist first. Only the
        // control is placed below; the label gets no place of its own here.
        AddAttachedLabel(rate, L"Frames per second:");
        PlaceTop(rate, layout);
    }

    int applied = 0;
    NQTypedWndPtr<NQCheckbox> fullScreen;
};

// A dialog that only informs: it is done when the user has read it.
class NoticeDialog : public NQOkCancelPopupWnd {
public:
    // Asks for the two optional buttons, each of which only counts its clicks. Neither handler
    // ends the dialog, so a test can press both in one run.
    bool HasHelpButton() const override { return true; }
    bool HasLeftButton() const override { return true; }
    void OnHelp() override { ++helped; }
    void OnLeftButton() override { ++leftClicked; }

    int helped = 0;
    int leftClicked = 0;
};

// Opens the host at once, since every dialog here needs an owner. The owner's state is part of
// what the tests check: disabled while the dialog runs, enabled again afterwards.
class Dialog : public ControlsTest {
protected:
    Dialog() { OpenHost(); }

    // Shows the dialog over the host, and runs `user` once it is up.
    int32_t RunDialog(NQPopupWnd& dialog, std::function<void()> user, const NQSize& size = {}) {
        // Queued first, because ShowModal returns only when the dialog has ended. The step then
        // runs inside the dialog's loop and waits until the dialog is visible and has the focus;
        // keys sent earlier would go elsewhere. The dialog is captured by reference, which holds
        // because it outlives the modal call.
        RunSoon([&dialog, user = std::move(user)] {
            ASSERT_TRUE(PumpUntil([&] { return dialog.IsVisible() && dialog.HasFocus(NQFocusScope::SelfOrInside); }));
            user();
        });
        // The result is whatever ended the dialog, so `user` has to end it in some way, or this
        // call goes on until the time limit.
        return dialog.ShowModal(&host, size);
    }
};

}  // namespace

// Runs the same dialog once for each way out. Keys and clicks act as a user would, while the
// messages are posted, so that the dialog's own loop picks them up after the step has returned.
// The end message carries its result as the first parameter: 7 goes in and 7 comes out, so results
// are not limited to OK and Cancel.
TEST_F(Dialog, EndsWithTheResultOfEachWayOut) {
    struct Case {
        const char* how;
        std::function<void(SettingsDialog&)> act;
        int32_t result;
    };
    for (const auto& [how, act, result] : {
             Case{"Enter", [](SettingsDialog&) { TapKey(VK_RETURN); }, IDOK},
             Case{"Esc", [](SettingsDialog&) { TapKey(VK_ESCAPE); }, IDCANCEL},
             Case{"close box", [](SettingsDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
             Case{"OK", [](SettingsDialog& d) { ClickAt(Middle(*d.GetButton(NQDialogButton::OK))); }, IDOK},
             Case{"Cancel", [](SettingsDialog& d) { ClickAt(Middle(*d.GetButton(NQDialogButton::Cancel))); }, IDCANCEL},
             Case{"end message", [](SettingsDialog& d) { d.PostMessage(NQPopupWnd::kMessageEnd, 7, 0); }, 7},
             Case{"OK message", [](SettingsDialog& d) { d.PostMessage(NQOkCancelPopupWnd::kMessageOK, 0, 0); }, IDOK},
             Case{"Cancel message", [](SettingsDialog& d) { d.PostMessage(NQOkCancelPopupWnd::kMessageCancel, 0, 0); },
                  IDCANCEL},
         }) {
        // A fresh dialog for each case, because the window is gone after the modal call, as the
        // last check confirms.
        SettingsDialog dialog;
        bool ownerWasDisabled = false;
        EXPECT_EQ(RunDialog(dialog,
                            [&] {
                                // Noted before the action, while the dialog is certainly still up;
                                // after the call the owner is enabled again and the moment has
                                // passed.
                                ownerWasDisabled = !host.IsEnabled();
                                act(dialog);
                            }),
                  result)
            << how;
        EXPECT_TRUE(ownerWasDisabled) << how;
        EXPECT_TRUE(host.IsEnabled()) << how;
        EXPECT_FALSE(dialog.IsValid()) << how;
    }
}

TEST_F(Dialog, ApplyLeavesItOpenAndTheButtonsRunRightToLeft) {
    SettingsDialog dialog;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            const NQRect ok = dialog.GetButton(NQDialogButton::OK)->GetWindowRect();
                            const NQRect cancel = dialog.GetButton(NQDialogButton::Cancel)->GetWindowRect();
                            const NQRect apply = dialog.GetButton(NQDialogButton::Apply)->GetWindowRect();
                            // Apply lies left of OK, and OK left of Cancel. The comparisons are
                            // strict, so the buttons may not even touch.
                            EXPECT_LT(apply.right, ok.left);
                            EXPECT_LT(ok.right, cancel.left);
                            ClickAt(Middle(*dialog.GetButton(NQDialogButton::Apply)));
                            // The click has been handled by the time ClickAt returns, so the
                            // counter can be read without pumping. Esc is needed afterwards
                            // because Apply leaves the dialog running.
                            EXPECT_EQ(dialog.applied, 1);
                            EXPECT_TRUE(dialog.IsVisible());
                            TapKey(VK_ESCAPE);
                        }),
              IDCANCEL);
}

// With only one way to finish, the close box counts as agreement and gives IDOK, where the
// settings dialog gives IDCANCEL. The mode and the label are set before the dialog is shown, and
// the buttons are read once it is up.
TEST_F(Dialog, InDoneModeItHasNoCancelAndClosingItMeansDone) {
    NoticeDialog dialog;
    dialog.SetDoneMode(true);
    dialog.OverrideLabel(NQDialogButton::Help, L"Manual");
    EXPECT_EQ(
        RunDialog(dialog,
                  [&] {
                      // A button that the dialog lacks is answered with null, so code that also
                      // handles this mode has to test the pointer before using it.
                      EXPECT_EQ(dialog.GetButton(NQDialogButton::Cancel), nullptr);
                      NQButton& done = *dialog.GetButton(NQDialogButton::OK);
                      NQButton& help = *dialog.GetButton(NQDialogButton::Help);
                      NQButton& left = *dialog.GetButton(NQDialogButton::Left);
                      EXPECT_EQ(done.GetText(), NQString(L"Done"));
                      EXPECT_EQ(help.GetText(), NQString(L"Manual"));
                      // The left button's label was not overridden, so this is its default text.
                      // Help would have had one too, but shows the text set above.
                      EXPECT_EQ(left.GetText(), NQString(L"Left"));
                      EXPECT_LT(done.GetWindowRect().right, help.GetWindowRect().left) << "Help is at the right end";
                      EXPECT_LT(left.GetWindowRect().right, done.GetWindowRect().left) << "Left is at the left end";

                      ClickAt(Middle(help));
                      ClickAt(Middle(left));
                      EXPECT_EQ(dialog.helped, 1);
                      EXPECT_EQ(dialog.leftClicked, 1);
                      EXPECT_TRUE(dialog.IsVisible());
                      dialog.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                  },
                  {Scale(400), Scale(120)}),
        IDOK);
}

TEST_F(Dialog, KeysGoToItsControlsBeforeTheyEndIt) {
    SettingsDialog dialog;
    EXPECT_EQ(RunDialog(dialog,
                        [&] {
                            // A focused check box keeps Enter for itself, and toggles.
                            dialog.fullScreen->SetFocus();
                            // The box starts out checked, so Space clears it and Enter checks it
                            // again. In the first test the same Enter ended the dialog with OK;
                            // here the focused control takes it first.
                            TapKey(VK_SPACE);
                            EXPECT_FALSE(dialog.fullScreen->IsChecked());
                            TapKey(VK_RETURN);
                            EXPECT_TRUE(dialog.fullScreen->IsChecked());
                            EXPECT_TRUE(dialog.IsVisible());
                            TapKey(VK_ESCAPE);
                        }),
              IDCANCEL);
}

TEST_F(Dialog, LooksRightAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        // Set before the dialog is constructed, so that everything in it is measured at this
        // scale.
        tools.SetScaleFactor(scale);
        SettingsDialog dialog;
        RunDialog(dialog, [&] {
            // Lets the pending drawing finish, so that the saved picture shows the complete
            // dialog.
            PumpMessages();
            Capture::OfWindow(dialog.GetHwnd()).Save(scale == 1.0 ? L"dialog_scale_1" : L"dialog_scale_1_5");
            const NQRect separator = dialog.GetButton(NQDialogButton::OK)->GetWindowRect();
            // The rectangle is that of the OK button: its lower edge has to lie above that of the
            // dialog, or the button row would be cut off.
            EXPECT_LT(separator.bottom, dialog.GetWindowRect().bottom);
            TapKey(VK_ESCAPE);
        });
    }
}
