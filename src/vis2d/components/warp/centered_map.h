#pragma once

#include <vector>

#include "vis2d/components/warp/polar_table.h"
#include "vis2d/components/warp/remap_pass.h"

// How a CenteredMap is turned, then scaled, then shifted for one frame. The defaults leave it as it is.
struct MapMotion {
    int32_t sine = 0;  // These four in 1/1024.
    int32_t cosine = kFractionOne;
    int32_t scaleX = kFractionOne;
    int32_t scaleY = kFractionOne;
    int32_t scrollRight = 0;  // These two in 1/32 pixel.
    int32_t scrollUp = 0;
};

// The motion of the Super Transform: for every pixel, the way from the centre to where it takes its colour from.
// Entries reach 1024 pixels and wrap beyond.
class CenteredMap {
public:
    // Every pixel starts in its own place. The area must not be empty.
    explicit CenteredMap(NQSize area);

    [[nodiscard]] static int64_t BytesFor(NQSize area) {
        return PolarTable::BytesFor(area) + int64_t{area.cx} * area.cy * int64_t{sizeof(MapEntry)};
    }

    // Makes the map again, from the first pixel on, by running an equation once for every pixel in Build.
    void Restart() { m_nextEntry = 0; }
    // Runs the equation for the next pixels, row by row from the top, until every pixel has its place or the slice is
    // used up. True once the map is done; the equation's variables carry over from one slice to the next. Copies of
    // the equation for the paint's threads are held of `budget` until the map is done; it may be null, and the map must
    // not outlive it.
    bool Build(CMathEvaluator& transformEquation, WorkSlice& slice, CVisMemoryBudget* budget);

    // The frame must have the size of the area, and the map be done.
    void Remap(const WarpFrame& frame, const MapMotion& motion, RemapEdges edges, const Shading& shading) const;

private:
    PolarTable m_polar;
    std::vector<MapEntry> m_entries;  // Row by row from the top.
    size_t m_nextEntry = 0;           // The size of the map once it is done.
    CEquationBands m_transformBands;  // When the equation's pixels are independent.
};
