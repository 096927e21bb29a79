/*
 * Bends a cylinder to the current waveform by rewriting its vertices before each draw. The
 * straight shape is saved at construction, and Bend starts from it each time, so that pushes do
 * not add up. The tentacle version owns six such cylinders and passes each a placement matrix
 * through DrawTransformed, while their common spin goes into the world transform.
 */
#include "vis3d/scene/oscilloscope.h"

#include <algorithm>
#include <cmath>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/math/geometry.h"

namespace {

constexpr int kSlices = 8;
constexpr int kStacks = 80;
constexpr float kSampleStepsPerUnit = 50;

constexpr float kTentacleLength = 10;
constexpr float kTentacleRadius = 0.2f;
constexpr NQVector3 kHub{0, 0, 5};
constexpr NQVector3 kSpinPerFrame{0.07f, 0.04f, 0.03f};  // Pitch, yaw and roll, whatever the speed.

}  // namespace

CDXOscilloscope::CDXOscilloscope(CDXCore& core, float length, float startRadius, float endRadius)
    : CDXObject(core), m_mesh(AddNewChild<CDXMesh>()), m_white(AddNewChild<CDXBuffer>()) {
    m_mesh->CreateCylinder(startRadius, endRadius, length, kSlices, kStacks);
    m_white->CreateSolid(0xFFFFFFFF, {1, 1});

    const CDXVertexLock vertices(*m_mesh, D3DLOCK_READONLY);
    for (int i = 0; i < vertices.GetCount(); ++i)
        m_straight.push_back(vertices.GetPosition(i));
}

bool CDXOscilloscope::Draw(DXPass pass) {
    const CDXVisData* data = m_core.GetDataSource().GetVisData();
    if (!data)
        return false;
    // The vertex lock lives inside Bend, so it has ended by the time the mesh is drawn.
    Bend(*data);
    const CDXTextureScope texture(m_white);
    return m_mesh->DrawTree(pass);
}

// The vertices come ring by ring, so their order follows the cylinder's length.
void CDXOscilloscope::Bend(const CDXVisData& data) {
    const CDXVertexLock vertices(*m_mesh);
    const int count = std::min(vertices.GetCount(), static_cast<int>(m_straight.size()));
    for (int i = 0; i < count; ++i) {
        // Spreads the samples evenly over the vertices. As i stays below count, the result stays
        // below kWaveformSamples.
        const int sample = i * kWaveformSamples / count;
        // A sample of 100 moves its vertex by 100 / 50 = 2 units.
        const NQVector3 push{data.waveform[1][sample] / kSampleStepsPerUnit,
                             data.waveform[0][sample] / kSampleStepsPerUnit, 0};
        const NQVector3 bent = m_straight[i] + push;
        // The matrix comes after the push, so the bend follows the cylinder's own axes wherever it
        // points.
        vertices.GetPosition(i) = m_extraMatrix ? TransformPoint(bent, *m_extraMatrix) : bent;
    }
}

void CDXOscilloscope::DrawTransformed(const Matrix4& matrix, DXPass pass) {
    // DrawTree takes no matrix, so this pointer carries it to Bend. It must be cleared afterwards,
    // as the matrix belongs to the caller and a plain Draw expects none.
    m_extraMatrix = &matrix;
    DrawTree(pass);
    m_extraMatrix = nullptr;
}

CDXTentacleOscilloscope::CDXTentacleOscilloscope(CDXCore& core) : CDXObject(core) {
    const auto add = [&](float pitch, float yaw) {
        // The cylinder is centred on its origin. Moving it by half its length first puts its thick
        // end at the hub, and the rotation then swings it around that end. In the other order, all
        // six would be shifted along z instead.
        const Matrix4 outwards = MatrixTranslation({0, 0, kTentacleLength / 2}) * MatrixRotationXYZ(pitch, yaw, 0);
        return Tentacle{AddNewChild<CDXOscilloscope>(kTentacleLength, kTentacleRadius, 0), outwards};
    };
    m_tentacles = {add(0, 0), add(0, kPi), add(0, kPi / 2), add(0, 3 * kPi / 2), add(kPi / 2, 0), add(3 * kPi / 2, 0)};
    m_hub.position = kHub;
}

bool CDXTentacleOscilloscope::Draw(DXPass pass) {
    NQVector3& angles = m_hub.secondVector;
    // The spin advances per call, not by time: at 0.07 a full pitch takes about 90 calls. Wrapping
    // keeps the angles small, and with them their precision.
    angles = WrapAngles(angles + kSpinPerFrame);

    GetSceneCamera().PushTransform(m_hub, D3DTS_WORLD);
    for (const auto& [oscilloscope, placement] : m_tentacles)
        oscilloscope->DrawTransformed(placement, pass);
    PopWorldTransform();
    return true;
}
