#include "ui/controls/scroll/middle_scroll.h"

#include <cstdlib>

#include "runtime/app/tools.h"
#include "ui/core/native/window_utilities.h"

namespace {

constexpr int32_t kDiscSize = 36;
constexpr NQPoint kOriginInDisc{17, 17};
constexpr NQRect kDiscOutline{1, 1, 34, 34};
constexpr NQPoint kMarkCorner{1, 1};

constexpr uint32_t kTickMs = 30;
constexpr int32_t kDeadZone = 16;
constexpr int32_t kPixelsPerUnit = 5;  // Of distance, for each unit that a tick scrolls.

int32_t StepFor(int32_t distance) {
    return std::abs(distance) > kDeadZone ? distance / kPixelsPerUnit : 0;
}

}  // namespace

CMiddleScrollHelper::CMiddleScrollHelper(IMiddleScrollOwner& owner, const NQWndPtr& parent, const NQPoint& origin,
                                         uint32_t directions)
    : m_owner(owner), m_ownerWindow(parent), m_origin(origin), m_directions(directions), m_art(directions) {}

bool CMiddleScrollHelper::Start(IMiddleScrollOwner& owner, const NQWndPtr& parent, const NQPoint& origin,
                                uint32_t directions) {
    if (directions == 0 || !parent.IsValid())
        return false;

    const NQTypedWndPtr<CMiddleScrollHelper> helper = new CMiddleScrollHelper(owner, parent, origin, directions);
    if (!helper->Create(0, kMiddleScrollWindowClass, L"", WS_POPUP | WS_VISIBLE,
                        NQRect::At(origin - kOriginInDisc, {kDiscSize, kDiscSize}), parent)) {
        delete helper.Get();  // Null when a window that came and went has deleted it.
        return false;
    }
    if (parent)
        parent->SetFocus();
    if (helper)
        helper->TakeInput();
    return helper.IsValid();
}

bool CMiddleScrollHelper::OnCreate(CREATESTRUCTW* create) {
    const bool created = NQSystemWnd::OnCreate(create);
    UniqueRegion disc(::CreateEllipticRgn(0, 0, kDiscSize, kDiscSize));
    if (::SetWindowRgn(GetHwnd(), disc.Get(), FALSE))
        static_cast<void>(disc.Release());  // The window owns it now.
    return created;
}

void CMiddleScrollHelper::TakeInput() {
    SetCapture();
    m_keyboardHook.Reset(::SetWindowsHookExW(WH_KEYBOARD, KeyboardHook, nullptr, ::GetCurrentThreadId()));
    m_mouseHook.Reset(::SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, ::GetCurrentThreadId()));
    UpdateDirection();
    SetTimer(kTimerTick, kTickMs);
}

// The hooks stand only while the helper has the capture, so releasing it is all that ending takes.
LRESULT CALLBACK CMiddleScrollHelper::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
    const LRESULT result = ::CallNextHookEx(nullptr, code, wParam, lParam);
    ::ReleaseCapture();
    return result;
}

LRESULT CALLBACK CMiddleScrollHelper::MouseHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
    const LRESULT result = ::CallNextHookEx(nullptr, code, wParam, lParam);
    if (wParam != WM_MOUSEWHEEL)
        return result;
    ::ReleaseCapture();
    return TRUE;  // That turn of the wheel scrolls nothing.
}

void CMiddleScrollHelper::UpdateDirection() {
    const NQPoint distance = NQGetCursorPosInWindow() - m_origin;
    const NQPoint wanted{StepFor(distance.x), StepFor(distance.y)};
    m_step = {m_directions & kScrollHorizontally ? wanted.x : 0, m_directions & kScrollVertically ? wanted.y : 0};
    m_moved = m_moved || m_step != wanted;
    ::SetCursor(m_art.GetCursor(m_step));
}

void CMiddleScrollHelper::OnTimer(uint32_t id) {
    if (id != kTimerTick) {
        NQSystemWnd::OnTimer(id);
    } else if (!m_ownerWindow.IsValid()) {
        Destroy();
    } else if (m_step != NQPoint()) {
        m_moved = true;
        m_owner.OnMiddleScroll(m_step.x, m_step.y);
    }
}

void CMiddleScrollHelper::OnPaint(HDC dc, const NQRect& /*invalid*/) {
    const UniqueBrush brush(::CreateSolidBrush(GetThemeColor(NQThemeColor::Background)));
    const ScopedSelection selected(dc, brush.Get());
    ::Ellipse(dc, kDiscOutline.left, kDiscOutline.top, kDiscOutline.right, kDiscOutline.bottom);
    ::DrawIcon(dc, kMarkCorner.x, kMarkCorner.y, m_art.GetOriginMark());
}

void CMiddleScrollHelper::EndIfMoved() {
    if (m_moved)
        ReleaseCapture();
}

void CMiddleScrollHelper::OnCaptureChanged(const NQWndPtr& /*newCapture*/) {
    if (IsRunning())  // Destroying the window takes the capture away too.
        Destroy();
}

void CMiddleScrollHelper::OnTerminate() {
    m_keyboardHook.Reset();
    m_mouseHook.Reset();
    KillTimer(kTimerTick);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));  // The system does not free a cursor that is in use.
    NQSystemWnd::OnTerminate();
}

// The last message, also when it is the owner's end that destroys the window.
void CMiddleScrollHelper::OnNcDestroy() {
    Default();
    delete this;
}
