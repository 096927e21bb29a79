// A menu window's life, its place on the screen, and its scrolling.

#include "ui/controls/menu/menu_wnd.h"

#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/controls/look.h"
#include "ui/controls/menu/menu_child_window.h"
#include "ui/core/display/monitor.h"
#include "ui/core/native/ui_globals.h"
#include "ui/core/native/window_utilities.h"

namespace {

constexpr int32_t kMargin = 2;
constexpr int32_t kCheckColumn = 14;
constexpr int32_t kArrowColumn = 16;
constexpr int32_t kVerticalMargin = 3;
constexpr int32_t kFrameProbeSize = 100;  // Any size with room for the frame.

constexpr int32_t kTooltipDelayMs = 250;
constexpr int32_t kTooltipAutoHideMs = 30'000;

// So that a backdrop does not show what an earlier menu left behind.
void RepaintOutermost(const NQWndPtr& owner) {
    NQWndPtr window = owner ? owner : NQWndPtr(::GetDesktopWindow());
    while (NQWndPtr parent = window->GetParent())
        window = std::move(parent);
    window->UpdateWindow();
}

}  // namespace

NQMenuWnd::NQMenuWnd(NQMenu& level) : m_level(level), m_manager(level.GetManager()), m_look(m_manager.GetLook()) {}

void NQMenuWnd::OnInitialize() {
    NQDrawWnd::OnInitialize();
    if (!m_manager.GetOptions().popupMode)
        m_metrics = {Scale(kMargin), Scale(kCheckColumn), Scale(kArrowColumn), Scale(kVerticalMargin)};
    NQUIGlobals::Get().menuCursorPosition = NQGetCursorPosInWindow();

    m_tooltip.SetOwner(this);
    m_tooltip.SetProvider(this);
    m_tooltip.GetSettings().showDelayMs = kTooltipDelayMs;
    m_tooltip.GetSettings().autoHideMs = kTooltipAutoHideMs;
    SetTimer(kTimerCheckFocus, kFocusCheckMs);
}

void NQMenuWnd::OnTerminate() {
    for (NQMenuItem* item : Items()) {
        if (INQMenuChildWindow* child = item->GetChildWindow()) {
            RemoveControl(item->hostedWindow);
            child->Detach();
            item->ReleaseChildWindow();
        }
    }
    m_tooltip.Destroy();
    NQDrawWnd::OnTerminate();
}

INQMenuChildWindow* NQMenuWnd::EnsureChildWindow(NQMenuItem& item) {
    INQMenuChildWindow* child = item.GetChildWindow();
    if (child && !item.hostedWindow.IsValid()) {
        item.hostedWindow = child->Attach(this);
        if (item.hostedWindow.IsValid())
            AddControl(item.hostedWindow, NQOwnership::Borrowed);
    }
    return child;
}

void NQMenuWnd::Place(const NQRect& anchor) {
    m_placing = true;
    PrepareItems();

    NQMonitor monitor;
    monitor.ChooseNearest(NQRect::At(anchor.TopLeft(), {1, 1}));
    const NQRect client = ChooseClientRect(anchor, monitor.GetMonitorArea());
    const NQRect rect = NQMoveInside(AddFrame(client), monitor.GetWorkArea());
    if (m_hasScrollBands)
        m_level.AddItem(0, L"", kMenuScrollArrow);

    const NQWndDeleteProbe probe(this);
    RepaintOutermost(m_manager.GetOwner());
    if (!probe.IsAlive())
        return;
    TakeBackdrop(rect);
    MoveWindow(rect, kMoveTopmost | SWP_SHOWWINDOW);
    if (probe.IsAlive())
        BringToForeground();
    if (probe.IsAlive()) {
        m_placing = false;
        Redraw();
    }
}

void NQMenuWnd::PrepareItems() {
    if (!Items().IsEmpty() && Items().GetLast()->Has(kMenuScrollArrow))
        Items().RemoveAt(Items().GetCount() - 1);
    if (Items().IsEmpty())
        m_level.AddItem(kNoMenuId, TranslateText(L"n/a"), kMenuDisabled);
}

