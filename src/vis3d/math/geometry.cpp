/*
 * Normalizes vectors, wraps angles and finds where a ray meets a triangle, the last by inverting a
 * matrix made of two edges and the ray's direction.
 */
#include "vis3d/math/geometry.h"

#include <cmath>

#include "runtime/shell/geometry.h"
#include "vis3d/math/matrix.h"

NQVector3 Normalized(NQVector3 vector) {
    NormalizeVector3(vector);
    return vector;
}

// The remainder keeps the sign of the angle: 7 becomes about 0.717, and -7 about -0.717.
float WrapAngle(float radians) {
    return std::fmod(radians, 2 * kPi);
}

NQVector3 WrapAngles(const NQVector3& radians) {
    return {WrapAngle(radians.x), WrapAngle(radians.y), WrapAngle(radians.z)};
}

std::optional<TriangleHit> IntersectRayTriangle(const NQVector3& a, const NQVector3& b, const NQVector3& c,
                                                const Ray& ray) {
    // Solves origin - a = u * ab + v * ac - distance * direction. With these vectors as rows, (u,
    // v, distance) times the basis is origin - a, so the inverse yields all three at once.
    const NQVector3 ab = b - a;
    const NQVector3 ac = c - a;
    const Matrix4 basis{{
        {ab.x, ab.y, ab.z, 0},
        {ac.x, ac.y, ac.z, 0},
        {-ray.direction.x, -ray.direction.y, -ray.direction.z, 0},
        {0, 0, 0, 1},
    }};
    const auto [u, v, distance] = TransformDirection(ray.origin - a, MatrixInverse(basis));

    // A parallel ray makes the basis singular; the values are then not finite and fail this test.
    if (u >= 0 && v >= 0 && u + v <= 1 && distance >= 0)
        return TriangleHit{u, v, std::abs(distance)};
    return std::nullopt;
}
