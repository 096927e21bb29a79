#include <gtest/gtest.h>

#include "runtime/app/settings.h"
#include "ui/edit/data/touch_keyboard.h"
#include "ui/edit/edit_data_fixture.h"

namespace {

constexpr wchar_t kOnScreenKeyboardClass[] = L"OSKMainClass";

// Stands for the system's on-screen keyboard, and counts the requests to close it.
class KeyboardWindow {
public:
    KeyboardWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_SYSCOMMAND && wParam == SC_CLOSE) {
                ++s_closeRequests;
                return 0;
            }
            return ::DefWindowProcW(window, message, wParam, lParam);
        };
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kOnScreenKeyboardClass;
        ::RegisterClassW(&windowClass);
        m_window = ::CreateWindowExW(0, kOnScreenKeyboardClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     windowClass.hInstance, nullptr);
        s_closeRequests = 0;
    }
    ~KeyboardWindow() { ::DestroyWindow(m_window); }

    static int CloseRequests() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        return s_closeRequests;
    }

private:
    static inline int s_closeRequests = 0;
    HWND m_window;
};

void SetKeyboardSetting(int32_t value) {
    OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).SetInt(L"On Screen Keyboard", value);
}

}  // namespace

TEST(EditCaret, BlinksAtTheUsersRateWithinLimits) {
    const struct {
        const wchar_t* setting;
        int32_t period;
    } cases[] = {{L"50", 100}, {L"5000", 1000}, {L"-1", 530}, {L"", 530}, {L"400", 400}};
    for (const auto& [setting, period] : cases)
        EXPECT_EQ(NQCaretBlinkPeriodMs(setting), period) << setting;
}

TEST(EditCaret, StandsAtTheAnchorInTheMiddleOfItsLine) {
    auto edit = MakeEditing(L"abc");
    edit->Select(0, 2);
    edit->UpdateCaretRect();
    const int32_t height = edit->GetFontHeight();
    const NQRect line = edit->GetLayout().GetLine(0);
    EXPECT_EQ(edit->GetCaretRect(), NQRect(2 * edit->CharWidth(), line.Center().y - height / 2,
                                           2 * edit->CharWidth() + 1, line.Center().y - height / 2 + height));
    edit->EndEditing();
    EXPECT_TRUE(edit->GetCaretRect().IsEmpty());
}

TEST(EditCaret, KeyboardsRunFromFullPathsOnly) {
    EXPECT_EQ(NQTouchKeyboardPath(L""), L"");
    EXPECT_EQ(NQTouchKeyboardPath(L"C:\\Common"), L"C:\\Common\\microsoft shared\\ink\\tabtip.exe");
    const NQString onScreen = NQOnScreenKeyboardPath();
    EXPECT_TRUE(onScreen.EndsWith(L"\\osk.exe", NQCase::Ignore)) << std::wstring(onScreen.View());
    EXPECT_EQ(onScreen.GetAt(1), L':');
}

TEST(EditCaret, TheOnScreenKeyboardClosesWhenEditingEndsIfTheUserWantsIt) {
    const KeyboardWindow keyboard;
    SetKeyboardSetting(0);
    NQEditCtrlData::ShowTouchKeyboard(false);
    EXPECT_EQ(KeyboardWindow::CloseRequests(), 0);

    SetKeyboardSetting(1);
    NQEditCtrlData::ShowTouchKeyboard(false);
    EXPECT_EQ(KeyboardWindow::CloseRequests(), 1);
    // Starting it closes the one that is open first.
    NQEditCtrlData::ShowTouchKeyboard(true);
    EXPECT_EQ(KeyboardWindow::CloseRequests(), 2);
    SetKeyboardSetting(0);
}
