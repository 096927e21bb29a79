// Measuring the cells of a column control, and giving its columns the widths that a sizing asks for.

#include <algorithm>

#include "runtime/app/tools.h"
#include "ui/report/columns/column_report_ctrl.h"

namespace {

constexpr int32_t kCaptionPadding = 12;
// With several columns to fit into a width, none claims more than this for one long cell.
constexpr int32_t kSharedCellLimit = 350;

[[nodiscard]] bool SharesWidth(NQColumnSizing sizing) {
    return sizing == NQColumnSizing::Fill || sizing == NQColumnSizing::Shrink;
}

[[nodiscard]] bool NeedsWidth(NQColumnSizing sizing) {
    return SharesWidth(sizing) || sizing == NQColumnSizing::Equal;
}

}  // namespace

bool NQColumnReportCtrl::SizeColumns(int32_t first, int32_t last, NQColumnSizing sizing, int32_t total) {
    if (!UsesColumns() || sizing == NQColumnSizing::None)
        return false;
    NQReportCtrlHeader* header = GetHeader();
    if (!header)
        return false;
    OnChange(kChangeRepaint);
    if (last == kLastColumn)
        last = header->GetColumnCount() - 1;

    const bool sized =
        sizing == NQColumnSizing::Custom ? SizeColumnsCustom(total) : ApplySizing(first, last, sizing, total);
    if (NQReportCtrlHeader* stillThere = GetHeader())
        stillThere->Redraw();
    OnColumnsChanged();
    return sized;
}

bool NQColumnReportCtrl::ApplySizing(int32_t first, int32_t last, NQColumnSizing sizing, int32_t total) {
    std::optional<std::vector<NQMeasuredColumn>> columns = MeasureColumns(first, last, total, sizing);
    if (!columns)
        return false;
    const bool wholeRange = first == 0 && last == GetColumnCount() - 1;
    if (SharesWidth(sizing) && !wholeRange)
        sizing = NQColumnSizing::Content;
    NQDistributeWidth(*columns, sizing, total);
    for (const NQMeasuredColumn& column : *columns)
        SetColumnWidth(column.column, column.width);
    return true;
}

int32_t NQColumnReportCtrl::GetWidthToFill() {
    RecalcLayout();
    int32_t width = GetItemsArea().Width();
    if (!NeedsVerticalScrollbar(nullptr))
        width -= GetScrollbarSizes().cx;  // So that the columns still fit once the bar shows.
    return width;
}

NQItemArray NQColumnReportCtrl::SampleRows() {
    const int32_t step = std::max(1, GetRowCount() / std::max(1, GetMeasureRowBudget()));
    NQItemArray rows;
    int32_t counted = 0;
    for (NQReportCtrlItem* item : Items(NQItemWalk::All)) {
        if (item->IsExcluded())
            continue;
        if (counted++ % step == 0)
            rows.Add(item);
    }
    return rows;
}

std::optional<std::vector<NQMeasuredColumn>> NQColumnReportCtrl::MeasureColumns(int32_t first, int32_t last,
                                                                                int32_t& total, NQColumnSizing sizing) {
    if (!UsesColumns() || first < 0)
        return std::nullopt;
    if (total == kFullWidth)
        total = GetWidthToFill();
    if (total < 1 && NeedsWidth(sizing))
        return std::nullopt;

    const NQReportCtrlHeader* header = GetHeader();
    std::vector<NQMeasuredColumn> measured;
    if (!header)
        return measured;
    if (last == kLastColumn)
        last = header->GetColumnCount() - 1;

    // Captions are measured in the control's font, cells in the weight that measuring asks for.
    NQFontDescriptor descriptor = NQFontDescriptor::Of(GetFont().Get());
    std::vector<CColumnSamples> samples = MeasureCaptions(*header, first, last, descriptor.CreateFont().Get());
    descriptor.weight = GetMeasureFontWeight();
    MeasureSampledCells(samples, sizing, descriptor.CreateFont().Get());
    for (CColumnSamples& column : samples)
        measured.push_back(ChooseWidth(column));
    return measured;
}

std::vector<NQColumnReportCtrl::CColumnSamples> NQColumnReportCtrl::MeasureCaptions(const NQReportCtrlHeader& header,
                                                                                    int32_t first, int32_t last,
                                                                                    INQFont* font) {
    std::vector<CColumnSamples> samples;
    for (int32_t column = first; column <= last && column < GetColumnCount(); ++column) {
        const NQSize caption = NQMeasureText(header.GetColumn(column)->name, font, kTextLeft, kUnlimitedWidth);
        samples.push_back({column, caption.cx + kCaptionPadding, GetFixedColumnWidth(column), {}});
    }
    return samples;
}

// Columns of a fixed width need no cells.
void NQColumnReportCtrl::MeasureSampledCells(std::vector<CColumnSamples>& samples, NQColumnSizing sizing,
                                             INQFont* font) {
    const bool limitCells = samples.size() > 1 && SharesWidth(sizing);
    for (const NQReportCtrlItem* row : SampleRows()) {
        for (CColumnSamples& column : samples) {
            if (column.fixedWidth >= 1)
                continue;
            int32_t width = MeasureCell(column.column, *row, font);
            if (limitCells)
                width = std::min(width, Scale(kSharedCellLimit, NQScaleMode::Content));
            if (width > 0)
                column.cells.push_back(width);
        }
    }
}

// Takes the column's cells.
NQMeasuredColumn NQColumnReportCtrl::ChooseWidth(CColumnSamples& column) {
    int32_t width = column.fixedWidth;
    if (width < 1) {
        width = NQChooseColumnWidth(column.caption, std::move(column.cells), UsesPercentileWidth());
        width = NQClampColumnWidth(width + GetColumnExtraWidth(column.column));
    }
    return {column.column, width, IsColumnFixed(column.column)};
}
