#pragma once

#include <numbers>
#include <optional>

#include "core/motion/vector3.h"

constexpr float kPi = std::numbers::pi_v<float>;

[[nodiscard]] constexpr float Dot(const NQVector3& a, const NQVector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

[[nodiscard]] constexpr NQVector3 Cross(const NQVector3& a, const NQVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The zero vector stays zero.
[[nodiscard]] NQVector3 Normalized(NQVector3 vector);

// The same turn within one revolution either way. An angle that only grew would lose its fractions to the float, and
// after some days of steady turning stop moving at all.
[[nodiscard]] float WrapAngle(float radians);
[[nodiscard]] NQVector3 WrapAngles(const NQVector3& radians);

// On the screen in pixels, or in fractions of a texture or of the screen. y grows downwards.
struct RectF {
    float left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] constexpr float Width() const { return right - left; }
    [[nodiscard]] constexpr float Height() const { return bottom - top; }
    [[nodiscard]] constexpr float CenterX() const { return (left + right) / 2; }
    [[nodiscard]] constexpr float CenterY() const { return (top + bottom) / 2; }
    constexpr bool operator==(const RectF&) const = default;
};

constexpr RectF kWholeTexture{0, 0, 1, 1};

// The direction need not have length 1; distances along the ray count in its length.
struct Ray {
    NQVector3 origin;
    NQVector3 direction;
};

// origin + distance * direction = a + u * (b - a) + v * (c - a)
struct TriangleHit {
    float u = 0;
    float v = 0;
    float distance = 0;
};

// Hits both sides of the triangle, but nothing behind the origin and nothing parallel to the ray.
[[nodiscard]] std::optional<TriangleHit> IntersectRayTriangle(const NQVector3& a, const NQVector3& b,
                                                              const NQVector3& c, const Ray& ray);
