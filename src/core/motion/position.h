#pragma once

#include <memory>

#include "core/containers/array.h"
#include "core/motion/position_actions.h"
#include "core/motion/vector3.h"

class NQCriticalSection;

// The animated state of one moving thing, advanced by the actions that it owns.
class CPosition {
public:
    // The owner's lock, if any, is held for each change of the action list and for a whole step. Guarding the public
    // fields is the owner's business.
    explicit CPosition(NQCriticalSection* lock = nullptr) : m_lock(lock) {}
    CPosition(const CPosition&) = delete;
    CPosition& operator=(const CPosition&) = delete;

    // Takes the other's state and clones of its actions. The other's lock is not taken.
    void Copy(const CPosition& other);

    // Runs the actions that are not blocked, then drops those that have finished.
    void Advance(float elapsedMs);

    // Replaces the actions of the same id. The new one goes last, so create the velocity action before a blocking one.
    void SetAction(std::unique_ptr<IPositionAction> action);
    // Returns how many there were.
    int RemoveActions(PositionActionId id);
    void RemoveAllActions();

    [[nodiscard]] int GetActionCount() const { return m_actions.GetCount(); }
    [[nodiscard]] IPositionAction* FindAction(PositionActionId id) const;
    // With `create`, a missing one is appended, at rest.
    CPositionActionVelocity* GetVelocityAction(bool create = true);

    // Start or redirect a rubber band; remove it when the target is where the state already is.
    void SetRubberBandTarget(const NQVector3& target, float rate, float snapDistance,
                             PositionVector vector = PositionVector::Position);
    void SetRubberBandScale(float target, float rate);

    [[nodiscard]] NQVector3& GetVector(PositionVector vector) {
        return vector == PositionVector::Second ? secondVector : position;
    }

    NQVector3 position;
    NQVector3 secondVector;  // Scene objects keep their rotation here,
    float scale = 1;
    float secondScale = 1;  // and here their opacity. No action changes it.

private:
    void AppendAction(std::unique_ptr<IPositionAction> action);

    NQCriticalSection* m_lock;
    NQOwnedPtrArray<IPositionAction> m_actions;
};
