#pragma once

#include <memory>
#include <vector>

#include "vis2d/components/warp/row_shader.h"
#include "vis2d/memory_budget.h"
#include "vis2d/value_text.h"
#include "vis2d/work_slice.h"

// What a distance of 1 is half of. Stored in scripts; any other value leaves every pixel in its place.
enum class RadiusMode : int32_t {
    SmallestDimension = 0,
    LargestDimension = 1,
    CornerToCorner = 2,
    Width = 3,
    Height = 4,
};

struct TransformGeometry {
    RadiusMode radiusMode = RadiusMode::CornerToCorner;
    bool clipAtMaxRadius = true;  // Pixels whose source has a distance above 1 get none.
    FractionPoint center;         // From the middle; (1, 1) is the bottom right corner.
};

// How the sources of a TransformMap are moved for one frame, in pixels.
struct TransformShift {
    NQPoint scroll;
    NQPoint zoom;  // The offset at the left or top edge; it runs to about its opposite. A negative one is constant.
};

// The motion of the Transform: for every pixel, where it takes its colour from. Entries are unsigned, reach 2048
// pixels from the top left corner and wrap beyond.
class TransformMap {
public:
    // The equation runs in Build, once for every pixel, with angles running clockwise on the screen.
    TransformMap(NQSize size, const wchar_t* equation, const TransformGeometry& geometry);
    TransformMap(const TransformMap&) = delete;
    TransformMap& operator=(const TransformMap&) = delete;
    ~TransformMap();

    [[nodiscard]] static int64_t BytesFor(NQSize size) {
        return int64_t{size.cx} * size.cy * int64_t{sizeof(MapEntry)};
    }

    [[nodiscard]] NQSize GetSize() const { return m_size; }

    // Runs the equation for the next pixels, row by row from the top as a build in one go does, until every pixel has
    // its source or the slice is used up. True once the map is done. The equation's variables keep their values from
    // one slice to the next. Copies of the equation for the paint's threads are held of `budget`, which may be null;
    // the map must not outlive it.
    bool Build(WorkSlice& slice, CVisMemoryBudget* budget);
    [[nodiscard]] bool IsDone() const { return !m_equation; }

    // Writes those pixels of `region` that are not on the border: each is its source, blurred with the four pixels
    // beside it and faded. Draws two random numbers, and one more for each row. The frame must have the map's size.
    void Apply(const WarpFrame& frame, const NQRect& region, const TransformShift& shift, ChannelWords fade) const;

private:
    class Equation;

    void FillWithIdentity();
    // Leaves the map as Build's pixels in order would, only sooner, when the equation's pixels are independent.
    void MakeRowsInBands(WorkSlice& slice, CVisMemoryBudget* budget);

    NQSize m_size;
    std::unique_ptr<Equation> m_equation;     // Null once the map is done.
    std::vector<MapEntry> m_entries;          // Row by row from the top.
    mutable std::vector<int> m_phasesAcross;  // Apply's, for each row: where its zoom starts.
};
