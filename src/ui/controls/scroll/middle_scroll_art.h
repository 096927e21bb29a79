#pragma once

#include "base/unique_handle.h"
#include "nq/geometry.h"

enum NQScrollDirections : uint32_t { kScrollVertically = 1, kScrollHorizontally = 2 };

// The cursors and the origin mark of middle-button scrolling: a diamond with arrowheads around it.
class NQMiddleScrollArt {
public:
    explicit NQMiddleScrollArt(uint32_t directions);

    // The cursor that points the way of the step; for no step, all the ways that are open.
    [[nodiscard]] HCURSOR GetCursor(const NQPoint& step) const;
    [[nodiscard]] HICON GetOriginMark() const { return m_originMark.Get(); }

private:
    using UniqueCursor = UniqueResource<HCURSOR, ::DestroyCursor>;

    UniqueCursor m_cursors[3][3];  // Rows from the north, columns from the west; empty for a way that is closed.
    UniqueIcon m_originMark;
};
