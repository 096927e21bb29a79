// The scroll position, its animation, and bringing things into view.
#include <cmath>

#include "ui/report/model/report_layout.h"

namespace {

constexpr int32_t kScrollMaxSlack = 20;  // Room below the last row, so that it never sits on the edge.
constexpr float kRubberBandRate = 12.0f;
constexpr float kRubberBandSnap = 0.1f;

// Half away from zero.
int32_t RoundPosition(float value) {
    // The cast cuts towards zero, so half is added away from zero first: 2.5 becomes 3 and -2.5
    // becomes -3.
    return static_cast<int32_t>(value > 0 ? value + 0.5f : value - 0.5f);
}

[[nodiscard]] NQVector3 MotionPointOf(const NQPoint& scroll) {
    return {static_cast<float>(scroll.x), static_cast<float>(scroll.y), 0.0f};
}

// Drops the animation and shows the scroll position as it is.
void JumpTo(CPosition& motion, const NQPoint& scroll) {
    motion.RemoveAllActions();
    motion.position = MotionPointOf(scroll);
}

// A maximum below 0 leaves only 0.
int32_t ClampScroll(int32_t value, int32_t maximum) {
    return std::max(0, std::min(value, maximum));
}

}  // namespace

NQPoint NQReportCtrlLayout::GetDisplayedScroll() const {
    // Set while SnapToPage runs, so that geometry queries answer for the target and not for a
    // moment of the animation.
    if (m_integerScrolling)
        return m_scroll;
    return {RoundPosition(m_smoothScroll.position.x), RoundPosition(m_smoothScroll.position.y)};
}

int32_t NQReportCtrlLayout::GetHorizontalScrollMax() {
    // Measured by the widths the items want, so it is negative when the widest fits with room to
    // spare.
    return m_widestRight - m_itemsArea.Width();
}

int32_t NQReportCtrlLayout::GetVerticalScrollMax() {
    const int32_t overflow = m_contentBottom - m_itemsArea.Height();
    // The slack is added only when something overflows: content of 500 in a view of 480 gives 20 +
    // 20 = 40, while content of 400 gives -80 and cannot be scrolled.
    return overflow >= 1 ? overflow + kScrollMaxSlack : overflow;
}

// Sets the target at once and lets the displayed position follow through MoveDisplayedScroll. The
// changes announced here concern the target; StepSmoothScroll announces those of the displayed
// position.
bool NQReportCtrlLayout::SetScrollPosition(int32_t x, int32_t y, NQScrollMotion motion) {
    RecalcLayout();  // For the maxima; within a layout, it returns at once.
    uint32_t changes = 0;
    if (x != kKeepScroll && CanScrollHorizontally()) {
        x = ClampScroll(x, GetHorizontalScrollMax());
        if (x != m_scroll.x) {
            m_scroll.x = x;
            changes |= kChangeScrollX;
        }
    }
    if (y != kKeepScroll && CanScrollVertically()) {
        y = ClampScroll(y, GetVerticalScrollMax());
        if (y != m_scroll.y) {
            m_scroll.y = y;
            changes |= kChangeScrollY;
        }
        if (m_pageMode)
            SnapToPage();
    }
    MoveDisplayedScroll(motion);
    if (changes) {
        OnChange(changes);
        OnChange(kChangeRepaint);
    }
    return changes != 0;
}

// Moves the target to the top of the item in the middle of the view and selects that item. With
// pages 300 high and a target of 400, the middle lies at 550, in the page from 300 to 600; its
// offset is -100, so the target becomes 300.
void NQReportCtrlLayout::SnapToPage() {
    m_integerScrolling = true;
    NQReportCtrlItem* item = ItemFromPoint(m_itemsArea.Center());
    if (item) {
        const int32_t offset = GetItemViewRect(*item).top - m_itemsArea.top;
        if (offset != 0)
            m_scroll.y = ClampScroll(m_scroll.y + offset, GetVerticalScrollMax());
        SetSelection(NQItemsOf(item), NQSelectMode::Replace, NQSelectState::Select, NQReveal::No);
    }
    m_integerScrolling = false;
}

void NQReportCtrlLayout::MoveDisplayedScroll(NQScrollMotion motion) {
    const NQPoint shown{RoundPosition(m_smoothScroll.position.x), RoundPosition(m_smoothScroll.position.y)};
    // Equal positions are not enough: an animation under way may just be passing the target and
    // would carry on.
    if (shown == m_scroll && m_smoothScroll.GetActionCount() == 0)
        return;
    // m_animating stays as it is here. If an animation was running, the next StepSmoothScroll
    // finds no action left and ends it.
    if (motion == NQScrollMotion::Jump) {
        JumpTo(m_smoothScroll, m_scroll);
        return;
    }
    m_smoothScroll.SetRubberBandTarget(MotionPointOf(m_scroll), kRubberBandRate, kRubberBandSnap);
    // Only the first call starts the timer and the stepping; a later one during the animation
    // merely gives it a new target.
    if (!m_animating.exchange(true)) {
        m_stepTimer.Start();
        StartSmoothScroll();
    }
}

