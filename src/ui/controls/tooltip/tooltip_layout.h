// Where a tooltip, its text and its picture go. Nothing here needs a window.
#pragma once

#include "nq/geometry.h"

constexpr int32_t kTooltipHeightPercent = 80;  // The most that a tooltip takes of its monitor.

struct NQTooltipPictureStyle {
    bool noTallerThanText = true;
    bool aboveText = false;  // Else to its left.
    NQSize preferredSize;    // These two are at the base scale; 0 by 0 is none.
    NQSize maximumSize;
};

// `text` is 0 by 0 when there is none. A picture without an area gets no room.
[[nodiscard]] NQSize NQFitTooltipPicture(const NQSize& picture, const NQSize& text, const NQSize& monitor,
                                         const NQRect& margins, const NQTooltipPictureStyle& style);

// Without the margins.
[[nodiscard]] NQSize NQGetTooltipContentSize(const NQSize& text, const NQSize& picture, bool pictureAboveText);

// Below the other tooltip if the two overlap, or above it when there is no room.
[[nodiscard]] NQRect NQAvoidOtherTooltip(const NQRect& rect, const NQRect& other, const NQRect& monitor);
