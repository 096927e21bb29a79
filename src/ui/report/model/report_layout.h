#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "core/motion/position.h"
#include "runtime/thread/timer.h"
#include "ui/report/model/report_data.h"

struct NQVisibleRange {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t firstOrdinal = 0;
    int32_t lastOrdinal = 0;
};

// Empty for what is not shown.
struct NQScrollbarRects {
    NQRect vertical;
    NQRect horizontal;
    NQRect corner;
};

// Flags of NQReportCtrlLayout::RestoreViewState.
enum NQViewStateParts : uint32_t { kRestoreTree = 1, kRestoreScroll = 2 };

// Where everything in a report control lies, and how far it is scrolled. Changes only leave marks; every query that
// needs geometry lays out first, if there is need.
//
// Content coordinates have the first row's corner at (0, 0). Less the displayed scroll position and plus the corner of
// the items area, they become client coordinates.
class NQReportCtrlLayout : public NQReportCtrlData {
public:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kRevealMargin = 12;  // Kept clear around what is scrolled into view.

    enum class HitArea : bool { InView, Anywhere };

    void OnChange(uint32_t changes) override;
    void RecalcLayout(bool force = false) override;
    NQVisibleRows CountVisibleRows() override;
    NQSize GetContentSize(Chrome chrome = Chrome::Without) override;
    bool EnsureVisible(NQReportCtrlItem* item, NQChildren children = NQChildren::With,
                       NQScrollPlacement placement = NQScrollPlacement::Nearest,
                       NQScrollMotion motion = NQScrollMotion::Smooth) override;
    NQReportCtrlItem* GetItemByOrdinal(int32_t ordinal) override;
    int32_t GetItemOrdinal(const NQReportCtrlItem* item) override;

    // Options. Each takes effect with the next layout.
    void SetBorder(bool on) { m_border = on; }
    [[nodiscard]] bool HasBorder() const { return m_border; }
    void SetMargins(const NQRect& margins) { m_margins = margins; }
    [[nodiscard]] const NQRect& GetMargins() const { return m_margins; }
    void SetExpandButtonsAtRight(bool topLevel, bool nested);
    [[nodiscard]] bool HasExpandButtonAtRight(const NQReportCtrlItem& item) const;
    void SetGridColumns(int32_t columns) { m_gridColumns = std::max(columns, 1); }
    // Makes every row reach as far as the widest.
    void SetUniformRowWidth(bool on) { m_uniformRowWidth = on; }
    // Every item fills the view, and scrolling snaps to an item and selects it.
    void SetPageMode(bool on) { m_pageMode = on; }
    [[nodiscard]] bool IsPageMode() const { return m_pageMode; }

    // Geometry as of the last layout. The items area is what the border, the header and the bars leave.
    [[nodiscard]] const NQRect& GetFrameRect() const { return m_frameRect; }
    [[nodiscard]] const NQRect& GetItemsArea() const { return m_itemsArea; }
    // These two leave an empty rectangle as it is.
    [[nodiscard]] NQRect ContentToClient(const NQRect& rect) const;
    [[nodiscard]] NQRect ClientToContent(const NQRect& rect) const;
    // Where the content's (0, 0) lies in the client area.
    [[nodiscard]] NQPoint GetContentOrigin() const { return m_itemsArea.TopLeft() - GetDisplayedScroll(); }

    // In client coordinates; empty for an item that is not placed.
    [[nodiscard]] NQRect GetItemViewRect(const NQReportCtrlItem& item);
    // Whether the whole height of a rectangle of the content shows.
    [[nodiscard]] bool IsRectInView(const NQRect& rect);
    // In display order; from null, the first.
    [[nodiscard]] NQReportCtrlItem* GetNextItemInView(const NQReportCtrlItem* item);
    // The deepest item at a client point.
    virtual NQReportCtrlItem* ItemFromPoint(const NQPoint& point, int32_t* column = nullptr,
                                            HitArea area = HitArea::InView);
    // Nothing when there are no rows.
    [[nodiscard]] virtual std::optional<NQVisibleRange> GetVisibleRange();
    // The width that this fraction of a sample of the items does not exceed.
    [[nodiscard]] virtual int32_t GetContentWidthPercentile(int32_t samples, double fraction);
    // `band` is in content coordinates, with its corners in any order.
    void SelectItemsInRect(const NQRect& band, NQSelectMode mode, NQSelectState state);
    [[nodiscard]] virtual int32_t GetIndentOverride() const { return kNone; }

    // Scrolling. The displayed position follows the other; a maximum is negative when there is room to spare.
    [[nodiscard]] const NQPoint& GetScrollPosition() const { return m_scroll; }
    [[nodiscard]] NQPoint GetDisplayedScroll() const;
    [[nodiscard]] virtual int32_t GetHorizontalScrollMax();
    [[nodiscard]] virtual int32_t GetVerticalScrollMax();
    // These three answer whether the position changed. Either coordinate may be kKeepScroll.
    bool SetScrollPosition(int32_t x, int32_t y, NQScrollMotion motion = NQScrollMotion::Smooth);
    virtual bool ScrollRectIntoView(const NQRect& rect, NQScrollPlacement placement, int32_t margin,
                                    NQScrollMotion motion);
    bool StepSmoothScroll();
    // Safe on any thread.
    [[nodiscard]] bool IsAnimating() const { return m_animating; }

