#pragma once

#include "core/motion/vector3.h"

// Row-major and used with row vectors: a point p becomes p * M, and A * B applies A first.
// The layout is that of D3DMATRIX. Angles are in radians.
struct Matrix4 {
    float m[4][4];

    bool operator==(const Matrix4&) const = default;
};

constexpr Matrix4 kIdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The points with a x + b y + c z + d = 0.
struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
};

// The same plane with (a, b, c) of length 1.
[[nodiscard]] Plane NormalizePlane(const Plane& plane);

[[nodiscard]] Matrix4 operator*(const Matrix4& first, const Matrix4& second);

[[nodiscard]] Matrix4 MatrixTranslation(const NQVector3& offset);
[[nodiscard]] Matrix4 MatrixScaling(const NQVector3& factors);
// About x, then y, then z.
[[nodiscard]] Matrix4 MatrixRotationXYZ(float x, float y, float z);
// About z (roll), then x (pitch), then y (yaw).
[[nodiscard]] Matrix4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// Rotates (x is pitch, y is yaw, z is roll), then scales, then moves to the position.
[[nodiscard]] Matrix4 MatrixPlacement(const NQVector3& position, const NQVector3& rotation, float scale);
// Mirrors in a normalized plane.
[[nodiscard]] Matrix4 MatrixReflection(const Plane& plane);

// A left-handed view with y up.
[[nodiscard]] Matrix4 MatrixLookAt(const NQVector3& eye, const NQVector3& target);
// A left-handed perspective; the field of view is the vertical one.
[[nodiscard]] Matrix4 MatrixPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

// A singular matrix is not detected: its inverse has entries that are not finite.
[[nodiscard]] Matrix4 MatrixInverse(const Matrix4& matrix);

// Divides by w. A point whose w is 0 stays as it is.
[[nodiscard]] NQVector3 TransformPoint(const NQVector3& point, const Matrix4& matrix);
// Leaves out the translation.
[[nodiscard]] NQVector3 TransformDirection(const NQVector3& direction, const Matrix4& matrix);
