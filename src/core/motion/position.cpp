#include "core/motion/position.h"

#include <cmath>
#include <utility>

#include "core/object/critical_section.h"

namespace {

constexpr float kSamePlaceTolerance = 0.0001f;

bool IsSamePlace(const NQVector3& a, const NQVector3& b) {
    const NQVector3 offset = a - b;
    return std::abs(offset.x) <= kSamePlaceTolerance && std::abs(offset.y) <= kSamePlaceTolerance &&
           std::abs(offset.z) <= kSamePlaceTolerance;
}

}  // namespace

void CPosition::Copy(const CPosition& other) {
    if (&other == this)
        return;
    position = other.position;
    secondVector = other.secondVector;
    scale = other.scale;
    secondScale = other.secondScale;

    NQCriticalSectionLock lock(m_lock);
    m_actions.RemoveAll();
    for (const IPositionAction* action : other.m_actions)
        AppendAction(action->Clone());
}

void CPosition::Advance(float elapsedMs) {
    NQCriticalSectionLock lock(m_lock);

    // These two numbers fix the selection: a velocity action that is appended during the passes waits for the next
    // step.
    const int count = m_actions.GetCount();
    int blocker = 0;
    while (blocker < count && m_actions[blocker]->GetRunMode() != PositionRunMode::Blocking)
        ++blocker;
    const auto runs = [&](int i) { return i <= blocker || m_actions[i]->GetRunMode() == PositionRunMode::Always; };

    for (const auto pass : {&IPositionAction::BeginStep, &IPositionAction::Step, &IPositionAction::EndStep}) {
        for (int i = 0; i < count; ++i) {
            if (runs(i))
                (m_actions[i]->*pass)(*this, elapsedMs);
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        if (runs(i) && m_actions[i]->IsFinished())
            m_actions.RemoveAt(i);
    }
}

void CPosition::SetAction(std::unique_ptr<IPositionAction> action) {
    NQCriticalSectionLock lock(m_lock);
    RemoveActions(action->GetId());
    AppendAction(std::move(action));
}

int CPosition::RemoveActions(PositionActionId id) {
    NQCriticalSectionLock lock(m_lock);
    const int count = m_actions.GetCount();
    for (int i = count - 1; i >= 0; --i) {
        if (m_actions[i]->GetId() == id)
            m_actions.RemoveAt(i);
    }
    return count - m_actions.GetCount();
}

void CPosition::RemoveAllActions() {
    NQCriticalSectionLock lock(m_lock);
    m_actions.RemoveAll();
}

IPositionAction* CPosition::FindAction(PositionActionId id) const {
    for (IPositionAction* action : m_actions) {
        if (action->GetId() == id)
            return action;
    }
    return nullptr;
}

CPositionActionVelocity* CPosition::GetVelocityAction(bool create) {
    if (create && !FindAction(PositionActionId::Velocity))
        AppendAction(std::make_unique<CPositionActionVelocity>());
    return static_cast<CPositionActionVelocity*>(FindAction(PositionActionId::Velocity));
}

void CPosition::SetRubberBandTarget(const NQVector3& target, float rate, float snapDistance, PositionVector vector) {
    NQCriticalSectionLock lock(m_lock);
    const PositionActionId id = CPositionActionRubberBand::GetIdFor(vector);
    if (IsSamePlace(target, GetVector(vector)))
        RemoveActions(id);
    else if (IPositionAction* band = FindAction(id))
        static_cast<CPositionActionRubberBand*>(band)->Retarget(target, rate);
    else
        AppendAction(std::make_unique<CPositionActionRubberBand>(target, rate, snapDistance, true, vector));
}

void CPosition::SetRubberBandScale(float target, float rate) {
    NQCriticalSectionLock lock(m_lock);
    if (target == scale)
        RemoveActions(PositionActionId::ScaleRubberBand);
    else if (IPositionAction* band = FindAction(PositionActionId::ScaleRubberBand))
        static_cast<CPositionActionRubberBandScale*>(band)->Retarget(target, rate);
    else
        AppendAction(std::make_unique<CPositionActionRubberBandScale>(target, rate));
}

void CPosition::AppendAction(std::unique_ptr<IPositionAction> action) {
    NQCriticalSectionLock lock(m_lock);
    m_actions.Add(std::move(action));
}
