#include "core/convert/numbers.h"
#include "runtime/app/settings.h"
#include "runtime/file/file_system.h"
#include "runtime/shell/registry_key.h"
#include "ui/core/window/callback_wnd.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/data/touch_keyboard.h"

namespace {

constexpr int32_t kDefaultBlinkPeriodMs = 530;
constexpr int32_t kShortestBlinkPeriodMs = 100;
constexpr int32_t kLongestBlinkPeriodMs = 1000;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kBlinkRateValue[] = L"CursorBlinkRate";
constexpr wchar_t kWindowsKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr wchar_t kCommonFilesValue[] = L"CommonFilesDir";
constexpr wchar_t kOnScreenKeyboardSetting[] = L"On Screen Keyboard";

constexpr wchar_t kTouchKeyboardClass[] = L"IPTip_Main_Window";
constexpr wchar_t kOnScreenKeyboardClass[] = L"OSKMainClass";

enum class Closing : bool { Later, Wait };

void CloseKeyboardWindow(const wchar_t* windowClass, Closing closing) {
    if (HWND window = ::FindWindowW(windowClass, nullptr)) {
        if (closing == Closing::Wait)
            ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// The programs lie in the 64-bit system folders, which a 32-bit process would not see.
void StartKeyboard() {
    const NQString touchKeyboard =
        NQTouchKeyboardPath(NQRegistryKey(HKEY_LOCAL_MACHINE, kWindowsKey).ReadString(kCommonFilesValue));
    PVOID redirection = nullptr;
    const bool redirectionOff = ::Wow64DisableWow64FsRedirection(&redirection);
    if (!touchKeyboard.IsEmpty() && NQFileSystem::FileExists(touchKeyboard)) {
        CloseKeyboardWindow(kTouchKeyboardClass, Closing::Wait);
        ::ShellExecuteW(nullptr, L"open", touchKeyboard, nullptr, nullptr, SW_SHOWNORMAL);
    } else {
        CloseKeyboardWindow(kOnScreenKeyboardClass, Closing::Wait);
        ::ShellExecuteW(nullptr, L"open", NQOnScreenKeyboardPath(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    if (redirectionOff)
        ::Wow64RevertWow64FsRedirection(redirection);
}

}  // namespace

int32_t NQCaretBlinkPeriodMs(const NQString& setting) {
    const int32_t period = NQTextToInt(setting);
    return period > 0 ? std::clamp(period, kShortestBlinkPeriodMs, kLongestBlinkPeriodMs) : kDefaultBlinkPeriodMs;
}

NQString NQTouchKeyboardPath(const NQString& commonFilesFolder) {
    if (commonFilesFolder.IsEmpty())
        return {};
    NQString path = commonFilesFolder;
    path.AppendFolder(L"microsoft shared");
    path.AppendFolder(L"ink");
    return path + L"tabtip.exe";
}

NQString NQOnScreenKeyboardPath() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    NQString path(folder);
    path.AppendFolder({});
    return path + L"osk.exe";
}

void NQEditCtrlData::UpdateCaretRect() {
    if (!m_editing)
        return;
    const NQEditCaretPosition caret = m_selection.anchor.GetCaretPosition();
    const NQRect line = m_layout.GetLine(caret.line);
    const int32_t fontHeight = GetFontHeight();
    const int32_t x = caret.x - m_scroll.x;
    const int32_t y = (line.top + line.bottom) / 2 - m_scroll.y - fontHeight / 2;
    const NQRect bar{x, y, x + 1, y + fontHeight};
    if (bar == m_caretRect)
        return;
    RedrawWindow(&m_caretRect);
    RedrawWindow(&bar);
    m_caretRect = bar;
    ReadCaretBlinkRate();
}

void NQEditCtrlData::HideCaret() {
    if (!m_caretRect.IsEmpty()) {
        RedrawWindow(&m_caretRect);
        m_caretRect = {};
    }
    if (NQCallbackWnd* window = GetWnd())
        window->KillTimer(kTimerCaretBlink);
}

void NQEditCtrlData::ReadCaretBlinkRate() {
    const NQRegistryKey desktop(HKEY_CURRENT_USER, kDesktopKey);
    if (NQCallbackWnd* window = GetWnd())
        window->SetTimer(kTimerCaretBlink, NQCaretBlinkPeriodMs(desktop.ReadString(kBlinkRateValue)));
    m_blinkCount = 0;
}

void NQEditCtrlData::ShowTouchKeyboard(bool show) {
    const NQSettingsKey properties = OpenSettingsKey(kPropertiesKey);
    if (!properties || properties.GetInt(kOnScreenKeyboardSetting, 0) == 0)
        return;
    if (show) {
        StartKeyboard();
        return;
    }
    if (::FindWindowW(kTouchKeyboardClass, nullptr))
        CloseKeyboardWindow(kTouchKeyboardClass, Closing::Later);
    else
        CloseKeyboardWindow(kOnScreenKeyboardClass, Closing::Later);
}
