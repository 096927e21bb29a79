#pragma once

#include <cstdint>

#include "runtime/app/tools.h"

// Holds one of the locks that the product's processes share, if it can be had in time.
class NQNamedLockHolder {
public:
    NQNamedLockHolder(const NQString& name, uint32_t timeoutMs) : m_name(name) {
        INQToolsLocks* locks = GetToolsLocks();
        m_held = locks && locks->Lock(m_name, timeoutMs);
    }
    NQNamedLockHolder(const NQNamedLockHolder&) = delete;
    NQNamedLockHolder& operator=(const NQNamedLockHolder&) = delete;
    ~NQNamedLockHolder() {
        if (m_held)
            GetToolsLocks()->Unlock(m_name);
    }

    [[nodiscard]] bool IsHeld() const { return m_held; }

private:
    NQString m_name;
    bool m_held = false;
};
