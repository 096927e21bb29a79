// How wide columns become. Nothing here needs a window.
#pragma once

#include <cstdint>
#include <vector>

enum class NQColumnSizing : int32_t {
    None = -1,
    Content = 0,  // Each fits its content.
    Fill = 1,     // Together they fill the width, growing or shrinking from their content.
    Shrink = 2,   // As Content, but no wider than the width.
    Equal = 3,
    Custom = 4,
};

struct NQMeasuredColumn {
    int32_t column = 0;
    int32_t width = 0;
    bool fixed = false;  // It neither grows nor shrinks.
};

[[nodiscard]] int32_t NQClampColumnWidth(int32_t width);

// The width that shows the caption and the cells. With `ignoreOutliers`, the few widest cells may be cut.
[[nodiscard]] int32_t NQChooseColumnWidth(int32_t captionWidth, std::vector<int32_t> cellWidths, bool ignoreOutliers);

// Turns measured widths into those that the sizing asks for, given the total width.
void NQDistributeWidth(std::vector<NQMeasuredColumn>& columns, NQColumnSizing sizing, int32_t total);
