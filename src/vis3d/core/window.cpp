/*
 * Lets paints drive a Direct3D scene: each one starts the engine if it is not up, then draws a
 * frame or the reason why there is none. The timers only bring further paints. Input goes to the
 * scene first, if enabled, and then to the base class.
 */
#include "vis3d/core/window.h"

namespace {

constexpr uint32_t kRepaintMs = 1;
constexpr uint32_t kShowErrorsMs = 2500;  // A start that succeeds sooner never flashes an error.

}  // namespace

CDXWnd::~CDXWnd() {
    // Destroyed here, while the core and the overrides of this class still exist.
    Destroy();
}

void CDXWnd::OnInitialize() {
    NQSystemWnd::OnInitialize();
    m_core.SetShowErrorText(false);
    SetTimer(kShowErrorsTimer, kShowErrorsMs);
}

void CDXWnd::OnTimer(uint32_t id) {
    if (id != kRepaintTimer && id != kShowErrorsTimer)
        return NQSystemWnd::OnTimer(id);
    // Both timers fire once; each start must set them again.
    KillTimer(id);
    if (id == kShowErrorsTimer)
        m_core.SetShowErrorText(true);
    Redraw();
}

void CDXWnd::OnPaint(HDC dc, const NQRect& /*invalid*/) {
    if (!m_core.IsInitialized()) {
        StartEngine();
        SetTimer(kRepaintTimer, kRepaintMs);  // Without a present thread, nothing else would bring another try.
    }

    if (NQString reason; !CanDraw(reason))
        return m_core.DrawError(dc, reason);
    OnBeforeDraw();
    m_core.Draw(dc);
    OnAfterDraw();
}

// The order matters: objects are created once the core is initialized, and the restore comes after
// them so that it finds them in place.
void CDXWnd::StartEngine() {
    if (!OnBeforeInitialize() || !m_core.Initialize(this, m_platform))
        return;
    OnCreateObjects();
    m_core.RestoreDeviceObjects();
    OnAfterCreateObjects();
    Redraw();
}

void CDXWnd::OnLayout(CLayoutHelper& helper) {
    NQSystemWnd::OnLayout(helper);
    m_core.Resize();
}

void CDXWnd::TakeFocus() {
    if (IsValid() && IsVisible())
        SetFocus();
}

// Input that is switched off is dropped here, but the callers still hand it to the base class.
void CDXWnd::PassToScene(DXInput input, uint32_t key) {
    if (m_inputEnabled)
        m_core.OnInput(input, static_cast<int>(key));
}

void CDXWnd::TrackMouseMove(const NQPoint& point) {
    // The scene may delete this window in answer to the move, and then the base class must not be
    // called.
    const NQWndDeleteProbe probe(this);
    PassToScene(DXInput::MouseMove);
    if (probe.IsAlive())
        NQSystemWnd::TrackMouseMove(point);
}

void CDXWnd::OnLButtonDown(const NQPoint& point) {
    TakeFocus();
    PassToScene(DXInput::LeftDown);
    NQSystemWnd::OnLButtonDown(point);
}

void CDXWnd::OnLButtonUp(const NQPoint& point) {
    PassToScene(DXInput::LeftUp);
    NQSystemWnd::OnLButtonUp(point);
}

void CDXWnd::OnRButtonDown(const NQPoint& point) {
    TakeFocus();
    PassToScene(DXInput::RightDown);
    NQSystemWnd::OnRButtonDown(point);
}

void CDXWnd::OnRButtonUp(const NQPoint& point) {
    PassToScene(DXInput::RightUp);
    NQSystemWnd::OnRButtonUp(point);
}

void CDXWnd::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    // Pause works even with input disabled, and the scene never sees it go down, though it does
    // see it come up.
    if (key == VK_PAUSE)
        m_core.CycleStatusMode();
    else
        PassToScene(DXInput::KeyDown, key);
    NQSystemWnd::OnKeyDown(key, repeat, flags);
}

void CDXWnd::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) {
    PassToScene(DXInput::KeyUp, key);
    NQSystemWnd::OnKeyUp(key, repeat, flags);
}
