/*
 * Runs message boxes, file dialogs and wait messages of the user interface, first with the
 * system's real dialogs and then with a script that answers in their place. A real dialog blocks
 * the thread that opens it, so a second thread has to press its button. Wait messages run on the
 * test's own thread and appear only while it pumps messages.
 */
#include <gtest/gtest-spi.h>

#include <thread>

#include "host/tools/started_tools.h"
#include "nq/user_interface.h"
#include "support/capture.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/scripted_tools.h"
#include "support/watchdog.h"

namespace {

// Presses a button of the system's next dialog.
std::jthread PressInDialog(int32_t button) {
    // The jthread joins when the caller's variable goes out of scope, so it must be held in a
    // variable; a dropped result would wait here before the dialog is opened.
    return std::jthread([=] {
        HWND dialog = nullptr;
        // The search is repeated until a dialog is visible, and the assignment inside the
        // condition leaves its handle for the post below.
        EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(dialog = ::FindWindowW(L"#32770", nullptr)); }));
        ::PostMessageW(dialog, WM_COMMAND, button, 0);
    });
}

HWND ShownWaitMessage() {
    const HWND window = ::FindWindowW(L"Talvex Wait Message Class", nullptr);
    return ::IsWindowVisible(window) ? window : nullptr;
}

class Boxes : public testing::Test {
protected:
    int32_t AskYesOrNo() {
        // The record holds the bare pointer, so this string has to live until the box has been
        // shown.
        const UniqueBstr text = UniqueBstr::Copy(L"Save?");
        NQMessageBoxRecord record{};
        record.text = text.Get();
        m_ui.PrepareMessageBox(&record, MB_YESNO, IDYES, IDNO);
        m_ui.ShowMessageBox(&record);
        // Takes over the strings the calls wrote into the record. They are freed after the return
        // value is worked out, so resultText can still be read there.
        const UniqueBstr written[] = {UniqueBstr(record.resultText), UniqueBstr(record.defaultButton),
                                      UniqueBstr(record.cancelButton)};
        return m_ui.ResultFromText(record.resultText);
    }

    StartedTools m_tools;
    INQUserInterface& m_ui = *m_tools->GetUserInterface(NQCreate::IfMissing);
};

TEST_F(Boxes, ARealBoxAnswersTheButtonThatWasPressed) {
    const SystemDialogsExpected expected;
    for (const int32_t button : {IDYES, IDNO}) {
        const std::jthread user = PressInDialog(button);
        EXPECT_EQ(AskYesOrNo(), button);
    }
}

TEST_F(Boxes, ARealFileDialogAddsTheExtensionOrAnswersNothing) {
    const SystemDialogsExpected expected;
    const TemporaryFolder folder;
    constexpr wchar_t kFilter[] = L"Scripts (*.wzv)|*.wzv|";
    {
        // The inner block joins this thread before the next one starts, so that each presses the
        // button of its own dialog.
        const std::jthread user = PressInDialog(IDOK);
        EXPECT_EQ(Take(m_ui.ShowSaveFileDialog(nullptr, (folder / "New").c_str(), kFilter)), folder / "New.wzv");
    }
    const std::jthread user = PressInDialog(IDCANCEL);
    EXPECT_EQ(Take(m_ui.ShowOpenFileDialog(nullptr, kFilter)), L"");
}

TEST_F(Boxes, AScriptAnswersInTheUsersPlaceAndFailsOnASurprise) {
    ScriptedTools script;
    script.QueueBoxAnswer(IDYES);
    script.QueueFileAnswer(L"C:\\b.wzv");
    EXPECT_EQ(AskYesOrNo(), IDYES);
    EXPECT_EQ(Take(m_ui.ShowSaveFileDialog(nullptr, L"C:\\a.wzv", L"All|*.*|")), L"C:\\b.wzv");
    EXPECT_EQ(script.Boxes().at(0).text, L"Save?");
    EXPECT_EQ(script.FileDialogs().at(0).proposedPath, L"C:\\a.wzv");

    // The one queued answer was used up above, so this box comes as a surprise. The failure must
    // contain the text of the box.
    EXPECT_NONFATAL_FAILURE(AskYesOrNo(), "Save?");
    EXPECT_NONFATAL_FAILURE(Take(m_ui.ShowOpenFileDialog(nullptr, L"")), "Unexpected");
}

TEST_F(Boxes, AWaitMessageAppearsAfterItsDelayAndIsCancelledOnce) {
    struct Callback final : INQWaitMessageCallback {
        void OnCancel() override { ++count; }
        int32_t count = 0;
    } callback;
    ScriptedTools script;

    // Ten minutes, so the message is not due during the test.
    const NQOwned<INQWaitMessage> late{m_ui.ShowWaitMessage(L"Late", 600'000)};
    PumpMessages();
    EXPECT_FALSE(ShownWaitMessage());
    // The waiting message was given no callback, and nothing counts as cancelled. The last part of
    // the test shows the contrast: with a callback, a message can be cancelled before its delay
    // has passed.
    EXPECT_FALSE(script.CancelWaitMessages());

    NQOwned<INQWaitMessage> message{m_ui.ShowWaitMessage(L"", 10, &callback)};
    message->SetText(L"Adding required components...");
    ASSERT_TRUE(PumpUntil(ShownWaitMessage));
    // A window can be visible before it is painted, so the colours are looked for again while
    // messages are pumped.
    EXPECT_TRUE(PumpUntil([] { return Capture::OfClientArea(ShownWaitMessage()).CountColors() > 4; }));
    Capture::OfWindow(ShownWaitMessage()).Save(L"wait_message");

    ::SendMessageW(::FindWindowExW(ShownWaitMessage(), nullptr, L"BUTTON", nullptr), BM_CLICK, 0, 0);
    EXPECT_EQ(callback.count, 1);
    EXPECT_FALSE(script.CancelWaitMessages());

    // The same callback goes on counting, from 1 to 2.
    message.reset(m_ui.ShowWaitMessage(L"", 600'000, &callback));
    EXPECT_TRUE(script.CancelWaitMessages());
    EXPECT_EQ(callback.count, 2);
    EXPECT_FALSE(ShownWaitMessage());
}

}  // namespace