    // The two scroll positions, then the paths of the items that are in that state. `parts` are NQViewStateParts.
    [[nodiscard]] virtual NQStringArray SaveViewState(bool expanded = true);
    virtual void RestoreViewState(const NQStringArray& state, uint32_t parts, bool expanded = true);

protected:
    void OnItemRemoved(NQReportCtrlItem& item) override;
    void OnImagesChanged() override { OnChange(kChangeItemSize); }

    // Takes room for whatever surrounds the items. It also runs alone, after a horizontal scroll.
    virtual void LayoutDecorations(CLayoutHelper&) {}
    virtual void OnBeforeLayout() {}
    virtual void OnBeforeItemsLayout() {}
    virtual void OnAfterLayout() {}
    // Between these two, something must keep calling StepSmoothScroll.
    virtual void StartSmoothScroll() {}
    virtual void StopSmoothScroll() {}
    // Ends the animation where it was going.
    void FinishSmoothScroll();
    // The vertical bar's width and the horizontal bar's height.
    [[nodiscard]] virtual NQSize GetScrollbarSizes() { return {}; }
    // Whether the bar would show beside that area. Null asks about the bar as it lies.
    [[nodiscard]] virtual bool NeedsVerticalScrollbar(const NQRect* /*itemsArea*/) { return false; }
    [[nodiscard]] virtual bool NeedsHorizontalScrollbar(const NQRect* /*itemsArea*/) { return false; }
    virtual void PlaceScrollbars(const NQScrollbarRects&) {}
    virtual void OnScrollMoved() {}
    [[nodiscard]] virtual bool CanScrollHorizontally() const { return true; }
    [[nodiscard]] virtual bool CanScrollVertically() const { return true; }
    [[nodiscard]] virtual int32_t GetMinItemWidth() const { return kNone; }
    // The window's client rectangle, in which everything is laid out.
    [[nodiscard]] virtual NQRect GetClientArea();

    // Of any numbered item, as of the last layout.
    [[nodiscard]] int32_t GetLargestImageCount() const { return m_largestImageCount; }

private:
    // Where the next item goes.
    struct Pen {
        int32_t x = 0;
        int32_t y = 0;
        int32_t row = 0;
    };
    enum class Placing : bool { Shown, InsideCollapsed };  // Items inside collapsed ones are numbered, not placed.

    void ServeScrollMarks();
    void LayOut();
    [[nodiscard]] NQSize GetAllowedScrollbars();
    [[nodiscard]] NQRect GetContentRect() const { return m_frameRect.Deflated(m_margins); }
    NQScrollbarRects LayoutAreas(const NQSize& bars);
    void LayoutItems();
    void NumberItems();
    void LayoutItem(NQReportCtrlItem& item, Pen& pen, Placing placing);
    void PlaceRow(NQReportCtrlItem& first, Pen& pen);
    void PlaceItem(NQReportCtrlItem& item, const Pen& pen, int32_t column, int32_t cells, bool isLast);

    [[nodiscard]] NQRect GetWidenedRect(const NQReportCtrlItem& item) const;
    // The part of the content that shows.
    [[nodiscard]] NQRect GetViewRect() const { return NQRect::At(GetDisplayedScroll(), m_itemsArea.Size()); }
    void SnapToPage();
    void MoveDisplayedScroll(NQScrollMotion motion);
    [[nodiscard]] NQReportCtrlItem* FindFirstInView() const;
    // The last item inside it that is displayed; the item itself without one.
    [[nodiscard]] static const NQReportCtrlItem& GetLastDisplayed(const NQReportCtrlItem& item);

    bool m_border = false;
    NQRect m_margins;
    bool m_topLevelButtonsAtRight = false;
    bool m_nestedButtonsAtRight = false;
    int32_t m_gridColumns = 1;
    bool m_uniformRowWidth = false;
    bool m_pageMode = false;

    NQRect m_clientRect;
    NQRect m_frameRect;
    NQRect m_itemsArea;
    int32_t m_widestRight = 0;
    int32_t m_contentBottom = 0;
    int32_t m_largestImageCount = 0;
    std::vector<NQReportCtrlItem*> m_itemsByOrdinal;

    NQPoint m_scroll;
    CPosition m_smoothScroll;
    NQTimer m_stepTimer;
    std::atomic<bool> m_animating = false;
    bool m_integerScrolling = false;  // The displayed position is taken to have arrived.

    // Painting workers pass through RecalcLayout too, and find nothing to do.
    std::atomic<bool> m_layoutDirty = false;
    std::atomic<bool> m_horizontalScrollMoved = false;
    std::atomic<bool> m_scrollMoved = false;
    bool m_inLayout = false;
};
