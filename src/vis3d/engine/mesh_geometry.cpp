// Measuring, moving and hitting a mesh's vertices.
#include <algorithm>
#include <numeric>

#include "vis3d/engine/mesh.h"

namespace {

// Nothing further away than these counts as hit.
constexpr float kCollisionRange = 1000;
constexpr float kPickRange = 1000000;

// The centre is the mean of the vertices, not the middle of their extent, so the sphere encloses
// them all but need not be the smallest. For x values 0, 0 and 3 the centre is 1 and the radius 2.
// Callers must rule out an empty span, because the sum is divided by its size.
CDXMesh::Sphere MeasureSphere(std::span<const Vertex> vertices) {
    CDXMesh::Sphere sphere;
    for (const Vertex& vertex : vertices)
        sphere.center += vertex.position;
    sphere.center = sphere.center / static_cast<float>(vertices.size());
    for (const Vertex& vertex : vertices)
        sphere.radius = std::max(sphere.radius, (vertex.position - sphere.center).GetLength());
    return sphere;
}

// Weighs the three corners by 1 - u - v, u and v. With corner values 0, 1 and 0 and a hit at u =
// 0.25, v = 0.5, the result is 0.25. The span must hold at least three vertices, and any after
// those are ignored.
TexCoord InterpolateTexCoord(std::span<const Vertex> triangle, const TriangleHit& hit) {
    const auto mix = [&](float TexCoord::*axis) {
        const float start = triangle[0].texture.*axis;
        return start + hit.u * (triangle[1].texture.*axis - start) + hit.v * (triangle[2].texture.*axis - start);
    };
    return {mix(&TexCoord::u), mix(&TexCoord::v)};
}

}  // namespace

bool CDXMesh::SphericalTexCoords(bool mirrored) {
    const CDXVertexLock lock(*this);
    const std::span<Vertex> vertices = lock.GetVertices();
    if (vertices.empty())
        return false;
    // Directions are taken from the vertices' own centre, so the mapping doesn't depend on where
    // the mesh lies in its coordinate space.
    const NQVector3 center = MeasureSphere(vertices).center;
    for (Vertex& vertex : vertices)
        vertex.texture = GetSphericalTexCoord(vertex.position - center, mirrored);
    return true;
}

std::optional<CDXMesh::Bounds> CDXMesh::GetBounds() {
    const CDXVertexLock lock(*this, D3DLOCK_READONLY);
    const std::span<const Vertex> vertices = lock.GetVertices();
    if (vertices.empty())
        return std::nullopt;

    // Starting from a real vertex keeps the origin out of the box: x values from 5 to 9 give a
    // minimum of 5, not 0.
    Bounds bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) {
        for (const auto axis : {&NQVector3::x, &NQVector3::y, &NQVector3::z}) {
            bounds.minimum.*axis = std::min(bounds.minimum.*axis, vertex.position.*axis);
            bounds.maximum.*axis = std::max(bounds.maximum.*axis, vertex.position.*axis);
        }
    }
    return bounds;
}

std::optional<CDXMesh::Sphere> CDXMesh::GetBoundingSphere() {
    const CDXVertexLock lock(*this, D3DLOCK_READONLY);
    if (lock.GetVertices().empty())
        return std::nullopt;
    return MeasureSphere(lock.GetVertices());
}

bool CDXMesh::CentreAt(const NQVector3& point) {
    // Held over both steps, so that no other thread holding to the tree lock can move the vertices
    // between measuring and shifting. Bounds of 2 to 6 and a target of 10 give a shift of 6, and
    // so 8 to 12.
    NQCriticalSectionLock lock(GetTreeLock());
    const std::optional<Bounds> bounds = GetBounds();
    return bounds && TransformVertices(MatrixTranslation(point - (bounds->minimum + bounds->maximum) / 2));
}

bool CDXMesh::TransformVertices(const Matrix4& matrix) {
    const CDXVertexLock lock(*this);
    for (int i = 0; i < lock.GetCount(); ++i)
        lock.GetPosition(i) = TransformPoint(lock.GetPosition(i), matrix);
    return lock.GetCount() > 0;
}

// Three vertex numbers for each triangle.
std::vector<int> CDXMesh::ListTriangleCorners() {
    std::vector<int> corners;
    // Without indices the vertices themselves are the corners in order: 0, 1, 2 for the first
    // triangle, 3, 4, 5 for the second. If the index buffer can't be locked, the list stays empty
    // and callers find no triangles.
    if (GetIndexCount() == 0) {
        corners.resize(GetVertexCount());
        std::iota(corners.begin(), corners.end(), 0);
    } else if (const uint16_t* indices = LockIndices(D3DLOCK_READONLY)) {
        corners.assign(indices, indices + GetIndexCount());
        UnlockIndices();
    }
    return corners;
}

bool CDXMesh::WillCollide(CPosition& mover, float elapsedMs) {
    const CPositionActionVelocity* motion = mover.GetVelocityAction(false);
    const CDXVertexLock lock(*this, D3DLOCK_READONLY);
    if (!motion || lock.GetCount() == 0)
        return false;

    const Ray ray{mover.position, Normalized(motion->velocity)};
    const std::vector<int> corners = ListTriangleCorners();
    float nearest = kCollisionRange;
    // The bound leaves out an incomplete triangle at the end of the list.
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const auto corner = [&](size_t which) { return lock.GetPosition(corners[i + which]); };
        if (const auto hit = IntersectRayTriangle(corner(0), corner(1), corner(2), ray))
            nearest = std::min(nearest, hit->distance);
    }
    // Velocity is per second and the time in milliseconds: a speed of 200 over 50 ms covers 10
    // units, which reaches a triangle 10 or fewer units ahead.
    return motion->velocity.GetLength() * elapsedMs / 1000 >= nearest;
}

std::optional<CDXMesh::RayHit> CDXMesh::IntersectRay(const Ray& ray) {
    const CDXVertexLock lock(*this, D3DLOCK_READONLY);
    const std::span<const Vertex> textured = lock.GetVertices();
    const CPosition& place = GetPosition();
    // The corners are brought into world space, rather than the ray into the mesh's, so the scale
    // of the mesh doesn't distort the hit distance.
    const Matrix4 world = MatrixPlacement(place.position, place.secondVector, place.scale);

    std::optional<RayHit> nearest;
    for (int first = 0; first + 2 < lock.GetCount(); first += 3) {
        const auto corner = [&](int which) { return TransformPoint(lock.GetPosition(first + which), world); };
        const auto hit = IntersectRayTriangle(corner(0), corner(1), corner(2), ray);
        // An equal distance doesn't replace the earlier hit, so of two triangles hit at the same
        // distance the first one wins.
        if (!hit || hit->distance >= (nearest ? nearest->distance : kPickRange))
            continue;
        // There can be positions to hit without full vertices to read texture coordinates from;
        // the hit then carries default coordinates. The subspan puts the triangle's corners at 0,
        // 1 and 2.
        const TexCoord texture = textured.empty() ? TexCoord{} : InterpolateTexCoord(textured.subspan(first), *hit);
        nearest = RayHit{first / 3, texture, hit->distance};
    }
    return nearest;
}
