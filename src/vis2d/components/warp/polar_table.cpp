/*
 * Works out ahead of any equation where each point lies around the centre, and a table of
 * directions that turns an equation's answer back into pixels without trigonometry.
 */
#include "vis2d/components/warp/polar_table.h"

#include "expr/fast_trig.h"

PolarTable::PolarTable(NQSize points, int spacing)
    : m_size(points), m_center{(points.cx * spacing + 1) / 2, (points.cy * spacing + 1) / 2} {
    const auto centerX = static_cast<float>(m_center.x);
    const auto centerY = static_cast<float>(m_center.y);
    // Never 0: even a single point at spacing 1 has its centre at (1, 1).
    const float radius = std::sqrt(centerX * centerX + centerY * centerY);

    m_points.reserve(static_cast<size_t>(points.cx) * points.cy);
    for (int row = 0; row < points.cy; ++row) {
        const auto dy = static_cast<float>(row * spacing - m_center.y);
        for (int column = 0; column < points.cx; ++column)
            m_points.push_back(ToPolar(static_cast<float>(column * spacing - m_center.x), dy, radius));
    }

    // ToOffset masks its index, so a quarter turn and one and a quarter both read entry 2048.
    m_directions.reserve(kDirections);
    for (int direction = 0; direction < kDirections; ++direction) {
        const float angle = static_cast<float>(direction) * kTwoPi / kDirections;
        m_directions.push_back(
            {static_cast<float>(FastCos(angle) * radius), static_cast<float>(FastSin(angle) * radius)});
    }
}
