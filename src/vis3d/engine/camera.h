#pragma once

#include <vector>

#include "vis3d/core/direct3d.h"
#include "vis3d/engine/camera_path.h"
#include "vis3d/engine/object.h"

// Moves the eye, and keeps the stacks of world, view and projection matrices through which every object draws.
// A state names a stack: D3DTS_WORLD, D3DTS_VIEW or D3DTS_PROJECTION. No stack is ever empty.
class CDXCamera final : public CDXObject {
public:
    static constexpr float kFieldOfView = kPi / 4;

    explicit CDXCamera(CDXCore& core);

    void Update(float elapsedMs) override;
    void OnResetDevice() override { Apply(); }

    void SetMode(CameraMode mode);
    [[nodiscard]] CameraMode GetMode() const { return m_mode; }
    void SetNearPlane(float distance) { m_nearPlane = distance; }
    // What CameraMode::UsePosition looks at, from the camera's own position.
    [[nodiscard]] CPosition& GetTarget() { return m_target; }

    void SetProjection();
    void LookAt(const NQVector3& eye, const NQVector3& target);
    [[nodiscard]] Ray GetPickRay(const NQPoint& point) const;
    // False when a ball at that place of the world lies wholly beside the view.
    [[nodiscard]] bool CanSee(const NQVector3& center, float radius) const;

    // The identity for a state without a stack.
    [[nodiscard]] Matrix4 GetTop(D3DTRANSFORMSTATETYPE state) const;
    // These three reach the device at once. The first two answer false for a state without a stack.
    bool SetTop(const Matrix4& matrix, D3DTRANSFORMSTATETYPE state);
    bool Push(const Matrix4& matrix, D3DTRANSFORMSTATETYPE state);
    // Pushes the top followed by the placement: what was pushed earlier applies first.
    void PushTransform(const CPosition& place, D3DTRANSFORMSTATETYPE state);
    // The device keeps the old matrix until the next Apply.
    void PopTransform(D3DTRANSFORMSTATETYPE state);
    void Apply() const;

private:
    using MatrixStack = std::vector<Matrix4>;

    // Null for a state without a stack.
    [[nodiscard]] static MatrixStack CDXCamera::*SelectStack(D3DTRANSFORMSTATETYPE state);
    void MoveEye(float elapsedMs);

    MatrixStack m_world{kIdentityMatrix};
    MatrixStack m_view{kIdentityMatrix};
    MatrixStack m_projection{kIdentityMatrix};
    CameraMode m_mode = CameraMode::Flyby;
    CDXCameraPath m_path;
    CPosition m_target;
    float m_nearPlane = 0.2f;
};
