#include "runtime/shell/geometry.h"

#include "base/truncate.h"

namespace {

template <class Real>
int32_t RoundAwayFromZero(Real value) {
    return TruncateToInt(value > 0 ? value + Real{0.5} : value - Real{0.5});
}

NQSize ShrinkKeepingAspect(NQSize size, NQSize limit) {
    if (size.IsEmpty() || limit.IsEmpty())
        return limit;
    const double scale =
        std::min({static_cast<double>(limit.cy) / size.cy, static_cast<double>(limit.cx) / size.cx, 1.0});
    return {RoundAwayFromZero(scale * size.cx), RoundAwayFromZero(scale * size.cy)};
}

// y = slope * x + intercept
class Line {
public:
    Line(const NQPoint& a, const NQPoint& b)
        : m_slope(a.x == b.x ? kVertical
                             : static_cast<float>(int64_t{a.y} - b.y) / static_cast<float>(int64_t{a.x} - b.x)),
          m_intercept(static_cast<float>(a.y) - static_cast<float>(a.x) * m_slope) {}

    void ClipVertically(const NQRect& rect, NQPoint& point) const {
        if (point.y < rect.top)
            point = AtRow(rect.top);
        if (point.y >= rect.bottom)
            point = AtRow(rect.bottom - 1);
    }

    void ClipHorizontally(const NQRect& rect, NQPoint& point) const {
        if (point.x < rect.left)
            point = AtColumn(rect.left);
        if (point.x >= rect.right)
            point = AtColumn(rect.right - 1);
    }

private:
    static constexpr float kVertical = 1e30f;

    [[nodiscard]] NQPoint AtRow(int32_t y) const {
        return {RoundAwayFromZero((static_cast<float>(y) - m_intercept) / m_slope), y};
    }
    [[nodiscard]] NQPoint AtColumn(int32_t x) const {
        return {x, RoundAwayFromZero(static_cast<float>(x) * m_slope + m_intercept)};
    }

    float m_slope;
    float m_intercept;
};

}  // namespace

NQRect FitRectToSize(const NQRect& area, NQSize size, NQFit fit) {
    const NQSize limit = area.Size();
    size = {size.cx < 0 ? limit.cx : size.cx, size.cy < 0 ? limit.cy : size.cy};
    if (size.cx > limit.cx || size.cy > limit.cy) {
        if (fit == NQFit::KeepAspect)
            size = ShrinkKeepingAspect(size, limit);
        else if (fit == NQFit::Cut)
            size = {std::min(size.cx, limit.cx), std::min(size.cy, limit.cy)};
    }
    return area.Centered(size);
}

NQRect FitRectAspect(const NQRect& rect, double aspect) {
    const double width = rect.Width();
    const double height = rect.Height();
    if (width / std::max(height, 1.0) > aspect)
        return rect.Deflated(RoundAwayFromZero((width - height * aspect) / 2), 0);
    return rect.Deflated(0, RoundAwayFromZero((height - width / aspect) / 2));
}

void ClipLineToRect(const NQRect& rect, NQPoint& from, NQPoint& to) {
    const Line line(from, to);
    const bool isHorizontal = from.y == to.y;
    const bool isVertical = from.x == to.x;
    for (NQPoint* point : {&from, &to}) {
        if (!isHorizontal)
            line.ClipVertically(rect, *point);
        if (!isVertical)
            line.ClipHorizontally(rect, *point);
    }
}

void NormalizeVector3(NQVector3& vector) {
    const float length = vector.GetLength();
    vector = length != 0 ? vector / length : NQVector3{};
}
