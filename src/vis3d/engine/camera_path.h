#pragma once

#include <array>
#include <cstdint>

#include "core/motion/vector3.h"

// Stored in the settings. Any other value leaves the view as it is.
enum class CameraMode : int32_t {
    Flyby = 0,
    SlowCircle = 1,
    SlowLookingIn = 2,
    StillLookingOut = 3,
    StillNear = 4,
    StillFar = 5,
    UsePosition = 6,
};

// The way of the eye in the three moving modes: it swings along each axis with a random phase and frequency.
class CDXCameraPath {
public:
    // Picks new phases and frequencies, at rest and ready for a burst.
    void Restart();

    [[nodiscard]] bool IsReadyForBurst() const;
    // Speeds up for a while after a burst, and otherwise sinks back to its slowest.
    void AdvanceFlyby(float elapsedMs, bool burst);
    // The speed is in phase units for each 33 ms.
    void AdvanceSteadily(float elapsedMs, float speed);

    // Above the floor and all around the origin.
    [[nodiscard]] NQVector3 GetCirclingEye() const;
    // Near (0, 2, 15).
    [[nodiscard]] NQVector3 GetFacingEye() const;

private:
    struct Swing {
        double phase = 0;  // Grows for as long as the scene runs; a float would stand still after some days.
        float frequency = 0;
        float speed = 0;
        float acceleration = 0;

        [[nodiscard]] float GetSine(double offset) const;
    };

    std::array<Swing, 3> m_swings;
    float m_sinceBurstMs = 0;
};
