#pragma once

#include "core/object/critical_section.h"
#include "nq/tools_test_control.h"

// Holds the observer of a test, if there is one.
class ObserverSlot {
public:
    void Set(INQToolsObserver* observer) {
        NQCriticalSectionLock lock(m_lock);
        m_observer = observer;
    }

    // Runs `call` with the observer, which cannot be replaced meanwhile. False when there is none.
    template <class Call>
    bool Notify(const Call& call) {
        NQCriticalSectionLock lock(m_lock);
        if (!m_observer)
            return false;
        call(*m_observer);
        return true;
    }

private:
    NQCriticalSection m_lock;
    INQToolsObserver* m_observer = nullptr;
};
