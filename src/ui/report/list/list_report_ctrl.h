#pragma once

#include <optional>

#include "ui/report/columns/column_report_ctrl.h"
#include "ui/report/list/list_cell.h"

// A flat list of rows under columns. A subclass can give any cell its own look through GetCellFormat.
class NQListReportCtrl : public NQColumnReportCtrl {
public:
    static constexpr char kClassName[] = "NQListReportCtrl";

    // Strips with one frame for each state.
    enum class RowImage { States, CheckBoxes };
    enum class RowPart : bool { Whole, LeadingSquare };

    struct Tiles {
        NQSize size;
        NQSize gap;
    };

    // Where dragged rows would land: before the row of that ordinal.
    struct InsertionMark {
        int32_t ordinal = kNoOrdinal;
        int32_t indent = 0;
    };

    NQListReportCtrl();
    ~NQListReportCtrl() override;

    // `position` counts the rows that are not excluded; beyond them it appends, which costs no layout.
    using NQColumnReportCtrl::InsertItem;
    NQReportCtrlItem* InsertItem(int32_t position, const NQString& text, int32_t icon = 0);
    // In client coordinates; empty when there is no such row.
    [[nodiscard]] NQRect GetRowRect(int32_t ordinal, RowPart part = RowPart::Whole);

    [[nodiscard]] INQImage* GetRowImage(RowImage key) const;
    void SetRowImage(NQOwned<INQImage> strip, RowImage key = RowImage::CheckBoxes);
    // Lays the rows out as a grid of tiles, which show their first cell only.
    void SetTiles(const std::optional<Tiles>& tiles);
    void SetInsertionMark(const InsertionMark& mark);
    // Flat colours in place of the skin's.
    void SetPlainRowBackground(bool on) { m_plainRowBackground = on; }
    // Only so many characters of a cell count when a column is sized; all, unless it is positive.
    void SetMaxMeasuredLength(int32_t characters) { m_maxMeasuredLength = characters; }

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQReportCtrl::IsKindOf(name); }
    const wchar_t* GetCursorId(const NQPoint& point) override;
    bool UsesColumns() const override { return !m_tiles; }
    std::optional<NQTruncatedText> IsTextTruncated(const NQReportCtrlItem& item, int32_t column) override;
    void SetCheckBoxes(bool on) override;
    NQOwnedItem CreateItem() override;

protected:
    friend class NQListReportCtrlItem;

    // For every cell that is measured, painted or pointed at. These run on the painting workers, if there are any.
    virtual void GetCellFormat(NQListReportCtrlCell&) {}
    [[nodiscard]] virtual NQString GetVirtualCellText(int32_t /*ordinal*/, int32_t /*column*/) { return {}; }
    // For a row without an icon.
    [[nodiscard]] virtual int32_t GetRowImageIndex(int32_t /*ordinal*/) { return kNoIcon; }
    virtual void DrawEmptyList(CGDIBuffer&, const NQRect&) {}

    int32_t MeasureCell(int32_t column, const NQReportCtrlItem& item, INQFont* font) override;
    void PaintBackground(CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip, bool disabled) override;
    bool HasHotExpandButton(const NQReportCtrlItem& item, int32_t column, const NQPoint& point) override;
    bool CanStartLasso(const NQPoint& pressPoint) override;
    void LayoutDecorations(CLayoutHelper& helper) override;
    NQSize GetScrollbarSizes() override;

private:
    [[nodiscard]] NQListReportCtrlCell DescribeCell(const NQReportCtrlItem& item, int32_t column,
                                                    std::optional<NQPoint> pointer = {});
    [[nodiscard]] NQOwned<INQImage> MakeCheckBoxStrip();

    std::optional<Tiles> m_tiles;
    InsertionMark m_insertionMark;
    bool m_plainRowBackground = false;
    int32_t m_maxMeasuredLength = 0;
    NQOwned<INQImage> m_stateStrip;
    NQOwned<INQImage> m_checkBoxStrip;
};
