#pragma once

#include <array>
#include <vector>

#include "vis3d/engine/object.h"
#include "vis3d/math/matrix.h"

class CDXBuffer;
class CDXMesh;
struct CDXVisData;

// A white cylinder along z. The waveform's first channel bends it up and down, and the second sideways.
class CDXOscilloscope final : public CDXObject {
public:
    CDXOscilloscope(CDXCore& core, float length, float startRadius, float endRadius);

    bool Draw(DXPass pass) override;
    // Draws its tree with the bent vertices moved by that matrix.
    void DrawTransformed(const Matrix4& matrix, DXPass pass);

private:
    void Bend(const CDXVisData& data);

    CDXMesh* m_mesh;
    CDXBuffer* m_white;
    std::vector<NQVector3> m_straight;       // Every frame bends these positions anew.
    const Matrix4* m_extraMatrix = nullptr;  // Only during DrawTransformed.
};

// Six tapering oscilloscopes that point along the axes from one place, and tumble together.
class CDXTentacleOscilloscope final : public CDXObject {
public:
    explicit CDXTentacleOscilloscope(CDXCore& core);

    bool Draw(DXPass pass) override;

private:
    struct Tentacle {
        CDXOscilloscope* oscilloscope;
        Matrix4 placement;
    };

    std::array<Tentacle, 6> m_tentacles;
    CPosition m_hub;
};
