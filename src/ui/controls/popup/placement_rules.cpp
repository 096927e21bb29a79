#include "ui/controls/popup/placement_rules.h"

#include "base/truncate.h"
#include "runtime/shell/geometry.h"
#include "ui/controls/look.h"

namespace {

constexpr UINT kAtBaseScaleFlag = 0x100;

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the stored form");

template <class Change>
void ChangeCoordinates(WINDOWPLACEMENT& placement, Change change) {
    RECT& normal = placement.rcNormalPosition;
    for (LONG* coordinate : {&placement.ptMinPosition.x, &placement.ptMinPosition.y, &placement.ptMaxPosition.x,
                             &placement.ptMaxPosition.y, &normal.left, &normal.top, &normal.right, &normal.bottom})
        *coordinate = change(*coordinate);
}

int32_t WholeFactor(double scaleFactor) {
    return scaleFactor > 1.0 ? TruncateToInt(scaleFactor + 0.5) : 1;
}

}  // namespace

bool NQIsCenterOnMonitor(const NQRect& rect, std::span<const NQRect> monitors) {
    return std::ranges::any_of(monitors, [&](const NQRect& monitor) { return monitor.Contains(rect.Center()); });
}

NQRect NQFitToMonitors(const NQRect& rect, std::span<const NQRect> monitors) {
    if (monitors.empty())
        return rect;
    if (!NQIsCenterOnMonitor(rect, monitors))
        return FitRectToSize(monitors.front(), rect.Size(), NQFit::KeepSize);

    NQRect all;
    for (const NQRect& monitor : monitors)
        all = all.Union(monitor);
    return NQMoveInside(rect, all);
}

WINDOWPLACEMENT NQPlacementToStored(WINDOWPLACEMENT placement, double scaleFactor) {
    ChangeCoordinates(placement, [factor = WholeFactor(scaleFactor)](LONG value) { return value / factor; });
    placement.flags |= kAtBaseScaleFlag;
    return placement;
}

WINDOWPLACEMENT NQPlacementFromStored(WINDOWPLACEMENT placement, double scaleFactor) {
    if (placement.flags & kAtBaseScaleFlag)
        ChangeCoordinates(placement, [factor = WholeFactor(scaleFactor)](LONG value) { return value * factor; });
    placement.flags &= ~kAtBaseScaleFlag;
    return placement;
}
