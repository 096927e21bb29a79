#pragma once

#include "nq/geometry.h"

// Where a menu goes on its monitor. A menu hangs from the bottom left corner of its anchor if it can, and otherwise
// stands on the top edge or ends at the right one.

enum class NQMenuDirection : int32_t { Left = -1, Right = 1 };

struct NQMenuPlaceRequest {
    NQRect monitor;
    NQRect anchor;
    NQSize size;            // With every entry showing.
    int32_t maxHeight = 0;  // None when 0 or less.
    int32_t rowOffset = 0;  // Lines the first or last row up with the anchor, instead of the window's edge.
    NQMenuDirection direction = NQMenuDirection::Right;  // To try first.
    bool fixedHeight = false;                            // Rather shorten the menu than cover the anchor.
};

struct NQMenuPlace {
    NQRect rect;
    NQMenuDirection direction = NQMenuDirection::Right;
};

[[nodiscard]] NQMenuPlace NQPlaceMenu(const NQMenuPlaceRequest& request);

// An entry's rectangle turned inside out, so that its sub-menu comes to lie beside it.
[[nodiscard]] constexpr NQRect NQSubMenuAnchor(const NQRect& entry) {
    return {entry.right, entry.bottom, entry.left, entry.top};
}
