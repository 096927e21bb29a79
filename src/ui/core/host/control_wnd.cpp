#include "ui/core/host/control_wnd.h"

NQControlWnd::NQControlWnd() = default;
NQControlWnd::~NQControlWnd() = default;

bool NQControlWnd::Create(const NQWndPtr& parent) {
    Destroy();
    m_state = NQWndState::Initializing;
    SetParent(parent);
    m_threadId = ::GetCurrentThreadId();
    RunInitialize();
    return true;
}

bool NQControlWnd::Destroy() {
    if (m_state == NQWndState::Running)
        RunTerminate();
    return true;
}

void NQControlWnd::SetParent(const NQWndPtr& parent) {
    if (m_parent)
        m_parent->TransferControlTimers(this, parent);
    NQCallbackWnd::SetParent(parent);
}

void NQControlWnd::CreateAndSetFont(int32_t sizePercent, int32_t weightPercent, bool italic) {
    SetFont(NQCreateFont(sizePercent, weightPercent, italic));
}

void NQControlWnd::SetFont(NQFontHandle font, bool redraw) {
    m_font = std::move(font);
    if (redraw)
        Redraw();
}

void NQControlWnd::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQCallbackWnd::TrackMouseMove(point);
    if (!probe.IsAlive())
        return;
    const NQTooltipOptions options{TooltipObeysSetting(), TooltipShowsWithoutHover(), GetTooltipColors()};
    m_tooltip.Set(GetTooltipText(point), GetTooltipObject(point), options);
    m_tooltip.Rearm(this, options);
}

bool NQControlWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    DrawControls(buffer, area, cursor);
    return true;
}

void NQControlWnd::Enable(bool enable) {
    if (m_enabled.exchange(enable) != enable)
        Redraw();
}

bool NQControlWnd::IsEnabled(NQScope scope) const {
    return m_enabled && (scope == NQScope::Self || AllAncestors([](NQWnd& ancestor) { return ancestor.IsEnabled(); }));
}

bool NQControlWnd::Show(int32_t showCommand) {
    const bool visible = showCommand == SW_SHOW || showCommand == SW_SHOWNOACTIVATE;
    if ((!visible && showCommand != SW_HIDE) || visible == m_visible)
        return true;

    m_visible = visible;
    ForEachNestedWindow([visible](NQWnd& window) {
        if (window.IsSystemWindow() && !window.IsTopLevel())
            window.SetVisible(visible);
    });
    const NQWndDeleteProbe probe(this);
    OnShowWindow(visible, 0);
    if (!probe.IsAlive())
        return true;

    if (visible)
        Redraw();
    else if (m_parent && !m_bounds.IsEmpty())
        m_parent->RedrawRect(m_bounds);
    return true;
}

bool NQControlWnd::MoveWindow(const NQRect& rect, uint32_t flags, const NQWnd* /*insertAfter*/) {
    CountMove();
    if (rect != m_bounds || NeedsLayout()) {
        m_bounds = rect;
        const NQWndDeleteProbe probe(this);
        RecalcLayout();
        if (probe.IsDeleted())
            return true;
    }
    if (flags & SWP_SHOWWINDOW)
        SetVisible(true);
    else if (flags & SWP_HIDEWINDOW)
        Hide();
    return true;
}

bool NQControlWnd::ModifyStyle(uint32_t remove, uint32_t add, uint32_t /*swpFlags*/) {
    m_style = (m_style & ~remove) | add;
    return true;
}

NQRect NQControlWnd::GetWindowRect() const {
    return m_parent ? m_parent->ClientToScreenRect(m_bounds) : m_bounds;
}

void NQControlWnd::Redraw(NQWhen when, const NQRect* area, NQChildren /*children*/) {
    if (!IsValid() || !m_visible || !m_parent)
        return;
    NQRect dirty = area ? area->Intersection(GetClientRect()) : GetClientRect();
    if (!m_bounds.IsEmpty())
        AdjustRedrawRect(dirty);
    if (!dirty.IsEmpty())
        m_parent->RedrawRect(ClientToParentRect(dirty), when);
}

void NQControlWnd::UpdateWindow() {
    if (m_parent)
        m_parent->UpdateWindow();
}

bool NQControlWnd::HasCapture() const {
    return m_parent && m_parent->GetCaptureControl() == this;
}

void NQControlWnd::SetCapture() {
    if (m_parent)
        m_parent->SetCaptureControl(this);
}

void NQControlWnd::ReleaseCapture() {
    if (HasCapture())
        m_parent->SetCaptureControl(nullptr);
}

bool NQControlWnd::SetTimer(uint32_t id, uint32_t milliseconds) {
    return m_parent && m_parent->SetControlTimer(this, id, milliseconds);
}

bool NQControlWnd::KillTimer(uint32_t id) {
    return m_parent && m_parent->KillControlTimer(this, id);
}

bool NQControlWnd::IsShownAndEnabled() const {
    return m_tabStop && IsValid() && IsEnabled() && IsVisible() && !m_bounds.IsEmpty();
}

bool NQControlWnd::PaintToBuffer(int32_t milliseconds, const NQRect& area) {
    return m_parent &&
           m_parent->PaintToBuffer(milliseconds, ClientToParentRect(area.IsEmpty() ? GetClientRect() : area));
}

void NQControlWnd::StopTransitions() {
    if (m_parent)
        m_parent->StopTransitions();
}
