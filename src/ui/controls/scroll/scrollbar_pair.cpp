#include "ui/controls/scroll/scrollbar_pair.h"

namespace {

constexpr int32_t kLeastRoomForBar = 40;

template <class Control, class... CreateArgs>
NQTypedWndPtr<Control> AddOwnedControl(const NQWndPtr& host, INQSkin* skin, const CreateArgs&... createArgs) {
    auto control = std::make_unique<Control>(skin);
    control->Create(host, createArgs...);
    if (!host->AddControl(control.get(), NQOwnership::Owned))
        return {};
    return control.release();
}

void UpdateBar(NQScrollbar& bar, const NQRect& hostRect, const NQScrollAxis& axis) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (axis.extent >= 1) {
        info.nMax = axis.extent + axis.page;
        info.nPage = axis.page;
    }
    info.nPos = axis.position;

    bar.SetHostRect(hostRect);
    bar.SetMode(axis.mode);
    bar.SetLineStep(axis.lineStep);
    bar.SetLineIsPage(axis.lineIsPage);
    bar.SetScrollInfo(&info);
}

int32_t GetRoomFor(const NQScrollbar& bar, int32_t available) {
    return bar.GetMode() == NQScrollbarMode::Never || available < kLeastRoomForBar ? 0 : bar.GetThickness();
}

void MoveOrHide(NQWnd& control, const NQRect& rect) {
    control.MoveWindow(rect, SWP_NOACTIVATE | (rect.IsEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW | kMoveToTop));
}

}  // namespace

bool NQScrollbarPair::Create(const NQWndPtr& host) {
    if (!host || std::exchange(m_created, true))
        return false;
    m_vertical = AddOwnedControl<NQScrollbar>(host, m_skin, host, NQOrientation::Vertical);
    m_horizontal = AddOwnedControl<NQScrollbar>(host, m_skin, host, NQOrientation::Horizontal);
    m_stump = AddOwnedControl<NQScrollbarStumpWnd>(host, m_skin);
    return true;
}

bool NQScrollbarPair::Update(const NQWndPtr& host, const NQScrollAxis& horizontal, const NQScrollAxis& vertical) {
    if (!host.IsValid())
        return true;
    Create(host);
    if (m_vertical)
        UpdateBar(*m_vertical, host->GetClientRect(), vertical);
    if (m_horizontal)
        UpdateBar(*m_horizontal, host->GetClientRect(), horizontal);
    return true;
}

bool NQScrollbarPair::Layout(CLayoutHelper& helper) {
    if (!m_vertical || !m_horizontal || !m_stump)
        return false;

    NQRect& rest = helper.remaining;
    const int32_t width = std::min(GetRoomFor(*m_vertical, rest.Width()), rest.Width());
    const int32_t height = std::min(GetRoomFor(*m_horizontal, rest.Height()), rest.Height() - 1);
    NQRect vertical;
    NQRect horizontal;
    NQRect stump;

    // A pixel at the edges stays free for the host's frame.
    if (width > 0) {
        vertical = {rest.right - width, rest.top + 1, rest.right, rest.bottom - 1};
        rest.right -= width;
    }
    if (height > 0) {
        horizontal = {rest.left, rest.bottom - 1 - height, rest.right, rest.bottom - 1};
        rest.bottom = horizontal.top;
        vertical = vertical.IsEmpty() ? vertical : vertical.Deflated(1, 0);
    }
    if (!vertical.IsEmpty() && !horizontal.IsEmpty()) {
        stump = {vertical.left, horizontal.top, vertical.right, horizontal.bottom};
        horizontal.right = vertical.left;
        vertical.bottom = horizontal.top;
    }
    MoveOrHide(*m_vertical, vertical);
    MoveOrHide(*m_horizontal, horizontal);
    MoveOrHide(*m_stump, stump);
    return true;
}
