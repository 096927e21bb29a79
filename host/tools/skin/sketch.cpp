#include "tools/skin/sketch.h"

#include <algorithm>
#include <cmath>

#include "common/pixels.h"

namespace {

using Point = Sketch::Offset;

// The share of a pixel that a shape covers, from the distance between its centre and the outline (negative inside).
double CoverageAt(double distance) {
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

double BoxCoverage(Point point, const NQRect& box, double radius) {
    if (box.IsEmpty())
        return 0.0;
    const double halfWidth = box.Width() / 2.0;
    const double halfHeight = box.Height() / 2.0;
    radius = std::clamp(radius, 0.0, std::min(halfWidth, halfHeight));
    const double x = std::abs(point.x - box.left - halfWidth) - halfWidth + radius;
    const double y = std::abs(point.y - box.top - halfHeight) - halfHeight + radius;
    return CoverageAt(std::hypot(std::max(x, 0.0), std::max(y, 0.0)) + std::min(std::max(x, y), 0.0) - radius);
}

double DistanceToSegment(Point point, Point from, Point to) {
    const Point along{to.x - from.x, to.y - from.y};
    const double reach = (point.x - from.x) * along.x + (point.y - from.y) * along.y;
    const double share = std::clamp(reach / (along.x * along.x + along.y * along.y), 0.0, 1.0);
    return std::hypot(point.x - from.x - share * along.x, point.y - from.y - share * along.y);
}

}  // namespace

template <class Coverage>
void Sketch::Paint(NQColor color, uint8_t alpha, const Coverage& coverage) {
    for (int32_t y = m_frame.top; y < m_frame.bottom; ++y) {
        for (int32_t x = m_frame.left; x < m_frame.right; ++x) {
            if (const uint32_t share = std::lround(coverage(Point{x + 0.5, y + 0.5}) * alpha))
                m_image.SetPixel(x, y, Over(PixelOf(color, share), m_image.GetPixel(x, y)));
        }
    }
}

int32_t Sketch::Pixels(double length) const {
    return std::lround(length * m_scale);
}

int32_t Sketch::Hairline() const {
    return std::max(static_cast<int32_t>(m_scale), 1);
}

NQRect Sketch::Inset(double across, double down) const {
    return m_frame.Deflated(Pixels(across), Pixels(down));
}

NQRect Sketch::Middle(double width, double height) const {
    const auto margin = [&](int32_t room, double length) {
        return length < 0.0 ? 0 : std::max((room - Pixels(length)) / 2, 0);
    };
    return m_frame.Deflated(margin(m_frame.Width(), width), margin(m_frame.Height(), height));
}

void Sketch::Fill(const NQRect& box, double radius, NQColor color, uint8_t alpha) {
    Paint(color, alpha, [&](Point point) { return BoxCoverage(point, box, radius * m_scale); });
}

void Sketch::FillOutlined(const NQRect& box, double radius, NQColor fill, NQColor outline, uint8_t fillAlpha) {
    const NQRect inner = box.Deflated(Hairline(), Hairline());
    const double outerRadius = radius * m_scale;
    const auto insideShare = [&](Point point) { return BoxCoverage(point, inner, outerRadius - Hairline()); };
    // The fill reaches under the outline's inner edge, so that no gap shows between the two.
    Paint(fill, fillAlpha, [&](Point point) { return std::ceil(insideShare(point)); });
    Paint(outline, kOpaque,
          [&](Point point) { return std::max(BoxCoverage(point, box, outerRadius) - insideShare(point), 0.0); });
}

void Sketch::Stroke(std::initializer_list<Offset> points, double width, NQColor color) {
    const Point center{(m_frame.left + m_frame.right) / 2.0, (m_frame.top + m_frame.bottom) / 2.0};
    Paint(color, kOpaque, [&](Point point) {
        const Point offset{(point.x - center.x) / m_scale, (point.y - center.y) / m_scale};
        double distance = HUGE_VAL;
        for (const Offset* from = points.begin(); from + 1 < points.end(); ++from)
            distance = std::min(distance, DistanceToSegment(offset, from[0], from[1]));
        return CoverageAt((distance - width / 2) * m_scale);
    });
}
