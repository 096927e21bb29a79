#pragma once

#include "nq/geometry.h"

// A reversed slider has its minimum at the right, or at the bottom.
enum class NQSliderStyle : uint32_t { Horizontal = 0, HorizontalReversed = 1, Vertical = 2, VerticalReversed = 3 };

// A slider's values and rectangles, apart from any window.
struct NQSliderGeometry {
    enum class Target : bool { Committed, Tracking };

    struct Rects {
        NQRect background;
        NQRect front;  // The part of the background that the handle has passed.
        NQRect handle;
    };

    explicit NQSliderGeometry(NQSliderStyle style);

    [[nodiscard]] double GetRange() const { return std::max(maximum - minimum, 0.0); }
    [[nodiscard]] double GetShownValue() const { return dragging ? trackingValue : value; }
    [[nodiscard]] Rects GetRects() const;

    // Clamps the value. An exponent above 1 gives the low values more of the range.
    void SetValue(double newValue, Target target, double exponent = 1.0);
    // Sets the tracking value that puts the handle under the point.
    void SetValueFromPoint(const NQPoint& point);
    // Moves the handle right or down by so many steps.
    void Step(double steps);

    bool vertical;
    bool reversed;
    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    double step = 0.0;  // 0 is a hundredth of the range.
    double trackingValue = 0.0;
    bool dragging = false;
    int32_t grabOffset = 0;  // From the handle's centre to where the drag took hold of it.
    NQSize handleSize;
    NQRect track;  // Where the handle may go.
    NQRect background;

private:
    [[nodiscard]] double GetFraction(double ofValue) const;
};
