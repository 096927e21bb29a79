#pragma once

#include <unordered_map>

#include "core/object/critical_section.h"
#include "nq/ui_manager.h"

class WindowRegistry final : public INQWindowRegistry {
public:
    void Register(HWND handle, NQWnd* window) override {
        NQCriticalSectionLock lock(m_lock);
        if (handle)
            m_windows[handle] = window;
    }

    void Unregister(HWND handle) override {
        NQCriticalSectionLock lock(m_lock);
        m_windows.erase(handle);
    }

    NQWnd* Lookup(HWND handle) override {
        NQCriticalSectionLock lock(m_lock);
        const auto entry = m_windows.find(handle);
        return entry == m_windows.end() ? nullptr : entry->second;
    }

private:
    NQCriticalSection m_lock;
    std::unordered_map<HWND, NQWnd*> m_windows;
};