void NQReportCtrlLayout::FinishSmoothScroll() {
    JumpTo(m_smoothScroll, m_scroll);
    if (m_animating.exchange(false))
        StopSmoothScroll();
}

bool NQReportCtrlLayout::StepSmoothScroll() {
    const NQPoint before = GetDisplayedScroll();
    // Restarting the timer makes each step advance by the time since the one before, so the speed
    // does not depend on how often steps come.
    m_smoothScroll.Advance(static_cast<float>(m_stepTimer.ElapsedMilliseconds(NQTimer::kRestart)));
    const NQPoint after = GetDisplayedScroll();
    // Compares whole pixels, so a step that moves by less than the rounding shows asks for no
    // repaint.
    const bool moved = before != after;
    if (moved) {
        OnChange(kChangeRepaint);
        uint32_t axes = 0;
        if (before.x != after.x)
            axes |= kChangeScrollX;
        if (before.y != after.y)
            axes |= kChangeScrollY;
        OnChange(axes);
    }
    if (m_smoothScroll.GetActionCount() == 0 && m_animating) {
        StopSmoothScroll();
        m_animating = false;
    }
    return moved;
}

bool NQReportCtrlLayout::ScrollRectIntoView(const NQRect& rect, NQScrollPlacement placement, int32_t margin,
                                            NQScrollMotion motion) {
    if (rect == NQRect{})
        return false;
    RecalcLayout();
    enum class Axis : bool { Horizontal, Vertical };
    // `low` is the scroll position that brings the far edge plus margin to the end of the view,
    // `high` the one that brings the near edge less margin to its start. For a row from 500 to
    // 520, a margin of 12 and a view of 200 they are 332 and 488: from 0 it scrolls to 332, from
    // 400 it stays, from 600 it goes back to 488.
    const auto place = [&](int32_t current, int32_t low, int32_t high, Axis axis) {
        const bool vertical = axis == Axis::Vertical;
        const int32_t centre = low + (high - low) / 2;
        // False when the rectangle with both margins is at least as long as the view; then no
        // position shows it all.
        const bool fits = low < high;
        switch (placement) {
        case NQScrollPlacement::Center:
            return centre;
        case NQScrollPlacement::Start:
            return vertical ? rect.top : rect.left;
        case NQScrollPlacement::Nearest:
            if (fits)
                return std::max(low, std::min(current, high));
            if (!vertical)
                return current;
            // Too tall to fit: left alone while some of it shows, so that repeated calls do not
            // make the view jump.
            return GetViewRect().Intersects(rect) ? current : centre;
        case NQScrollPlacement::KeepStart:
            if (fits)
                return std::max(low, std::min(current, high));
            // Sideways it only ever goes back, to bring the start into view, and never forward to
            // follow the end.
            return vertical ? current : std::min(current, high);
        case NQScrollPlacement::CenterVertically:
            return vertical ? centre : current;
        }
        return current;
    };
    const NQSize view = m_itemsArea.Size();
    const int32_t x = place(m_scroll.x, rect.right + margin - view.cx, rect.left - margin, Axis::Horizontal);
    const int32_t y = place(m_scroll.y, rect.bottom + margin - view.cy, rect.top - margin, Axis::Vertical);
    // Only the lower bound is applied here; SetScrollPosition applies the maxima.
    return SetScrollPosition(std::max(x, 0), std::max(y, 0), motion);
}

bool NQReportCtrlLayout::EnsureVisible(NQReportCtrlItem* item, NQChildren children, NQScrollPlacement placement,
                                       NQScrollMotion motion) {
    RecalcLayout();
    if (m_itemsArea.IsEmpty())
        return false;
    OnChange(kChangeRepaint);
    if (!item)
        return false;
    // Inserting at the front puts the outermost ancestor first, so the tree is opened from the top
    // down.
    NQItemArray ancestors;
    for (NQReportCtrlItem* parent = item->GetParent(); parent && !parent->IsRoot(); parent = parent->GetParent())
        ancestors.InsertFront(parent);
    for (NQReportCtrlItem* ancestor : ancestors)
        Expand(ancestor);
    // Expanding can give the item its first place or move it, so its rectangle is read only after
    // this.
    RecalcLayout();
    const NQRect rect = GetWidenedRect(*item);
    if (rect.IsEmpty())
        return false;

    // The next sibling lies below the children, so bringing it into view first shows as many of
    // them as possible. The item comes last and wins if not all fit: in a view of 200, an item at
    // 100 to 120 with its sibling at 400 to 420 scrolls to 232 first, then back to 88 with
    // Nearest.
    if (children == NQChildren::With && item->HasChildren()) {
        NQReportCtrlItem* last = item->GetNext()      ? item->GetNext()
                                 : item->IsExpanded() ? item->GetLastChild()
                                                      : nullptr;
        if (last)
            EnsureVisible(last, NQChildren::Without, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
    }
    return ScrollRectIntoView(rect, placement, kRevealMargin, motion);
}
