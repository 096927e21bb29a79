#pragma once

#include <mutex>

#include "nq/win32.h"

// Keeps a module's services alive from its first Start to its last Stop.
//
// It has no destructor on purpose. When a process exits, the loader may end a sibling before the module that uses it,
// whose Stop must then still find everything in place.
template <class Services>
class StartedServices {
public:
    void Start() {
        const std::lock_guard guard(m_lock);
        if (m_starts++ == 0)
            m_services = new Services;
    }

    void Stop() {
        const std::lock_guard guard(m_lock);
        if (m_starts > 0 && --m_starts == 0) {
            delete m_services;
            m_services = nullptr;
        }
    }

    // Null while the module is stopped.
    [[nodiscard]] Services* Get() const { return m_services; }

    template <class Service>
    [[nodiscard]] Service* Get(Service Services::*member) const {
        return m_services ? &(m_services->*member) : nullptr;
    }

private:
    struct SlimLock {
        void lock() { ::AcquireSRWLockExclusive(&state); }
        void unlock() { ::ReleaseSRWLockExclusive(&state); }

        SRWLOCK state = SRWLOCK_INIT;
    };

    SlimLock m_lock;
    int m_starts = 0;
    Services* m_services = nullptr;
};
