#include "tools/wait_message.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "nq/geometry.h"
#include "tools/product.h"

namespace {

constexpr UINT_PTR kAppearTimer = 1;
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION;

// At the base scale.
constexpr NQSize kClientSize{360, 100};
constexpr NQRect kTextRect{16, 18, 344, 56};
constexpr NQRect kCancelRect{264, 62, 344, 88};

NQRect Scaled(const NQRect& rect) {
    const auto scale = [](int32_t length) { return static_cast<int32_t>(std::lround(length * SystemScaleFactor())); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

UniqueFont CreateMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return UniqueFont{::CreateFontIndirectW(&metrics.lfMessageFont)};
}

}  // namespace

class WaitWindow final : public INQWaitMessage {
public:
    WaitWindow(WaitMessages& all, const wchar_t* text, uint32_t delayMs, INQWaitMessageCallback* callback)
        : m_all(all),
          m_callback(callback),
          m_text(TextOf(text)),
          m_window(all.m_class.Create(*this, nullptr, kWindowStyle, kProductName)) {
        ::SetTimer(m_window.Get(), kAppearTimer, delayMs, nullptr);
    }

    void SetText(const wchar_t* text) override {
        m_text = TextOf(text);
        if (m_label)
            ::SetWindowTextW(m_label, m_text.c_str());
    }

    void Close() override {
        std::erase(m_all.m_open, this);
        delete this;
    }

    [[nodiscard]] bool CanCancel() const { return m_callback != nullptr; }

    // The callback may close this message.
    void Cancel() {
        if (m_cancelButton)
            ::EnableWindow(m_cancelButton, FALSE);
        if (INQWaitMessageCallback* callback = std::exchange(m_callback, nullptr))
            callback->OnCancel();
    }

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_TIMER:
            Appear();
            return 0;
        case WM_COMMAND:
        case WM_CLOSE:
            Cancel();
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

private:
    void Appear() {
        ::KillTimer(m_window.Get(), kAppearTimer);
        m_font = CreateMessageFont();
        m_label = AddChild(L"STATIC", m_text.c_str(), SS_NOPREFIX, kTextRect);
        if (CanCancel())
            m_cancelButton = AddChild(L"BUTTON", L"Cancel", BS_PUSHBUTTON, kCancelRect);

        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ::GetMonitorInfoW(::MonitorFromWindow(::GetActiveWindow(), MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT frame = NQRect(monitor.rcWork).Centered(Scaled(NQRect::OfSize(kClientSize)).Size());
        ::AdjustWindowRect(&frame, kWindowStyle, FALSE);
        ::SetWindowPos(m_window.Get(), HWND_TOPMOST, frame.left, frame.top, frame.right - frame.left,
                       frame.bottom - frame.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    }

    HWND AddChild(const wchar_t* className, const wchar_t* text, DWORD style, const NQRect& baseRect) {
        const NQRect rect = Scaled(baseRect);
        const HWND child = ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                             rect.Width(), rect.Height(), m_window.Get(), nullptr, nullptr, nullptr);
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
        return child;
    }

    WaitMessages& m_all;
    INQWaitMessageCallback* m_callback;
    std::wstring m_text;
    UniqueFont m_font;
    HWND m_label = nullptr;
    HWND m_cancelButton = nullptr;
    UniqueWindow m_window;
};

WaitMessages::WaitMessages() : m_class(L"Talvex Wait Message Class") {}

WaitMessages::~WaitMessages() {
    while (!m_open.empty())
        m_open.back()->Close();
}

INQWaitMessage* WaitMessages::Open(const wchar_t* text, uint32_t delayMs, INQWaitMessageCallback* callback) {
    return m_open.emplace_back(new WaitWindow(*this, text, delayMs, callback));
}

bool WaitMessages::CancelAll() {
    for (bool cancelled = false;; cancelled = true) {
        const auto next = std::ranges::find_if(m_open, &WaitWindow::CanCancel);
        if (next == m_open.end())
            return cancelled;
        (*next)->Cancel();
    }
}
