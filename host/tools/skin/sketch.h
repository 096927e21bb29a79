#pragma once

#include <initializer_list>

#include "nq/image.h"

// Draws anti-aliased shapes into one frame of an image. Lengths are given at the base scale. Boxes snap to whole
// pixels, so that their edges and hairlines stay sharp at any scale.
class Sketch {
public:
    struct Offset {
        double x;
        double y;
    };

    Sketch(INQImage& image, const NQRect& frame, double scale) : m_image(image), m_frame(frame), m_scale(scale) {}

    [[nodiscard]] const NQRect& Frame() const { return m_frame; }
    [[nodiscard]] int32_t Pixels(double length) const;
    [[nodiscard]] int32_t Hairline() const;
    // The frame less a margin.
    [[nodiscard]] NQRect Inset(double across, double down) const;
    // Around the frame's centre, with equal margins on opposite sides. A negative length takes the frame's.
    [[nodiscard]] NQRect Middle(double width, double height) const;

    // A radius beyond half the shorter side gives round ends.
    void Fill(const NQRect& box, double radius, NQColor color, uint8_t alpha = kOpaque);
    void FillOutlined(const NQRect& box, double radius, NQColor fill, NQColor outline, uint8_t fillAlpha = kOpaque);
    // A line with round joints through points that are given from the frame's centre.
    void Stroke(std::initializer_list<Offset> points, double width, NQColor color);

private:
    template <class Coverage>
    void Paint(NQColor color, uint8_t alpha, const Coverage& coverage);

    INQImage& m_image;
    const NQRect m_frame;
    const double m_scale;
};
