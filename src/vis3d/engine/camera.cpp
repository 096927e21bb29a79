/*
 * Turns a camera mode into a view matrix on each update and keeps the matrix stacks in step with
 * the device. Update first renews the projection, then moves the eye, taking the moving positions
 * from the camera path. Drawing code pushes its own matrices on top and has to pop them again.
 * Setting or pushing a matrix sends it to the device, whereas popping or renewing the projection
 * changes only the stacks, so Apply has to follow.
 */
#include "vis3d/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/thread/random_seed.h"
#include "vis3d/core/core.h"

namespace {

constexpr float kFarPlane = 500;
constexpr float kCirclingSpeed = 0.002f;
constexpr float kFacingSpeed = 0.04f;

constexpr NQVector3 kOrigin{};
constexpr NQVector3 kStraightAhead{0, 0, 100};
constexpr NQVector3 kNearEye{0, 0, -12};
constexpr NQVector3 kFarEye{0, 0, -100};

}  // namespace

CDXCamera::CDXCamera(CDXCore& core) : CDXObject(core) {
    SetProjection();
    SetMode(CameraMode::Flyby);
}

void CDXCamera::SetMode(CameraMode mode) {
    // Restart draws random numbers, so the seeding comes first. Setting the present mode again
    // also restarts the path.
    SeedRandomOncePerThread();
    m_mode = mode;
    m_path.Restart();
}

void CDXCamera::Update(float elapsedMs) {
    SetProjection();
    MoveEye(elapsedMs);
}

void CDXCamera::MoveEye(float elapsedMs) {
    switch (m_mode) {
    case CameraMode::Flyby:
        // The data source is asked about an impact only once the pause since the last burst is
        // over.
        m_path.AdvanceFlyby(elapsedMs, m_path.IsReadyForBurst() && m_core.GetDataSource().IsImpact(kStrongImpact));
        return LookAt(m_path.GetCirclingEye(), kOrigin);
    case CameraMode::SlowCircle:
        m_path.AdvanceSteadily(elapsedMs, kCirclingSpeed);
        return LookAt(m_path.GetCirclingEye(), kOrigin);
    case CameraMode::SlowLookingIn:
        m_path.AdvanceSteadily(elapsedMs, kFacingSpeed);
        return LookAt(m_path.GetFacingEye(), kOrigin);
    case CameraMode::StillLookingOut:
        return LookAt(kOrigin, kStraightAhead);
    case CameraMode::StillNear:
        return LookAt(kNearEye, kOrigin);
    case CameraMode::StillFar:
        return LookAt(kFarEye, kOrigin);
    case CameraMode::UsePosition:
        // Only the target is advanced here; the camera's own position is read as it stands.
        m_target.Advance(elapsedMs);
        return LookAt(GetPosition().position, m_target.position);
    }
}

void CDXCamera::SetProjection() {
    const NQSize size = m_core.GetDrawSize();
    const float aspect = static_cast<float>(size.cx) / std::max(size.cy, 1) * m_core.GetAspectFactor();
    // This writes the bottom entry, not the top, so a projection pushed for drawing stays in
    // force. A new near plane or draw size takes effect here.
    m_projection.front() = MatrixPerspective(kFieldOfView, aspect, m_nearPlane, kFarPlane);
}

void CDXCamera::LookAt(const NQVector3& eye, const NQVector3& target) {
    // The top of the view stack is overwritten, so a view pushed by drawing code has to be popped
    // before the eye moves.
    SetTop(MatrixLookAt(eye, target), D3DTS_VIEW);
}

Ray CDXCamera::GetPickRay(const NQPoint& point) const {
    const NQSize size = m_core.GetDrawSize();
    const auto& projection = m_projection.back().m;
    // Pixels become the range from -1 to 1, with y turned upwards, and are divided by the zoom to
    // give offsets at depth 1. On a screen 800 wide, x = 400 gives 0 and x = 800 gives 1 /
    // projection[0][0].
    const float x = (2.0f * point.x / size.cx - 1) / projection[0][0];
    const float y = (1 - 2.0f * point.y / size.cy - projection[2][1]) / projection[1][1];

    const Matrix4 toWorld = MatrixInverse(m_view.back());
    // The last row of the inverted view is the eye's place in the world. The direction is not
    // normalised.
    return {{toWorld.m[3][0], toWorld.m[3][1], toWorld.m[3][2]}, TransformDirection({x, y, 1}, toWorld)};
}

bool CDXCamera::CanSee(const NQVector3& center, float radius) const {
    const NQVector3 seen = TransformPoint(center, m_view.back());
    // A side of the view is the plane in which zoom * offset equals the depth.
    const auto isBeyond = [&](float offset, float zoom) {
        // The root is the length of the plane's normal, so the radius is scaled instead of
        // dividing the distance. With a zoom of 1 and a radius of 1, a ball at x = 3, z = 1 gives
        // 2 > 1.41 and is outside; at x = 2 it gives 1 and still counts as seen. Near and far
        // planes are not tested.
        return std::abs(offset) * zoom - seen.z > radius * std::sqrt(zoom * zoom + 1);
    };
    const auto& projection = m_projection.back().m;
    return !isBeyond(seen.x, projection[0][0]) && !isBeyond(seen.y, projection[1][1]);
}

// A pointer to a member lets const and non-const methods share this choice.
CDXCamera::MatrixStack CDXCamera::*CDXCamera::SelectStack(D3DTRANSFORMSTATETYPE state) {
    if (state == D3DTS_WORLD)
        return &CDXCamera::m_world;
    if (state == D3DTS_VIEW)
        return &CDXCamera::m_view;
    return state == D3DTS_PROJECTION ? &CDXCamera::m_projection : nullptr;
}

Matrix4 CDXCamera::GetTop(D3DTRANSFORMSTATETYPE state) const {
    const auto stack = SelectStack(state);
    return stack ? (this->*stack).back() : kIdentityMatrix;
}

bool CDXCamera::SetTop(const Matrix4& matrix, D3DTRANSFORMSTATETYPE state) {
    const auto stack = SelectStack(state);
    if (!stack)
        return false;
    (this->*stack).back() = matrix;
    SetDeviceTransform(GetDevice(), state, matrix);
    return true;
}

bool CDXCamera::Push(const Matrix4& matrix, D3DTRANSFORMSTATETYPE state) {
    // The new entry is only a placeholder, which SetTop fills and sends to the device.
    if (const auto stack = SelectStack(state))
        (this->*stack).emplace_back();
    return SetTop(matrix, state);
}

void CDXCamera::PushTransform(const CPosition& place, D3DTRANSFORMSTATETYPE state) {
    Push(GetTop(state) * MatrixPlacement(place.position, place.secondVector, place.scale), state);
}

void CDXCamera::PopTransform(D3DTRANSFORMSTATETYPE state) {
    const auto selected = SelectStack(state);
    if (!selected)
        return;
    MatrixStack& stack = this->*selected;
    stack.pop_back();
    // Other methods call back() without a check, so popping the last entry leaves an identity in
    // its place.
    if (stack.empty())
        stack.push_back(kIdentityMatrix);
}

void CDXCamera::Apply() const {
    IDirect3DDevice9* device = GetDevice();
    SetDeviceTransform(device, D3DTS_WORLD, m_world.back());
    SetDeviceTransform(device, D3DTS_VIEW, m_view.back());
    SetDeviceTransform(device, D3DTS_PROJECTION, m_projection.back());
}