// Lays the entries out for the place that it answers.
NQRect NQMenuWnd::ChooseClientRect(const NQRect& anchor, const NQRect& monitor) {
    const bool isRoot = !m_level.GetParentItem();
    const bool fixedHeight = m_manager.GetOptions().fixedHeight;
    const int32_t minWidth = isRoot ? anchor.Width() : 0;
    m_hasScrollBands = false;
    const NQSize fullSize = ComputeSize(minWidth);
    const NQMenuPlace place = NQPlaceMenu({.monitor = monitor,
                                           .anchor = isRoot ? anchor : NQSubMenuAnchor(anchor),
                                           .size = fullSize,
                                           .maxHeight = m_level.GetValue(),
                                           .rowOffset = isRoot ? 0 : m_metrics.verticalMargin,
                                           .direction = m_level.GetDirection(),
                                           .fixedHeight = fixedHeight});
    m_level.SetDirection(place.direction);

    m_scrollOffset = m_maxScrollOffset = 0;
    m_hasScrollBands = !fixedHeight && place.rect.Height() < fullSize.cy;
    if (m_hasScrollBands)
        m_maxScrollOffset = ComputeSize(minWidth).cy + GetBandHeight() - place.rect.Height();
    return place.rect;
}

NQRect NQMenuWnd::AddFrame(const NQRect& client) {
    if (GetWindowRect().IsEmpty())
        MoveWindow(NQRect::OfSize({Scale(kFrameProbeSize), Scale(kFrameProbeSize)}), SWP_NOMOVE | SWP_NOACTIVATE);
    const NQSize extra{GetWindowRect().Width() - GetClientRect().Width(),
                       GetWindowRect().Height() - GetClientRect().Height()};
    return NQRect::At(client.TopLeft() - NQPoint(extra.cx / 2, extra.cy / 2),
                      {client.Width() + extra.cx, client.Height() + extra.cy});
}

void NQMenuWnd::TakeBackdrop(const NQRect& screenRect) {
    if (m_backdrop)
        return;
    m_backdrop = CreateImage();
    if (m_backdrop && !m_backdrop->TakeBackdrop(screenRect))
        m_backdrop.reset();
}

bool NQMenuWnd::CloseLevel() {
    const bool wasVisible = IsVisible();
    // Before hiding, or the system would activate the owner in between.
    const NQWndDeleteProbe probe(this);
    if (const NQMenuItem* parent = m_level.GetParentItem(); parent && parent->level->IsOpen())
        parent->level->GetWindow()->SetFocus();
    if (probe.IsAlive()) {
        m_tooltip.Hide();
        Hide();
    }
    return wasVisible;
}

int32_t NQMenuWnd::GetBandHeight() const {
    return m_hasScrollBands ? Scale(kScrollBandHeight) : 0;
}

NQRect NQMenuWnd::GetItemScreenRect(const NQMenuItem& item) const {
    return ClientToScreenRect(Scrolled(item.itemRect));
}

void NQMenuWnd::SetScrollOffset(int32_t offset) {
    m_scrollOffset = std::clamp(offset, 0, m_maxScrollOffset);
    Redraw();
}

void NQMenuWnd::ScrollBy(int32_t pixels) {
    SetScrollOffset(m_scrollOffset + pixels);
    UpdateHotItem(Force::Yes);
}

void NQMenuWnd::ScrollItemIntoView(const NQMenuItem& item, int32_t extraRows) {
    if (item.level != &m_level || item.Has(kMenuScrollArrow))
        return;
    const NQRect& row = item.itemRect;
    const int32_t least = row.bottom + row.Height() * extraRows - (GetClientRect().Height() - GetBandHeight());
    const int32_t most = row.top - GetBandHeight();
    SetScrollOffset(std::min(std::max(m_scrollOffset, least), most));
}
