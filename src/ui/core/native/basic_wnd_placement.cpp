#include "base/unique_handle.h"
#include "ui/core/display/units.h"
#include "ui/core/native/basic_wnd.h"

namespace {

struct ZOrderFlag {
    uint32_t flag;
    HWND insertAfter;
};

// A later one wins.
const ZOrderFlag kZOrderFlags[] = {
    {kMoveToTop, HWND_TOP},
    {kMoveTopmost, HWND_TOPMOST},
    {kMoveNotTopmost, HWND_NOTOPMOST},
    {kMoveToBottom, HWND_BOTTOM},
};

constexpr NQRect kFrameProbe{0, 0, 640, 480};  // Any rectangle with room for the frame.

}  // namespace

NQRect NQBasicWnd::GetWindowRect() const {
    RECT rect{};
    return ::GetWindowRect(GetHwnd(), &rect) ? NQPixelsToUnits(NQRect(rect)) : NQRect();
}

NQRect NQBasicWnd::GetClientRect() const {
    RECT rect{};
    return ::GetClientRect(GetHwnd(), &rect) ? NQPixelsToUnits(NQRect(rect)) : NQRect();
}

NQRect NQBasicWnd::GetRectInParent() const {
    const NQWndPtr parent = GetParent();
    return parent ? parent->ScreenToClientRect(GetWindowRect()) : GetWindowRect();
}

NQPoint NQBasicWnd::GetScreenOrigin() const {
    POINT origin{};
    ::ClientToScreen(GetHwnd(), &origin);
    return NQPixelsToUnits(NQPoint(origin));
}

NQRect NQBasicWnd::GetFrameSize() {
    RECT client = kFrameProbe;
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    return {client.left, client.top, kFrameProbe.right - client.right, kFrameProbe.bottom - client.bottom};
}

bool NQBasicWnd::MoveWindow(const NQRect& rect, uint32_t flags, const NQWnd* insertAfter) {
    HWND after = insertAfter ? insertAfter->GetHwnd() : nullptr;
    if (!insertAfter)
        flags |= SWP_NOZORDER;
    for (const ZOrderFlag& choice : kZOrderFlags) {
        if (flags & choice.flag) {
            flags &= ~(choice.flag | SWP_NOZORDER);
            after = choice.insertAfter;
        }
    }
    return SetWindowPos(after, rect, flags);
}

bool NQBasicWnd::SetWindowPos(HWND insertAfter, const NQRect& rect, uint32_t flags) {
    const NQRect inHost = rect.Moved(GetParentOffsetInHost());
    const NQWndPtr host = GetHostWindow(false);
    const NQWndDeleteProbe probe(this);
    CountMove();

    // Showing and hiding go through Show, which keeps the cached flag and knows about hidden controls.
    if (flags & SWP_HIDEWINDOW)
        Hide();
    if (probe.IsDeleted())
        return false;

    const NQRect pixels = NQUnitsToPixels(inHost);
    const bool moved = ::SetWindowPos(GetHwnd(), insertAfter, pixels.left, pixels.top, pixels.Width(), pixels.Height(),
                                      flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW | kMoveReserved));
    if (!probe.IsDeleted() && host.IsValid())
        ClipToControls(host->ClientToScreenRect(inHost));
    if (!probe.IsDeleted() && (flags & SWP_SHOWWINDOW))
        Show(flags & SWP_NOACTIVATE ? SW_SHOWNOACTIVATE : SW_SHOW);
    return moved;
}

NQRect NQBasicWnd::GetPartVisibleInControls() const {
    NQRect part = GetWindowRect();
    for (NQWndPtr ancestor = GetParent(); ancestor.IsValid() && !ancestor->IsSystemWindow();
         ancestor = ancestor->GetParent())
        part = part.Intersection(ancestor->GetWindowRect());
    return part;
}

// The system clips a child to its handle parent only; windowless ancestors in between need a window region.
void NQBasicWnd::ClipToControls(const NQRect& screenRect) {
    std::optional<NQRect> wanted;
    if (const NQRect visible = GetPartVisibleInControls();
        !screenRect.IsEmpty() && !visible.Contains(screenRect) && !IsTopLevel())
        wanted = ScreenToClientRect(screenRect.Intersection(visible));
    if (wanted == m_appliedRegion)
        return;

    m_appliedRegion = wanted;
    UniqueRegion region(wanted ? ::CreateRectRgn(wanted->left, wanted->top, wanted->right, wanted->bottom) : nullptr);
    if (::SetWindowRgn(GetHwnd(), region.Get(), TRUE))
        static_cast<void>(region.Release());  // The window owns it now.
}

void NQBasicWnd::OnSize(uint32_t type, int32_t cx, int32_t cy) {
    const NQSize size{cx, cy};
    if (size == m_lastSize && type == SIZE_RESTORED)
        return;
    m_lastSize = size;

    const NQWndDeleteProbe probe(this);
    OnSizeChanged(type, cx, cy);
    if (!probe.IsDeleted())
        RecalcLayout();
}
