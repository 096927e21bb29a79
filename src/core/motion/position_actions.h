// The things that move, constrain and damp a CPosition. Times are milliseconds; rates and speeds are per second.
#pragma once

#include <cstdint>
#include <memory>

#include "core/motion/vector3.h"

class CPosition;

enum class PositionActionId : int32_t {
    Velocity = 0,
    Bounds = 1,
    Drag = 2,
    AccelerateToPoint = 3,
    RubberBand = 8,
    SecondRubberBand = 9,
    ScaleRubberBand = 10,
};

enum class PositionRunMode : int32_t {
    Normal = 0,    // Runs unless blocked.
    Always = 1,    // Cannot be blocked.
    Blocking = 2,  // Runs unless blocked, and blocks the actions behind it, the velocity action included.
};

// Which of a CPosition's two vectors an action works on.
enum class PositionVector { Position, Second };

class IPositionAction {
public:
    virtual ~IPositionAction() = default;

    // Each pass visits all the running actions before the next begins.
    virtual void BeginStep(CPosition& /*state*/, float /*elapsedMs*/) {}
    virtual void Step(CPosition& /*state*/, float /*elapsedMs*/) {}
    virtual void EndStep(CPosition& /*state*/, float /*elapsedMs*/) {}
    [[nodiscard]] virtual bool IsFinished() const { return false; }

    // The copy has its class's usual run mode, whatever this one's is.
    [[nodiscard]] virtual std::unique_ptr<IPositionAction> Clone() const = 0;

    [[nodiscard]] PositionActionId GetId() const { return m_id; }
    [[nodiscard]] PositionRunMode GetRunMode() const { return m_runMode; }

protected:
    IPositionAction(PositionActionId id, PositionRunMode runMode) : m_id(id), m_runMode(runMode) {}

private:
    PositionActionId m_id;
    PositionRunMode m_runMode;
};

class CPositionActionVelocity final : public IPositionAction {
public:
    static constexpr float kNoSpeedLimit = -1;

    explicit CPositionActionVelocity(const NQVector3& velocity = {}, const NQVector3& secondVelocity = {},
                                     float maxSpeed = kNoSpeedLimit);

    void Step(CPosition& state, float elapsedMs) override;
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

    NQVector3 velocity;
    NQVector3 secondVelocity;
    float maxSpeed;  // Limits `velocity` only.
};

// Keeps the position inside a box. At a wall the velocity is reversed and multiplied by `bounce`.
class CPositionActionBounds final : public IPositionAction {
public:
    CPositionActionBounds(const NQVector3& minimum, const NQVector3& maximum, float bounce);

    void EndStep(CPosition& state, float elapsedMs) override;
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

private:
    NQVector3 m_minimum;
    NQVector3 m_maximum;
    float m_bounce;
};

// Takes the fraction `drag` a second off the velocity, and `secondDrag` off the second velocity.
class CPositionActionDrag final : public IPositionAction {
public:
    explicit CPositionActionDrag(float drag, float secondDrag = 0);

    void EndStep(CPosition& state, float elapsedMs) override;
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

private:
    float m_drag;
    float m_secondDrag;
};

// Accelerates toward a point. The acceleration loses the fraction `decay` a second, and the action ends with it.
class CPositionActionAccelerateToPoint final : public IPositionAction {
public:
    CPositionActionAccelerateToPoint(const NQVector3& target, float acceleration, float decay,
                                     PositionVector vector = PositionVector::Position,
                                     PositionRunMode runMode = PositionRunMode::Blocking);

    void Step(CPosition& state, float elapsedMs) override;
    void EndStep(CPosition& state, float elapsedMs) override;
    [[nodiscard]] bool IsFinished() const override;
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

private:
    NQVector3 m_target;
    float m_acceleration;
    float m_decay;
    PositionVector m_vector;
};

// Covers the fraction `rate` a second of the way to a target, and jumps the last `snapDistance`. Only that jump can
// finish it.
class CPositionActionRubberBand final : public IPositionAction {
public:
    // With an anchor, which must outlive the action, the target is relative to the anchor's position.
    CPositionActionRubberBand(const NQVector3& target, float rate, float snapDistance, bool finishOnSnap = true,
                              PositionVector vector = PositionVector::Position, const CPosition* anchor = nullptr);

    [[nodiscard]] static PositionActionId GetIdFor(PositionVector vector);

    // Also lets go of the anchor.
    void Retarget(const NQVector3& target, float rate);

    void Step(CPosition& state, float elapsedMs) override;
    [[nodiscard]] bool IsFinished() const override { return m_finished; }
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

private:
    const CPosition* m_anchor;
    NQVector3 m_target;
    float m_rate;
    float m_snapDistance;
    bool m_finishOnSnap;
    bool m_finished = false;
    PositionVector m_vector;
};

// The same pull on the scale. It always finishes.
class CPositionActionRubberBandScale final : public IPositionAction {
public:
    CPositionActionRubberBandScale(float target, float rate);

    void Retarget(float target, float rate);

    void Step(CPosition& state, float elapsedMs) override;
    [[nodiscard]] bool IsFinished() const override { return m_finished; }
    [[nodiscard]] std::unique_ptr<IPositionAction> Clone() const override;

private:
    float m_target;
    float m_rate;
    bool m_finished = false;
};
