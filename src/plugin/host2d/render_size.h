#pragma once

#include "nq/geometry.h"

inline constexpr int kLowestQuality = 1;
inline constexpr int kNormalQuality = 3;
inline constexpr int kHighestQuality = 5;

// The size at which frames are rendered for a window. Small windows get their own size; others get their shape within
// the quality's pixel budget. A quality out of range counts as normal.
[[nodiscard]] NQSize ComputeRenderSize(NQSize window, int quality);
