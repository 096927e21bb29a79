#pragma once

#include <optional>
#include <vector>

#include "nq/skin.h"
#include "ui/report/columns/column_sizing.h"
#include "ui/report/columns/report_header.h"
#include "ui/report/editing/report_ctrl_ex.h"

struct NQSortInfo {
    static constexpr int32_t kUnsorted = -1;

    int32_t level = kUnsorted;  // 0 for the first key.
    bool ascending = true;
};

// What a header asks of its control.
class IAUIHeaderOwner {
public:
    [[nodiscard]] virtual NQSortInfo GetSortInfo(int32_t column) const = 0;
    [[nodiscard]] virtual bool CanResizeColumn(int32_t column) const = 0;
    [[nodiscard]] virtual const wchar_t* GetSkinSection() const = 0;
    [[nodiscard]] virtual const wchar_t* GetSkinElement() const = 0;

protected:
    ~IAUIHeaderOwner() = default;
};

// Adds columns under a header: their widths, their order and their grid lines. Without a header there are no columns.
class NQColumnReportCtrl : public NQReportCtrlEx, public IAUIHeaderOwner {
public:
    static constexpr int32_t kLastColumn = -1;
    static constexpr int32_t kFullWidth = -1;  // Of the items area.

    // Answers the index that the column gets; kLastColumn appends. The caption is not translated.
    int32_t InsertColumn(int32_t index, const NQString& caption,
                         int32_t width = NQReportCtrlHeader::kDefaultColumnWidth);
    // Makes the header if it is missing.
    NQReportCtrlHeader* ShowHeader();
    [[nodiscard]] NQReportCtrlHeader* GetHeader() const { return m_header.IsValid() ? m_header.Get() : nullptr; }
    // Under a hidden header, a single column spans the control.
    void SetHeaderVisible(bool visible);
    // A click only chooses the sort column and its direction.
    void SetSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }

    int32_t GetColumnCount() const override;
    // The indexes in display order.
    [[nodiscard]] NQNumberArray<int32_t> GetColumnOrder() const;
    int32_t ColumnToDisplayPosition(int32_t column) const override;
    int32_t DisplayPositionToColumn(int32_t position) const override;
    [[nodiscard]] virtual bool UsesColumns() const { return true; }

    // Answers whether the width changed.
    bool SetColumnWidth(int32_t column, int32_t width);
    // Fill and Shrink apply to the range of all columns only; any other range fits its content.
    bool SizeColumns(int32_t first, int32_t last, NQColumnSizing sizing, int32_t total = kFullWidth);

    // In client coordinates; empty for a column or a cell that does not exist.
    [[nodiscard]] NQRect GetColumnRect(int32_t column, bool scrolled = true);
    [[nodiscard]] NQRect GetColumnBounds(int32_t column) { return GetColumnRect(column); }
    [[nodiscard]] NQRect GetCellRect(const NQReportCtrlItem& item, int32_t column);
    // By index; also empty for a column that is out of view.
    [[nodiscard]] std::vector<NQRect> GetCellRects(const NQReportCtrlItem& item);
    bool DrawGridLines(CGDIBuffer& buffer, const NQRect& row);

    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    void OnChange(uint32_t changes) override;
    NQReportCtrlItem* ItemFromPoint(const NQPoint& point, int32_t* column = nullptr,
                                    HitArea area = HitArea::InView) override;
    void GetFrozenEdge(int32_t column, int32_t& left) override;

    NQSortInfo GetSortInfo(int32_t column) const override;
    bool CanResizeColumn(int32_t) const override { return true; }
    const wchar_t* GetSkinSection() const override { return kSkinHeaderBar.section; }
    const wchar_t* GetSkinElement() const override { return kSkinHeaderBar.element; }

protected:
    friend class NQReportCtrlHeader;

    // A click beside every column gives kNoColumn.
    virtual void OnHeaderClick(int32_t column);
    virtual void OnHeaderRightClick(int32_t /*column*/) {}
    virtual void OnColumnMoved(int32_t /*column*/) {}
    virtual void OnColumnsChanged() {}

    // Measuring. A cell's width counts only when it is positive, and so does a fixed width, which saves the measuring.
    [[nodiscard]] virtual int32_t MeasureCell(int32_t /*column*/, const NQReportCtrlItem&, INQFont*) { return 0; }
    [[nodiscard]] virtual int32_t GetFixedColumnWidth(int32_t /*column*/) { return 0; }
    [[nodiscard]] virtual int32_t GetColumnExtraWidth(int32_t /*column*/) { return 0; }
    [[nodiscard]] virtual bool IsColumnFixed(int32_t /*column*/) { return false; }
    [[nodiscard]] virtual bool UsesPercentileWidth() { return true; }
    // About how many rows are measured.
    [[nodiscard]] virtual int32_t GetMeasureRowBudget() { return kMeasureRowBudget; }
    [[nodiscard]] virtual int32_t GetMeasureFontWeight() { return NQFontSpec::kNormalWeight; }
    // What is applied whenever the control's width changes.
    [[nodiscard]] virtual NQColumnSizing GetAutoSizeMode() { return NQColumnSizing::None; }
    virtual bool SizeColumnsCustom(int32_t /*total*/) { return false; }
    // Resolves a `total` of kFullWidth. Nothing when there is no width to share.
    [[nodiscard]] std::optional<std::vector<NQMeasuredColumn>> MeasureColumns(int32_t first, int32_t last,
                                                                              int32_t& total, NQColumnSizing sizing);

    bool IsCellEditable(const NQItemArray& items, int32_t column) override;
    NQRect GetCellEditRect(const NQItemArray& items, int32_t column) override;
    void LayoutDecorations(CLayoutHelper& helper) override;
    int32_t GetMinItemWidth() const override { return m_columnsWidth; }

private:
    static constexpr int32_t kMeasureRowBudget = 50;

    // What measuring found of one column, before its width is chosen.
    struct CColumnSamples {
        int32_t column = 0;
        int32_t caption = 0;
        int32_t fixedWidth = 0;
        std::vector<int32_t> cells;
    };

    [[nodiscard]] const NQReportCtrlHeader::CColumn* FindColumn(int32_t index) const;
    [[nodiscard]] int32_t GetWidthToFill();
    [[nodiscard]] NQItemArray SampleRows();
    [[nodiscard]] std::vector<CColumnSamples> MeasureCaptions(const NQReportCtrlHeader& header, int32_t first,
                                                              int32_t last, INQFont* font);
    void MeasureSampledCells(std::vector<CColumnSamples>& samples, NQColumnSizing sizing, INQFont* font);
    [[nodiscard]] NQMeasuredColumn ChooseWidth(CColumnSamples& column);
    bool ApplySizing(int32_t first, int32_t last, NQColumnSizing sizing, int32_t total);
    void AutoSizeColumns(const NQRect& remaining);
    void LayoutColumns(const NQRect& remaining);

    NQTypedWndPtr<NQReportCtrlHeader> m_header;
    bool m_headerVisible = true;
    bool m_sortOnHeaderClick = true;
    int32_t m_columnsWidth = kNone;
    int32_t m_lastClientWidth = 0;
    bool m_sizing = false;  // The layout itself changes widths, and need not be told.
};
