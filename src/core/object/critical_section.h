#pragma once

#include "nq/win32.h"

// A lock that its holder may take again.
class NQCriticalSection {
public:
    NQCriticalSection() { ::InitializeCriticalSection(&m_section); }
    NQCriticalSection(const NQCriticalSection&) = delete;
    NQCriticalSection& operator=(const NQCriticalSection&) = delete;
    ~NQCriticalSection() { ::DeleteCriticalSection(&m_section); }

    void Enter() { ::EnterCriticalSection(&m_section); }
    [[nodiscard]] bool TryEnter() { return ::TryEnterCriticalSection(&m_section); }
    void Leave() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

// Holds a critical section for a scope. A null pointer stands for an owner that needs no lock.
class NQCriticalSectionLock {
public:
    [[nodiscard]] explicit NQCriticalSectionLock(NQCriticalSection& section) : NQCriticalSectionLock(&section) {}
    [[nodiscard]] explicit NQCriticalSectionLock(NQCriticalSection* section) : m_section(section) {
        if (m_section)
            m_section->Enter();
    }
    NQCriticalSectionLock(const NQCriticalSectionLock&) = delete;
    NQCriticalSectionLock& operator=(const NQCriticalSectionLock&) = delete;
    ~NQCriticalSectionLock() {
        if (m_section)
            m_section->Leave();
    }

private:
    NQCriticalSection* m_section;
};
