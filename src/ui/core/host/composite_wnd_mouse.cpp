#include "ui/core/host/composite_wnd.h"
#include "ui/core/host/control_wnd.h"

void NQCompositeWnd::SetCaptureControl(NQWnd* control) {
    m_captureControl.Set(control);
    if (control)
        SetCapture();
    else
        ReleaseCapture();
}

NQControlWnd* NQCompositeWnd::ControlFromPoint(const NQPoint& point, NQHitPurpose purpose, bool useCapture,
                                               NQNesting nesting) {
    if (useCapture && m_captureControl)
        return dynamic_cast<NQControlWnd*>(m_captureControl.Get());

    for (int32_t i = GetControlCount() - 1; i >= 0; --i) {
        auto* control = dynamic_cast<NQControlWnd*>(GetControlAt(i));
        if (!control || !control->HitTest(point, purpose))
            continue;
        if (nesting == NQNesting::Direct)
            return control;
        NQControlWnd* inner = control->ControlFromPoint(control->ParentToClient(point), purpose, useCapture, nesting);
        return inner ? inner : control;
    }
    return nullptr;
}

NQControlWnd* NQCompositeWnd::FindMouseTarget(const NQPoint& point, NQHitPurpose purpose) {
    if (m_captureControl.HasExpired())
        SetCaptureControl(nullptr);
    constexpr bool kUseCapture = true;
    return ControlFromPoint(point, purpose, kUseCapture, NQNesting::Direct);
}

// Calls `handler` with the control under the point, and answers whether this window is still there to do its own part.
template <class Handler>
bool NQCompositeWnd::RouteMouse(const NQPoint& point, NQHitPurpose purpose, Handler handler) {
    NQControlWnd* target = FindMouseTarget(point, purpose);
    if (!target)
        return true;
    const NQWndDeleteProbe probe(this);
    std::invoke(handler, *target, target->ParentToClient(point));
    return probe.IsAlive();
}

void NQCompositeWnd::OnMouseMove(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Move, &NQWnd::OnMouseMove))
        NQLayoutWnd::OnMouseMove(point);
}

void NQCompositeWnd::OnLButtonDown(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnLButtonDown))
        NQLayoutWnd::OnLButtonDown(point);
}

void NQCompositeWnd::OnLButtonUp(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnLButtonUp))
        NQLayoutWnd::OnLButtonUp(point);
}

void NQCompositeWnd::OnMButtonDown(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnMButtonDown))
        NQLayoutWnd::OnMButtonDown(point);
}

void NQCompositeWnd::OnMButtonUp(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnMButtonUp))
        NQLayoutWnd::OnMButtonUp(point);
}

void NQCompositeWnd::OnRButtonDown(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnRButtonDown))
        NQLayoutWnd::OnRButtonDown(point);
}

void NQCompositeWnd::OnRButtonUp(const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, &NQWnd::OnRButtonUp))
        NQLayoutWnd::OnRButtonUp(point);
}

void NQCompositeWnd::OnXButtonDown(const NQPoint& point, uint32_t button) {
    if (RouteMouse(point, NQHitPurpose::Press,
                   [button](NQWnd& target, NQPoint at) { target.OnXButtonDown(at, button); }))
        Default();
}

void NQCompositeWnd::OnXButtonUp(const NQPoint& point, uint32_t button) {
    if (RouteMouse(point, NQHitPurpose::Press, [button](NQWnd& target, NQPoint at) { target.OnXButtonUp(at, button); }))
        Default();
}

void NQCompositeWnd::OnMouseWheelRaw(int32_t delta, const NQPoint& point, uint32_t /*keys*/) {
    OnMouseWheel(delta, point);
}

void NQCompositeWnd::OnMouseWheel(int32_t delta, const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, [delta](NQWnd& target, NQPoint at) { target.OnMouseWheel(delta, at); }))
        Default();
}

void NQCompositeWnd::OnMouseHWheel(int32_t delta, const NQPoint& point) {
    if (RouteMouse(point, NQHitPurpose::Press, [delta](NQWnd& target, NQPoint at) { target.OnMouseHWheel(delta, at); }))
        Default();
}

void NQCompositeWnd::BeginClick(const NQPoint& point, NQMouseButton button) {
    if (m_countClicksOverControls || !FindMouseTarget(point, NQHitPurpose::Press))
        NQLayoutWnd::BeginClick(point, button);
}

const wchar_t* NQCompositeWnd::GetCursorId(const NQPoint& point) {
    NQControlWnd* target = FindMouseTarget(point, NQHitPurpose::Move);
    return target ? target->GetCursorId(target->ParentToClient(point)) : nullptr;
}

bool NQCompositeWnd::OnContextMenu(const NQWndPtr& source, const NQPoint& screen) {
    NQWnd* target = screen == kNoPoint ? GetFocusedControl(NQNesting::Deepest)
                                       : FindMouseTarget(ScreenToClient(screen), NQHitPurpose::Press);
    return target && target->OnContextMenu(source, screen);
}
