#pragma once

#include "core/motion/vector3.h"
#include "nq/geometry.h"

// What becomes of a size that is too large for its area.
enum class NQFit { KeepSize, Cut, KeepAspect };

// A rectangle of that size, centred on the area. A negative width or height stands for the area's.
[[nodiscard]] NQRect FitRectToSize(const NQRect& area, NQSize size, NQFit fit);

// The largest rectangle of that width-to-height ratio in the middle of `rect`.
[[nodiscard]] NQRect FitRectAspect(const NQRect& rect, double aspect);

// Moves both ends along their line into the rectangle. A line that misses it is not rejected, so the ends can still lie
// outside afterwards.
void ClipLineToRect(const NQRect& rect, NQPoint& from, NQPoint& to);

// To length 1; a zero vector stays zero.
void NormalizeVector3(NQVector3& vector);
