#pragma once

#include "vis3d/engine/object.h"
#include "vis3d/math/matrix.h"

class CDXBuffer;

// The camera, lights, mask and mirror that hold for its parent and all below that while they are drawn.
class CDXLayer final : public CDXObject {
public:
    using CDXObject::CDXObject;

    [[nodiscard]] bool IsExpired() const override;
    void Update(float elapsedMs) override;
    [[nodiscard]] DXRenderMode GetRenderMode() const override { return DXRenderMode::None; }

    // The Get forms make what is missing.
    CDXCamera& GetCamera();
    CDXLights& GetLights();
    [[nodiscard]] CDXCamera* FindCamera() const { return m_camera; }
    [[nodiscard]] CDXLights* FindLights() const { return m_lights; }

    // Screen-space objects show fully inside the area (fractions of the screen), and fade out around it over
    // `feather` times its size.
    bool SetMask(const RectF& area, float feather);
    [[nodiscard]] bool HasMask() const { return m_mask != nullptr; }
    // Around the draw of a quad that covers those pixels.
    void ApplyMask(const RectF& quad);
    void UnbindMask();

    // For so long the layer keeps its parent alive, and its own position offsets the view.
    void SetFade(float durationMs) { m_fadeMs = durationMs; }
    [[nodiscard]] bool HasFade() const { return m_fadeMs > 0; }
    // At that age the layer's rotation springs back to none.
    void SetFadeDelay(float ageMs) { m_fadeDelayMs = ageMs; }

    // The mirror of the mirror pass. Only what lies on the side that it faces is reflected.
    void SetClipPlane(const Plane& plane) { m_clipPlane = plane; }
    [[nodiscard]] const Plane& GetClipPlane() const { return m_clipPlane; }

private:
    static constexpr float kNoDelay = -1;

    // All three are also children.
    CDXCamera* m_camera = nullptr;
    CDXLights* m_lights = nullptr;
    CDXBuffer* m_mask = nullptr;
    bool m_maskBound = false;
    float m_fadeDelayMs = kNoDelay;
    float m_fadeMs = 0;
    Plane m_clipPlane{0, 1, 0, 0};
};
