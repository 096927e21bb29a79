/*
 * Moves a picture by a coarse grid of displacements: Update runs the equation at the grid points,
 * and Remap interpolates between them, first down to one row of the picture, then across it.
 * Update must come before Remap for the motion to show, since a new grid holds only zeros and
 * leaves pixels in place. Each thread interpolates into its own stretch of m_rows, while
 * m_displacements is only read during a remap.
 */
#include "vis2d/components/warp/displacement_grid.h"

namespace {

constexpr int kSpacing = DisplacementGrid::kSpacing;
constexpr int kWeightPerPixel = kFractionOne / kSpacing;

// Weights run from 0 to 1024, where the result is exactly `to`. The ends must differ by less than
// 2^21, or the product leaves 32 bits.
template <class Weight>
Weight Interpolate(int32_t from, int32_t to, Weight weight) {
    return from + (((to - from) * weight) >> kFractionBits);
}

}  // namespace

DisplacementGrid::DisplacementGrid(NQSize area)
    : m_points(PointsFor(area)),
      m_polar(m_points, kSpacing),
      m_displacements(static_cast<size_t>(m_points.cx) * m_points.cy) {}

void DisplacementGrid::Update(CMathEvaluator& pixelEquation, CVisMemoryBudget* budget) {
    const auto centerX = static_cast<float>(m_polar.Center().x);
    const auto centerY = static_cast<float>(m_polar.Center().y);
    // With a centre of (324, 244) and distances halved, the top left point's source lies about 162
    // right and 122 down, stored as 5184 and 3904.
    const auto moved = [&](int column, int row, PolarTable::Offset source) {
        const float dx = source.right + centerX - static_cast<float>(column * kSpacing);
        const float dy = centerY - source.up - static_cast<float>(row * kSpacing);
        m_displacements[static_cast<size_t>(row) * m_points.cx + column] = {TruncateToInt(dx * kSubpixels),
                                                                            TruncateToInt(dy * kSubpixels)};
    };
    if (m_pixelBands.Prepare(pixelEquation, PolarTable::kInputs, PaintBands().GetThreadCount(), budget))
        m_polar.TransformInBands(pixelEquation, m_pixelBands, moved);
    else
        m_polar.Transform(pixelEquation, moved);
}

void DisplacementGrid::Remap(const WarpFrame& frame, RemapEdges edges, const Shading& shading) {
    const size_t rowLength = m_points.cx + 1;
    // Sized before the pass, because the threads keep pointers into it.
    m_rows.resize(rowLength * PaintBands().GetThreadCount());
    RunRemapPass(frame, edges, shading, [this, rowLength](int thread) {
        return [this, row = &m_rows[rowLength * thread]]<int kWidth>(LaneWidth<kWidth>, int y, int threshold) {
            InterpolateRow(y, row);
            return [row, y, threshold](int x, int /*lanes*/) {
                // Lanes run from column 1 on and are no wider than a cell, which covers the eight pixels after its
                // left grid point, up to and including the right one.
                static_assert(kSpacing % kWidth == 0);
                // With eight lanes, x = 9 covers pixels 9 to 16: column 1, with weights from 128
                // to 1024.
                const int column = static_cast<unsigned>(x - 1) / kSpacing;
                const Displacement* cell = row + column;
                const Int32xN<kWidth> columns = x + Lanes<kWidth>::kIndexes;
                const Int32xN<kWidth> weights = (columns - column * kSpacing) * kWeightPerPixel;
                return Positions<kWidth>{columns + RoundToPixels(Interpolate(cell[0].x, cell[1].x, weights), threshold),
                                         y + RoundToPixels(Interpolate(cell[0].y, cell[1].y, weights), threshold)};
            };
        };
    });
}

void DisplacementGrid::InterpolateRow(int y, Displacement* row) const {
    const auto [columns, rows] = m_points;
    const Displacement* above = &m_displacements[static_cast<size_t>(y / kSpacing) * columns];
    // At a height of 484 the last grid row is 480, so rows 481 to 483 repeat it.
    const Displacement* below = y / kSpacing + 1 < rows ? above + columns : above;
    const int weight = y % kSpacing * kWeightPerPixel;
    for (int i = 0; i < columns; ++i)
        row[i] = {Interpolate(above[i].x, below[i].x, weight), Interpolate(above[i].y, below[i].y, weight)};
    // At a width of 644, pixels 641 to 643 lie past the last grid point and need this as their
    // right neighbour.
    row[columns] = row[columns - 1];
}
