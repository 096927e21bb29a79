// The rules of a popup's placement that need no window. Monitors come with the primary one first.
#pragma once

#include <span>

#include "nq/geometry.h"

[[nodiscard]] bool NQIsCenterOnMonitor(const NQRect& rect, std::span<const NQRect> monitors);

// Moves a rectangle onto the monitors, or into the middle of the primary one when its centre is on none.
[[nodiscard]] NQRect NQFitToMonitors(const NQRect& rect, std::span<const NQRect> monitors);

// A stored placement is divided by the scale factor, rounded to a whole number, and carries a flag that says so.
[[nodiscard]] WINDOWPLACEMENT NQPlacementToStored(WINDOWPLACEMENT placement, double scaleFactor);
[[nodiscard]] WINDOWPLACEMENT NQPlacementFromStored(WINDOWPLACEMENT placement, double scaleFactor);
