#include "ui/core/host/layout_wnd.h"

#include <algorithm>

#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kGap = 8;
constexpr int32_t kOpenHeight = 65536;
constexpr uint32_t kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;

int32_t ResolveGap(int32_t gap) {
    return gap == kStandardGap ? NQGetStandardGap() : gap;
}

int32_t ResolveSideGap(int32_t gap, const CLayoutHelper& helper) {
    return gap == kHelperGap ? helper.gap : ResolveGap(gap);
}

}  // namespace

int32_t NQGetStandardGap() {
    return Scale(kGap);
}

NQControlsWndFixedSizeLayout::NQControlsWndFixedSizeLayout(NQLayoutWnd& window, int32_t contentWidth)
    : m_window(window) {
    window.BeginFixedWidthLayout(*this, contentWidth);
}

NQControlsWndFixedSizeLayout::~NQControlsWndFixedSizeLayout() {
    remaining.top -= NQGetStandardGap();  // The gap after the last child is not content.
    m_window.m_idealSize.cy = std::max(m_window.m_idealSize.cy, 0) + rect.Height() - remaining.Height();
}

void NQLayoutWnd::RecalcLayout(bool force) {
    CLayoutHelper helper(GetClientRect());
    const bool awaitsSize = m_layoutCount == 0 && helper.rect.IsEmpty();
    if (!force && (m_state != NQWndState::Running || !IsLayoutEnabled() || awaitsSize))
        return;

    helper.gap = NQGetStandardGap();
    const NQWndDeleteProbe probe(this);
    OnLayoutBegin();
    if (!probe.IsDeleted())
        OnLayout(helper);
    if (!probe.IsDeleted())
        OnLayoutEnd();
    if (probe.IsDeleted())
        return;

    Redraw(NQWhen::Later, nullptr, NQChildren::With);
    ++m_layoutCount;
    m_needsLayout = false;
}

int32_t NQLayoutWnd::GetPreferredHeight(const NQWndPtr& child, int32_t width) {
    const int32_t height =
        child ? child->GetIdealSize({.widthHint = width, .wanted = NQSizeRequest::kHeight}).cy : kNoSize;
    return height == kNoSize ? NQGetStandardControlHeight() : height;
}

int32_t NQLayoutWnd::GetPreferredWidth(const NQWndPtr& child) {
    return child ? child->GetIdealSize({.wanted = NQSizeRequest::kWidth}).cx : kNoSize;
}

void NQLayoutWnd::PlaceChild(const NQWndPtr& child, const NQRect& rect, bool prepare) {
    CLayoutHelper helper(rect);
    if (child && prepare)
        SetChildRect(child, helper);
    if (child)
        child->MoveWindow(helper.remaining.Centered(helper.remaining.Size()), kPlaceFlags);
}

void NQLayoutWnd::PlaceFill(const NQWndPtr& child, const CLayoutHelper& helper) {
    PlaceChild(child, helper.remaining.Centered(helper.remaining.Size()));
}

int32_t NQLayoutWnd::WidthToTake(const NQWndPtr& child, const CLayoutHelper& helper) {
    const int32_t preferred = GetPreferredWidth(child);
    return preferred < 0 ? helper.remaining.Width() : std::min(preferred, helper.remaining.Width());
}

void NQLayoutWnd::PlaceLeft(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap, NQVerticalPlace place) {
    if (!child)
        return;
    NQRect rect = helper.remaining;
    rect.right = rect.left + WidthToTake(child, helper);
    helper.remaining.left = rect.right + ResolveSideGap(gap, helper);

    if (place != NQVerticalPlace::Fill) {
        const int32_t height = std::min(GetPreferredHeight(child, kUnlimitedWidth), rect.Height());
        if (place == NQVerticalPlace::Center)
            rect.top += (rect.Height() - height) / 2;
        rect.bottom = rect.top + height;
    }
    PlaceChild(child, rect);
}

void NQLayoutWnd::PlaceRight(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap) {
    if (!child)
        return;
    NQRect rect = helper.remaining;
    rect.left = rect.right - WidthToTake(child, helper);
    helper.remaining.right = rect.left - ResolveSideGap(gap, helper);
    PlaceChild(child, rect);
}

void NQLayoutWnd::PlaceTop(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap) {
    NQRect rect;
    if (const int32_t height = child ? GetPreferredHeight(child, helper.remaining.Width()) : 0; height > 0) {
        rect = helper.remaining;
        rect.bottom = rect.top + height;
        helper.remaining.top = rect.bottom + ResolveGap(gap);
    }
    PlaceChild(child, rect);
}

void NQLayoutWnd::PlaceBottom(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap) {
    NQRect rect;
    if (const int32_t height = child ? GetPreferredHeight(child, helper.remaining.Width()) : 0; height > 0) {
        rect = helper.remaining;
        rect.top = rect.bottom - height;
        helper.remaining.bottom = rect.top - ResolveGap(gap);
    }
    PlaceChild(child, rect);
}

NQSize NQLayoutWnd::ContentToWindowSize(NQSize content, uint32_t flags) {
    NQRect frame = GetFrameSize();
    if (flags & kContentScale) {
        content = {Scale(content.cx, NQScaleMode::Content), Scale(content.cy, NQScaleMode::Content)};
        frame = {Scale(frame.left), Scale(frame.top), Scale(frame.right), Scale(frame.bottom)};
    }
    const int32_t gaps = flags & kContentAddGaps ? 2 * NQGetStandardGap() : 0;
    return {content.cx + frame.left + frame.right + gaps, content.cy + frame.top + frame.bottom + gaps};
}

void NQLayoutWnd::BeginFixedWidthLayout(CLayoutHelper& helper, int32_t contentWidth) {
    m_idealSize.cx = std::max(m_idealSize.cx, ContentToWindowSize({contentWidth, 0}, kContentAddGaps).cx);
    helper.gap = NQGetStandardGap();
    helper.rect = helper.remaining = NQRect::At({helper.gap, helper.gap}, {contentWidth, kOpenHeight});
}
