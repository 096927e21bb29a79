#pragma once

#include "ui/report/model/report_item.h"

class INQImage;
class NQListReportCtrl;
class NQListReportCtrlCell;

// A row of a list. Its icon is the frame that its state image shows.
class NQListReportCtrlItem : public NQReportCtrlItem {
public:
    explicit NQListReportCtrlItem(NQListReportCtrl& list);

    // The memory is the model's pool's.
    void Delete() override { this->~NQListReportCtrlItem(); }
    // A row that holds no text at all asks the list.
    NQString GetCellText(int32_t column = 0) const override;
    int32_t GetHeight() const override;
    int32_t GetSpacingAfter() const override;
    int32_t GetColumnGap() const override;
    bool Paint(NQReportCtrlDraw& control, const NQReportPaintPass& pass, CGDIBuffer& buffer) override;

private:
    struct RowPaint;

    [[nodiscard]] NQListReportCtrl& GetList() const;
    [[nodiscard]] int32_t GetStateFrame() const;
    void PaintRowBackground(CGDIBuffer& buffer, const RowPaint& paint) const;
    void PaintCells(CGDIBuffer& buffer, const RowPaint& paint, NQListReportCtrlCell& cell) const;
    void PaintCell(CGDIBuffer& buffer, const RowPaint& paint, NQListReportCtrlCell& cell) const;
    [[nodiscard]] NQOwned<INQImage> ComposeIcons(int32_t height) const;
    void PaintInsertionMark(CGDIBuffer& buffer, const NQRect& row) const;
};
