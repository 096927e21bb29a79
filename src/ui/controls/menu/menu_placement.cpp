#include "ui/controls/menu/menu_placement.h"

namespace {

constexpr int32_t kMaxHeightPercent = 75;  // Of the monitor's.

void PlaceVertically(const NQMenuPlaceRequest& request, NQRect& rect) {
    const NQRect& monitor = request.monitor;
    const NQRect& anchor = request.anchor;
    int32_t height = std::min(request.size.cy, monitor.Height() * kMaxHeightPercent / 100);
    if (request.maxHeight > 0)
        height = std::min(height, request.maxHeight);

    const int32_t roomBelow = monitor.bottom - anchor.bottom;
    const int32_t overflow = std::max(height - roomBelow, 0);
    const bool below = overflow == 0 || anchor.bottom - monitor.top <= roomBelow;
    const int32_t top = below ? anchor.bottom - request.rowOffset - (request.fixedHeight ? 0 : overflow)
                              : anchor.top + request.rowOffset - height;
    rect.top = std::max(top, monitor.top);
    rect.bottom = std::min(rect.top + height, !below && request.fixedHeight ? anchor.top : monitor.bottom);
}

NQMenuDirection PlaceHorizontally(const NQMenuPlaceRequest& request, NQRect& rect) {
    const NQRect& monitor = request.monitor;
    const NQRect& anchor = request.anchor;
    const int32_t width = std::min(request.size.cx, monitor.Width());
    const int32_t roomRight = monitor.right - anchor.left;
    const bool goesLeft =
        (request.direction == NQMenuDirection::Left || roomRight < width) && roomRight < anchor.right - monitor.left;
    rect.left = std::clamp(goesLeft ? anchor.right - width : anchor.left, monitor.left, monitor.right - width);
    rect.right = rect.left + width;
    return goesLeft ? NQMenuDirection::Left : NQMenuDirection::Right;
}

}  // namespace

NQMenuPlace NQPlaceMenu(const NQMenuPlaceRequest& request) {
    NQMenuPlace place;
    PlaceVertically(request, place.rect);
    place.direction = PlaceHorizontally(request, place.rect);
    return place;
}
