/*
 * Converts between a slider's value and the place of its handle, in both directions. GetRects goes
 * from the shown value to pixels and SetValueFromPoint from a pointer position to a value, both
 * scaling by the track's length less the handle's. SetValueFromPoint and Step end in SetValue,
 * which does the clamping.
 */
#include "ui/controls/basic/slider_geometry.h"

#include <cmath>

#include "base/truncate.h"

namespace {

constexpr double kStandardStepsInRange = 100.0;

}  // namespace

NQSliderGeometry::NQSliderGeometry(NQSliderStyle style)
    : vertical(style == NQSliderStyle::Vertical || style == NQSliderStyle::VerticalReversed),
      reversed(style == NQSliderStyle::HorizontalReversed || style == NQSliderStyle::VerticalReversed) {}

// An empty or inverted range gives 0, which also avoids dividing by zero.
double NQSliderGeometry::GetFraction(double ofValue) const {
    return GetRange() > 0.0 ? std::clamp((ofValue - minimum) / GetRange(), 0.0, 1.0) : 0.0;
}

NQSliderGeometry::Rects NQSliderGeometry::GetRects() const {
    const double fraction = GetFraction(GetShownValue());
    const double along = reversed ? 1.0 - fraction : fraction;

    // Centring settles the position across the track; the one along it is then overwritten. A
    // track 100 wide with a handle of 20 leaves 80 to travel, so a fraction of 0.25 puts the
    // handle 20 from the left.
    NQPoint corner = background.Centered(handleSize).TopLeft();
    if (vertical)
        corner.y = track.top + TruncateToInt((track.Height() - handleSize.cy) * along);
    else
        corner.x = track.left + TruncateToInt((track.Width() - handleSize.cx) * along);
    const NQRect handle = NQRect::At(corner, handleSize);

    NQRect front = background;
    if (vertical)
        (reversed ? front.top : front.bottom) = handle.Center().y;
    else
        front.right = handle.Center().x;
    return {background, front, handle};
}

void NQSliderGeometry::SetValue(double newValue, Target target, double exponent) {
    // With a range of 0 to 100 and an exponent of 2, 25 becomes the square root of 0.25, and is
    // stored as 50.
    if (exponent != 1.0)
        newValue = std::pow(GetFraction(newValue), 1.0 / exponent) * GetRange() + minimum;
    (target == Target::Tracking ? trackingValue : value) = std::min(std::max(newValue, minimum), maximum);
}

void NQSliderGeometry::SetValueFromPoint(const NQPoint& point) {
    const int32_t handle = vertical ? handleSize.cy : handleSize.cx;
    const int32_t travel = (vertical ? track.Height() : track.Width()) - handle;
    const int32_t center = (vertical ? point.y - track.top : point.x - track.left) - (dragging ? grabOffset : 0);
    const int32_t halfHandle = handle / 2;  // Whole units, as the point is: an odd handle rounds down.
    // May fall outside 0 to 1 when the pointer leaves the track; SetValue clamps the result.
    const double along = travel > 0 ? static_cast<double>(center - halfHandle) / travel : 0.0;
    SetValue(GetRange() * (reversed ? 1.0 - along : along) + minimum, Target::Tracking);
}

void NQSliderGeometry::Step(double steps) {
    // Steps start from the committed value, even during a drag. With no step set, a range of 0 to
    // 50 moves by 0.5.
    const double change = step != 0.0 ? step * steps : GetRange() * steps / kStandardStepsInRange;
    SetValue(value + (reversed ? -change : change), Target::Committed);
}
