#include "vis3d/scene/oscilloscope.h"

#include <cmath>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/mesh.h"

namespace {

constexpr int kSlices = 8;
constexpr int kStacks = 80;
constexpr float kSampleStepsPerUnit = 50;

constexpr float kTentacleLength = 10;
constexpr float kTentacleRadius = 0.2f;
constexpr NQVector3 kHub{0, 0, 5};
constexpr NQVector3 kSpinPerFrame{0.07f, 0.04f, 0.03f};  // Pitch, yaw and roll, whatever the speed.

// The angle stays within one turn: a float that only grew would stop moving after some days.
float Spin(float angle, float step) {
    return std::fmod(angle + step, 2 * kPi);
}

}  // namespace

CDXOscilloscope::CDXOscilloscope(CDXCore& core, float length, float startRadius, float endRadius)
    : CDXObject(core), m_mesh(AddNewChild<CDXMesh>()), m_white(AddNewChild<CDXBuffer>()) {
    m_mesh->CreateCylinder(startRadius, endRadius, length, kSlices, kStacks);
    m_white->CreateSolid(0xFFFFFFFF, {1, 1});
}

bool CDXOscilloscope::Draw(DXPass pass) {
    const CDXVisData* data = m_core.GetDataSource().GetVisData();
    if (!data || !m_mesh->SaveGeometry())
        return false;

    Bend(*data);
    if (m_extraMatrix)
        m_mesh->TransformVertices(*m_extraMatrix);
    const CDXTextureScope texture(m_white);
    m_mesh->DrawTree(pass);
    m_mesh->RestoreGeometry();
    return true;
}

// The vertices come ring by ring, so their order follows the cylinder's length.
void CDXOscilloscope::Bend(const CDXVisData& data) {
    const CDXVertexLock vertices(*m_mesh);
    for (int i = 0; i < vertices.GetCount(); ++i) {
        const int sample = i * kWaveformSamples / vertices.GetCount();
        NQVector3& position = vertices.GetPosition(i);
        position.x += data.waveform[1][sample] / kSampleStepsPerUnit;
        position.y += data.waveform[0][sample] / kSampleStepsPerUnit;
    }
}

void CDXOscilloscope::DrawTransformed(const Matrix4& matrix, DXPass pass) {
    m_extraMatrix = &matrix;
    DrawTree(pass);
    m_extraMatrix = nullptr;
}

CDXTentacleOscilloscope::CDXTentacleOscilloscope(CDXCore& core) : CDXObject(core) {
    const auto add = [&](float pitch, float yaw) {
        const Matrix4 outwards = MatrixTranslation({0, 0, kTentacleLength / 2}) * MatrixRotationXYZ(pitch, yaw, 0);
        return Tentacle{AddNewChild<CDXOscilloscope>(kTentacleLength, kTentacleRadius, 0), outwards};
    };
    m_tentacles = {add(0, 0), add(0, kPi), add(0, kPi / 2), add(0, 3 * kPi / 2), add(kPi / 2, 0), add(3 * kPi / 2, 0)};
    m_hub.position = kHub;
}

bool CDXTentacleOscilloscope::Draw(DXPass pass) {
    NQVector3& angles = m_hub.secondVector;
    angles = {Spin(angles.x, kSpinPerFrame.x), Spin(angles.y, kSpinPerFrame.y), Spin(angles.z, kSpinPerFrame.z)};

    GetSceneCamera().PushTransform(m_hub, D3DTS_WORLD);
    for (const auto& [oscilloscope, placement] : m_tentacles)
        oscilloscope->DrawTransformed(placement, pass);
    PopWorldTransform();
    return true;
}
