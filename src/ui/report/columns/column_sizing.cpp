#include "ui/report/columns/column_sizing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/truncate.h"
#include "runtime/app/tools.h"

namespace {

constexpr int32_t kMinColumnWidth = 16;
constexpr int32_t kMaxColumnWidth = 2000;
// Above this a column may leave its few widest cells cut, so that one long text does not widen it for all.
constexpr int32_t kOutlierThreshold = 80;
constexpr double kOutlierPercentile = 0.85;
// Unless the widest cell is at least this much wider than the percentile, it is shown whole after all.
constexpr int32_t kOutlierMargin = 16;

enum class Columns : bool { All, Flexible };

[[nodiscard]] int32_t SumOf(const std::vector<NQMeasuredColumn>& columns, Columns which) {
    int32_t sum = 0;
    for (const NQMeasuredColumn& column : columns) {
        if (which == Columns::All || !column.fixed)
            sum += column.width;
    }
    return sum;
}

// Lets the columns end exactly at `available`.
void StretchLastColumn(std::vector<NQMeasuredColumn>& columns, int32_t available) {
    if (columns.size() < 2)
        return;
    const int32_t beforeLast = SumOf(columns, Columns::All) - columns.back().width;
    if (beforeLast < available)
        columns.back().width = available - beforeLast;
}

void ShareEqually(std::vector<NQMeasuredColumn>& columns, int32_t total) {
    const auto count = static_cast<int32_t>(columns.size());
    if (count == 0)
        return;
    const int32_t width = total / count;
    for (NQMeasuredColumn& column : columns)
        column.width = width;
    columns.back().width = total - (count - 1) * width;
}

void FitToWidth(std::vector<NQMeasuredColumn>& columns, NQColumnSizing sizing, int32_t total) {
    const int32_t available = total - 1;  // The last pixel is the grid line's.
    const int32_t sum = SumOf(columns, Columns::All);
    const int32_t flexibleSum = SumOf(columns, Columns::Flexible);
    const auto flexibleCount = std::ranges::count_if(columns, [](const auto& column) { return !column.fixed; });

    if (sum <= available) {
        if (sizing == NQColumnSizing::Shrink)
            return;
        const int32_t share = flexibleCount > 0 ? (available - sum) / static_cast<int32_t>(flexibleCount) : 0;
        for (NQMeasuredColumn& column : columns) {
            if (!column.fixed)
                column.width += share;
        }
    } else {
        const int32_t target = available - (sum - flexibleSum);
        if (flexibleSum <= 0)
            return;
        for (NQMeasuredColumn& column : columns) {
            if (!column.fixed) {
                const double share = static_cast<double>(column.width) / flexibleSum * target;
                column.width = std::max(0, TruncateToInt(share + 0.5));
            }
        }
    }
    StretchLastColumn(columns, available);
}

}  // namespace

int32_t NQClampColumnWidth(int32_t width) {
    return std::max(std::min(width, Scale(kMaxColumnWidth)), Scale(kMinColumnWidth));
}

int32_t NQChooseColumnWidth(int32_t captionWidth, std::vector<int32_t> cellWidths, bool ignoreOutliers) {
    cellWidths.push_back(captionWidth);
    std::ranges::sort(cellWidths);
    const int32_t widest = cellWidths.back();
    int32_t width = widest;
    if (widest > Scale(kOutlierThreshold) && ignoreOutliers) {
        const auto count = cellWidths.size();
        const auto index = std::min(static_cast<size_t>(static_cast<double>(count) * kOutlierPercentile), count - 1);
        width = cellWidths[index];
        if (widest - width < Scale(kOutlierMargin))
            width = widest;
    }
    return std::max(width, captionWidth);
}

void NQDistributeWidth(std::vector<NQMeasuredColumn>& columns, NQColumnSizing sizing, int32_t total) {
    switch (sizing) {
    case NQColumnSizing::Equal:
        ShareEqually(columns, total);
        break;
    case NQColumnSizing::Fill:
    case NQColumnSizing::Shrink:
        FitToWidth(columns, sizing, total);
        break;
    default:
        break;  // Each keeps the width of its content.
    }
}
