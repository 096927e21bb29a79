#pragma once

#include <memory>
#include <vector>

#include "vis3d/engine/object.h"

class CDXBuffer;
class CDXMesh;

// Throws a burst of small balls from the origin at its start and in every frame with impact. They shrink away.
class CDXDotFountain final : public CDXObject {
public:
    enum class Mode {
        Cloud,     // In all directions, and pulled back.
        Fountain,  // Upwards, to fall and bounce at height 0.
        Ring,      // Outwards and level, ever faster.
    };
    using Particles = std::vector<std::unique_ptr<CPosition>>;

    CDXDotFountain(CDXCore& core, Mode mode);

    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

    // Oldest first.
    [[nodiscard]] const Particles& GetParticles() const { return m_particles; }

private:
    void EmitBurst();

    Particles m_particles;
    CDXBuffer* m_picture;
    CDXMesh* m_ball;
    Mode m_mode;
    bool m_firstUpdate = true;
};
