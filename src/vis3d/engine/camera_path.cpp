/*
 * Computes where a moving camera's eye is from three independent swings, one for each axis.
 * Restart has to come first, as it gives each swing its frequency. The advance methods then only
 * add to the phases, in steps scaled by the elapsed time, and the eye methods read a position from
 * them without changing anything.
 */
#include "vis3d/engine/camera_path.h"

#include <algorithm>
#include <cmath>

#include "vis3d/core/frame_timing.h"
#include "vis3d/math/random.h"

namespace {

constexpr float kBurstPauseMs = 4000;
// Longer than the pause, so a burst may come directly after a restart.
constexpr float kRestedMs = 10000;

constexpr float kSlowestFlyby = 0.01f;
constexpr float kFastestFlyby = 0.06f;
constexpr float kBurstStep = 0.001f;
constexpr int kBurstSteps = 8;
constexpr float kBurstDecay = 0.0001f;
constexpr float kHardestBraking = -0.01f;

// So that the three swings do not start in step.
constexpr double kHeightOffset = 0.5;
constexpr double kDepthOffset = -0.7;
constexpr float kLatestStartPhase = 10;
constexpr float kSlowestSwing = 0.1f, kFastestSwing = 0.51f;  // Radians for each unit of phase.

// The eye swings across these reaches; its height stays above the lowest point.
constexpr float kCirclingWidth = 8, kCirclingHeight = 12, kCirclingLowest = 1.5f;
constexpr float kCirclingDepth = 10, kCirclingMiddleZ = 5;
constexpr float kFacingWidth = 5, kFacingHeight = 3, kFacingLowest = 1, kFacingZ = 15;

}  // namespace

void CDXCameraPath::Restart() {
    // Speed and acceleration are not named, so they fall back to 0.
    for (Swing& swing : m_swings)
        swing = {.phase = RandomBetween(0, kLatestStartPhase),
                 .frequency = RandomBetween(kSlowestSwing, kFastestSwing)};
    m_sinceBurstMs = kRestedMs;
}

bool CDXCameraPath::IsReadyForBurst() const {
    return m_sinceBurstMs > kBurstPauseMs;
}

void CDXCameraPath::AdvanceFlyby(float elapsedMs, bool burst) {
    const float frames = elapsedMs / kMotionFrameMs;
    m_sinceBurstMs = burst ? 0 : m_sinceBurstMs + elapsedMs;
    for (Swing& swing : m_swings) {
        // Adding 1 keeps a burst from having no acceleration at all. One of 0.008 decays to 0 in
        // 80 frames and then turns into braking.
        if (burst)
            swing.acceleration = (RandomIndex(kBurstSteps) + 1) * kBurstStep;
        else
            swing.acceleration = std::max(swing.acceleration - frames * kBurstDecay, kHardestBraking);
        // The lower limit also lifts a swing from rest to the slowest speed on its first step.
        swing.speed = std::clamp(swing.speed + frames * swing.acceleration, kSlowestFlyby, kFastestFlyby);
        swing.phase += frames * swing.speed;
    }
}

void CDXCameraPath::AdvanceSteadily(float elapsedMs, float speed) {
    for (Swing& swing : m_swings) {
        swing.speed = speed;
        swing.phase += elapsedMs / kMotionFrameMs * speed;
    }
}

NQVector3 CDXCameraPath::GetCirclingEye() const {
    const auto& [x, y, z] = m_swings;
    // The eye stays within -8 to 8 in x, 1.5 to 13.5 in y and -5 to 15 in z. The absolute value
    // makes the height bounce off its lowest point.
    return {x.GetSine(0) * kCirclingWidth, std::abs(y.GetSine(kHeightOffset)) * kCirclingHeight + kCirclingLowest,
            z.GetSine(kDepthOffset) * kCirclingDepth + kCirclingMiddleZ};
}

NQVector3 CDXCameraPath::GetFacingEye() const {
    // Here x runs from -5 to 5 and y from 1 to 4; the third swing is not used.
    return {m_swings[0].GetSine(0) * kFacingWidth,
            std::abs(m_swings[1].GetSine(kHeightOffset)) * kFacingHeight + kFacingLowest, kFacingZ};
}

float CDXCameraPath::Swing::GetSine(double offset) const {
    // The sum stays in double until after the sine, so that small steps of a large phase are not
    // lost.
    return static_cast<float>(std::sin(phase * frequency + offset));
}
