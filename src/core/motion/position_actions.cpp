#include "core/motion/position_actions.h"

#include <algorithm>
#include <cmath>

#include "core/motion/position.h"

namespace {

constexpr float kMsPerSecond = 1000;
constexpr float kNegligibleDistance = 0.0001f;
constexpr float kNegligibleAcceleration = 0.0001f;
constexpr float kScaleSnapDistance = 0.001f;

// How much of something that is given per second falls into one step.
float PerStep(float perSecond, float elapsedMs) {
    return elapsedMs * perSecond / kMsPerSecond;
}

}  // namespace

CPositionActionVelocity::CPositionActionVelocity(const NQVector3& velocity, const NQVector3& secondVelocity,
                                                 float maxSpeed)
    : IPositionAction(PositionActionId::Velocity, PositionRunMode::Normal),
      velocity(velocity),
      secondVelocity(secondVelocity),
      maxSpeed(maxSpeed) {}

void CPositionActionVelocity::Step(CPosition& state, float elapsedMs) {
    if (maxSpeed >= 0) {
        if (const float speed = velocity.GetLength(); speed > maxSpeed)
            velocity = velocity / speed * maxSpeed;
    }
    state.position += velocity * (elapsedMs / kMsPerSecond);
    state.secondVector += secondVelocity * elapsedMs / kMsPerSecond;
}

std::unique_ptr<IPositionAction> CPositionActionVelocity::Clone() const {
    return std::make_unique<CPositionActionVelocity>(*this);
}

CPositionActionBounds::CPositionActionBounds(const NQVector3& minimum, const NQVector3& maximum, float bounce)
    : IPositionAction(PositionActionId::Bounds, PositionRunMode::Always),
      m_minimum(minimum),
      m_maximum(maximum),
      m_bounce(bounce) {}

void CPositionActionBounds::EndStep(CPosition& state, float /*elapsedMs*/) {
    NQVector3 atRest;
    CPositionActionVelocity* action = state.GetVelocityAction(false);
    NQVector3& velocity = action ? action->velocity : atRest;

    for (const auto axis : {&NQVector3::x, &NQVector3::y, &NQVector3::z}) {
        float& place = state.position.*axis;
        float& speed = velocity.*axis;
        if (place > m_maximum.*axis) {
            place = m_maximum.*axis;
            if (speed > 0)
                speed = -(speed * m_bounce);
        }
        if (place < m_minimum.*axis) {
            place = m_minimum.*axis;
            if (speed < 0)
                speed = -(speed * m_bounce);
        }
    }
}

std::unique_ptr<IPositionAction> CPositionActionBounds::Clone() const {
    return std::make_unique<CPositionActionBounds>(*this);
}

CPositionActionDrag::CPositionActionDrag(float drag, float secondDrag)
    : IPositionAction(PositionActionId::Drag, PositionRunMode::Always), m_drag(drag), m_secondDrag(secondDrag) {}

void CPositionActionDrag::EndStep(CPosition& state, float elapsedMs) {
    CPositionActionVelocity* action = state.GetVelocityAction();
    action->velocity -= action->velocity * PerStep(m_drag, elapsedMs);
    action->secondVelocity -= action->secondVelocity * PerStep(m_secondDrag, elapsedMs);
}

std::unique_ptr<IPositionAction> CPositionActionDrag::Clone() const {
    return std::make_unique<CPositionActionDrag>(*this);
}

CPositionActionAccelerateToPoint::CPositionActionAccelerateToPoint(const NQVector3& target, float acceleration,
                                                                   float decay, PositionVector vector,
                                                                   PositionRunMode runMode)
    : IPositionAction(PositionActionId::AccelerateToPoint, runMode),
      m_target(target),
      m_acceleration(acceleration),
      m_decay(decay),
      m_vector(vector) {}

void CPositionActionAccelerateToPoint::Step(CPosition& state, float elapsedMs) {
    NQVector3 push = m_target - state.GetVector(m_vector);
    if (const float distance = push.GetLength(); distance > kNegligibleDistance)
        push = push / distance * PerStep(m_acceleration, elapsedMs);
    CPositionActionVelocity* action = state.GetVelocityAction();
    (m_vector == PositionVector::Second ? action->secondVelocity : action->velocity) += push;
}

void CPositionActionAccelerateToPoint::EndStep(CPosition& /*state*/, float elapsedMs) {
    m_acceleration -= PerStep(m_decay, elapsedMs) * m_acceleration;
}

bool CPositionActionAccelerateToPoint::IsFinished() const {
    return std::abs(m_acceleration) <= kNegligibleAcceleration;
}

std::unique_ptr<IPositionAction> CPositionActionAccelerateToPoint::Clone() const {
    return std::make_unique<CPositionActionAccelerateToPoint>(m_target, m_acceleration, m_decay, m_vector);
}

CPositionActionRubberBand::CPositionActionRubberBand(const NQVector3& target, float rate, float snapDistance,
                                                     bool finishOnSnap, PositionVector vector, const CPosition* anchor)
    : IPositionAction(GetIdFor(vector), PositionRunMode::Normal),
      m_anchor(anchor),
      m_target(target),
      m_rate(rate),
      m_snapDistance(snapDistance),
      m_finishOnSnap(finishOnSnap),
      m_vector(vector) {}

PositionActionId CPositionActionRubberBand::GetIdFor(PositionVector vector) {
    return vector == PositionVector::Second ? PositionActionId::SecondRubberBand : PositionActionId::RubberBand;
}

void CPositionActionRubberBand::Retarget(const NQVector3& target, float rate) {
    m_anchor = nullptr;
    m_target = target;
    m_rate = rate;
}

void CPositionActionRubberBand::Step(CPosition& state, float elapsedMs) {
    NQVector3& current = state.GetVector(m_vector);
    const NQVector3 goal = m_anchor ? m_target + m_anchor->position : m_target;
    const NQVector3 remaining = goal - current;
    if (m_snapDistance > 0 && remaining.GetLength() <= m_snapDistance) {
        current = goal;
        m_finished = m_finishOnSnap;
    } else {
        current += remaining * std::min(1.0f, PerStep(m_rate, elapsedMs));
    }
}

std::unique_ptr<IPositionAction> CPositionActionRubberBand::Clone() const {
    return std::make_unique<CPositionActionRubberBand>(m_target, m_rate, m_snapDistance, m_finishOnSnap, m_vector,
                                                       m_anchor);
}

CPositionActionRubberBandScale::CPositionActionRubberBandScale(float target, float rate)
    : IPositionAction(PositionActionId::ScaleRubberBand, PositionRunMode::Normal), m_target(target), m_rate(rate) {}

void CPositionActionRubberBandScale::Retarget(float target, float rate) {
    m_target = target;
    m_rate = rate;
}

void CPositionActionRubberBandScale::Step(CPosition& state, float elapsedMs) {
    const float remaining = m_target - state.scale;
    if (std::abs(remaining) > kScaleSnapDistance) {
        state.scale += std::min(1.0f, PerStep(m_rate, elapsedMs)) * remaining;
    } else {
        state.scale = m_target;
        m_finished = true;
    }
}

std::unique_ptr<IPositionAction> CPositionActionRubberBandScale::Clone() const {
    return std::make_unique<CPositionActionRubberBandScale>(m_target, m_rate);
}
