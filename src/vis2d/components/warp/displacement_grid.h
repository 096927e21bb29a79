#pragma once

#include <vector>

#include "vis2d/components/warp/polar_table.h"
#include "vis2d/components/warp/remap_pass.h"
#include "vis2d/memory_budget.h"

// The motion of the Dynamic Transform: an equation says where every eighth pixel of every eighth row takes its colour
// from, and the pixels between are interpolated. The polar centre is that of the grid, which overhangs the area, and
// so lies a little right of and below the middle.
class DisplacementGrid {
public:
    // From a grid point to its source, in 1/32 pixel.
    struct Displacement {
        int32_t x = 0;
        int32_t y = 0;
    };

    static constexpr int kSpacing = 8;

    // The area must not be empty.
    explicit DisplacementGrid(NQSize area);

    [[nodiscard]] static int64_t BytesFor(NQSize area) {
        const NQSize points = PointsFor(area);
        return PolarTable::BytesFor(points) +
               (int64_t{points.cx} * points.cy + points.cx + 1) * int64_t{sizeof(Displacement)};
    }

    // Copies of the equation for the threads of the paint are held of `budget`, which may be null; the grid must not
    // outlive it.
    void Update(CMathEvaluator& pixelEquation, CVisMemoryBudget* budget);

    // The frame must have the size of the area.
    void Remap(const WarpFrame& frame, RemapEdges edges, const Shading& shading);

private:
    [[nodiscard]] static NQSize PointsFor(NQSize area) { return {area.cx / kSpacing + 1, area.cy / kSpacing + 1}; }
    // Into `row`, which has room for a displacement more than the grid has columns.
    void InterpolateRow(int y, Displacement* row) const;

    NQSize m_points;
    PolarTable m_polar;
    std::vector<Displacement> m_displacements;
    CEquationBands m_pixelBands;  // When the pixel equation's points are independent.
    // For each thread of the paint, where the grid's columns cross the row that it works on; the last one twice.
    std::vector<Displacement> m_rows;
};
