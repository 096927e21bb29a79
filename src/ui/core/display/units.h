#pragma once

#include "nq/geometry.h"
#include "runtime/app/tools.h"

// Between the system's device pixels and the toolkit's units. They are the same without the tools module.

[[nodiscard]] inline NQPoint NQPixelsToUnits(const NQPoint& pixels) {
    INQDisplayScaler* scaler = GetDisplayScaler();
    return scaler ? scaler->PointToUnits(pixels) : pixels;
}

[[nodiscard]] inline NQRect NQPixelsToUnits(const NQRect& pixels) {
    INQDisplayScaler* scaler = GetDisplayScaler();
    return scaler ? scaler->RectToUnits(pixels) : pixels;
}

[[nodiscard]] inline NQRect NQUnitsToPixels(const NQRect& units) {
    INQDisplayScaler* scaler = GetDisplayScaler();
    return scaler ? scaler->RectToPixels(units) : units;
}
