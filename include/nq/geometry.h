#pragma once

#include <algorithm>
#include <cstdint>

#include "nq/win32.h"

// Points, sizes and rectangles with the layouts of their Win32 namesakes.

struct NQPoint {
    constexpr NQPoint() = default;
    constexpr NQPoint(int32_t atX, int32_t atY) : x(atX), y(atY) {}
    constexpr NQPoint(const POINT& point) : x(point.x), y(point.y) {}
    constexpr operator POINT() const { return {x, y}; }

    friend constexpr bool operator==(const NQPoint&, const NQPoint&) = default;
    friend constexpr NQPoint operator+(const NQPoint& a, const NQPoint& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr NQPoint operator-(const NQPoint& a, const NQPoint& b) { return {a.x - b.x, a.y - b.y}; }
    constexpr NQPoint operator-() const { return {-x, -y}; }

    int32_t x = 0;
    int32_t y = 0;
};

struct NQSize {
    [[nodiscard]] constexpr bool IsEmpty() const { return cx <= 0 || cy <= 0; }
    friend constexpr bool operator==(const NQSize&, const NQSize&) = default;

    int32_t cx = 0;
    int32_t cy = 0;
};

// The right and bottom edges lie outside. A rectangle also serves as the four widths of a border ("insets").
struct NQRect {
    constexpr NQRect() = default;
    constexpr NQRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    constexpr NQRect(const RECT& rect) : left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom) {}
    constexpr operator RECT() const { return {left, top, right, bottom}; }

    [[nodiscard]] static constexpr NQRect At(const NQPoint& corner, const NQSize& size) {
        return {corner.x, corner.y, corner.x + size.cx, corner.y + size.cy};
    }
    [[nodiscard]] static constexpr NQRect OfSize(const NQSize& size) { return {0, 0, size.cx, size.cy}; }

    [[nodiscard]] constexpr int32_t Width() const { return right - left; }
    [[nodiscard]] constexpr int32_t Height() const { return bottom - top; }
    [[nodiscard]] constexpr NQSize Size() const { return {Width(), Height()}; }
    [[nodiscard]] constexpr NQPoint TopLeft() const { return {left, top}; }
    [[nodiscard]] constexpr NQPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    [[nodiscard]] constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    [[nodiscard]] constexpr bool Contains(const NQPoint& point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    [[nodiscard]] constexpr bool Contains(const NQRect& inner) const {
        return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
    }
    [[nodiscard]] constexpr bool Intersects(const NQRect& other) const { return !Intersection(other).IsEmpty(); }

    // All zero when the two do not overlap.
    [[nodiscard]] constexpr NQRect Intersection(const NQRect& other) const {
        const NQRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                            std::min(bottom, other.bottom)};
        return common.IsEmpty() ? NQRect{} : common;
    }
    // An empty rectangle adds nothing.
    [[nodiscard]] constexpr NQRect Union(const NQRect& other) const {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    [[nodiscard]] constexpr NQRect Moved(const NQPoint& by) const {
        return {left + by.x, top + by.y, right + by.x, bottom + by.y};
    }
    [[nodiscard]] constexpr NQRect Inflated(int32_t dx, int32_t dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr NQRect Deflated(int32_t dx, int32_t dy) const { return Inflated(-dx, -dy); }
    [[nodiscard]] constexpr NQRect Deflated(const NQRect& insets) const {
        return {left + insets.left, top + insets.top, right - insets.right, bottom - insets.bottom};
    }
    // A rectangle of that size around this one's centre.
    [[nodiscard]] constexpr NQRect Centered(const NQSize& size) const {
        return At(Center() - NQPoint{size.cx / 2, size.cy / 2}, size);
    }

    friend constexpr bool operator==(const NQRect&, const NQRect&) = default;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

static_assert(sizeof(NQPoint) == sizeof(POINT) && sizeof(NQSize) == sizeof(SIZE) && sizeof(NQRect) == sizeof(RECT));
