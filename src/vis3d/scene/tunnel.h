#pragma once

#include <vector>

#include "runtime/thread/timer.h"
#include "vis3d/engine/object.h"
#include "vis3d/math/shapes.h"

class CDXBuffer;

// The segments that lie ahead of an eye at the origin, once it has travelled that far.
[[nodiscard]] std::vector<TubeShape> LayOutTunnel(double distance);

// An endless winding tube, lined with the playing track's picture. The flight speeds up on impacts and coasts between.
class CDXTunnel final : public CDXObject {
public:
    explicit CDXTunnel(CDXCore& core);

    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

    [[nodiscard]] double GetDistance() const { return m_distance; }

private:
    void Boost();

    CDXBuffer* m_lining;
    CPosition m_travel;     // Holds the speed, and one step's way.
    double m_distance = 0;  // Summed in a float, the flight would stutter within a day and then stop.
    NQTimer m_sinceBoost;
};
