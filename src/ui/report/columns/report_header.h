#pragma once

#include "ui/core/host/control_wnd.h"
#include "ui/report/model/report_types.h"

class INQImage;
class NQColumnReportCtrl;

// The strip of captions above a column control, and the home of its columns even while it is hidden. It recognises the
// gestures (click, drag a caption, drag or double-click a divider); the owner says what they mean.
//
// A column's index is its place in the order of insertion; its display position is its place on the screen.
class NQReportCtrlHeader : public NQControlWnd {
public:
    static constexpr int32_t kDefaultColumnWidth = 100;
    static constexpr int32_t kLastPosition = 0x7FFFFFFF;

    enum class Alignment : uint32_t { Left = 0, Right = 1, Center = 2 };
    enum class ColumnState : int32_t { Normal = 0, Hot = 1, Pressed = 2 };  // The skin part's frames.

    enum class Hit : int32_t {
        Caption = 0,
        Column = 1,  // At any height.
        Divider = 2,
        DropPlace = 3,  // The column whose place the dragged one would take.
    };

    struct CColumn {
        NQString name;
        Alignment alignment = Alignment::Left;
        int32_t width = kDefaultColumnWidth;
        int32_t index = 0;
        int32_t displayPosition = kLastPosition;
        NQRect rect;         // Before scrolling.
        NQRect captionRect;  // These two are as of the last paint.
        bool truncated = false;
        bool frozen = false;  // It does not scroll sideways.
    };

    explicit NQReportCtrlHeader(NQColumnReportCtrl& owner) : m_owner(owner) {}

    // Answers the index that the column gets. The width is taken as it is.
    int32_t InsertColumn(int32_t index, const NQString& caption, int32_t width = kDefaultColumnWidth);
    void RemoveAllColumns();
    [[nodiscard]] int32_t GetColumnCount() const { return m_columns.GetCount(); }
    // Null for an index out of range.
    [[nodiscard]] CColumn* GetColumn(int32_t index) const;
    // In display order.
    [[nodiscard]] NQPointerArray<CColumn> GetColumns() const;
    // Unless told not to, the owner lays its items out again.
    enum class TellOwner : bool { No, Yes };
    void RecalcColumns(TellOwner tell = TellOwner::Yes);
    // These two answer whether anything changed.
    bool SetColumnWidth(int32_t column, int32_t width);
    bool MoveColumn(int32_t column, int32_t position);

    // In the header's coordinates, after scrolling.
    [[nodiscard]] NQRect GetScrolledRect(const CColumn& column) const;
    // Where the frozen columns end that this one scrolls beneath; 0 without any.
    [[nodiscard]] int32_t GetFrozenEdge(const CColumn& column) const;
    using NQControlWnd::HitTest;
    [[nodiscard]] int32_t HitTest(const NQPoint& point, Hit hit) const;
    [[nodiscard]] bool IsResizing() const { return m_resizedColumn != kNoColumn; }

    // Answers where the caption went, and whether it was cut.
    struct PaintedCaption {
        NQRect rect;
        bool truncated = false;
    };
    PaintedCaption PaintColumn(INQImage& surface, const CColumn& column, const NQRect& rect, ColumnState state,
                               INQFont* levelFont) const;

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnLayout(CLayoutHelper& helper) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void OnLButtonClick(const NQPoint& point) override;
    void OnLButtonDblClk(const NQPoint& point) override;
    const wchar_t* GetCursorId(const NQPoint& point) override;
    void OnInitialize() override;
    NQString GetTooltipText(const NQPoint& point) override;

private:
    [[nodiscard]] bool IsIdle() const { return !IsResizing() && m_draggedColumn == kNoColumn && !m_ownerBusy; }
    [[nodiscard]] int32_t FindDropPlace(int32_t x) const;
    void ResizeTo(int32_t x);
    void DropColumn(const NQPoint& point);
    void CallOwner(void (NQColumnReportCtrl::*hook)(int32_t), int32_t column);

    [[nodiscard]] int32_t GetHotColumn(const NQPoint& cursor) const;
    [[nodiscard]] ColumnState GetColumnState(int32_t column, int32_t hotColumn) const;
    void PaintDraggedColumn(INQImage& surface, const NQPoint& cursor, INQFont* levelFont) const;

    NQColumnReportCtrl& m_owner;
    NQOwnedPtrArray<CColumn> m_columns;

    int32_t m_pressedColumn = kNoColumn;
    NQPoint m_pressPoint;
    int32_t m_resizedColumn = kNoColumn;
    bool m_widthChanged = false;
    int32_t m_grabOffset = 0;  // From the cursor to the divider.
    int32_t m_draggedColumn = kNoColumn;
    bool m_ownerBusy = false;  // It is handling a click, and may be pumping messages.
};
