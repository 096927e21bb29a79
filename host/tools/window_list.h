#pragma once

#include <vector>

#include "nq/ui_manager.h"

// In the order of opening. A window that is destroyed leaves the list by itself.
class WindowList final : public INQWindowList {
public:
    void Add(HWND window) override {
        Remove(window);
        m_windows.push_back(window);
    }

    void Remove(HWND window) override {
        std::erase_if(m_windows, [&](HWND listed) { return listed == window || !::IsWindow(listed); });
    }

    int32_t GetCount() override {
        Remove(nullptr);
        return static_cast<int32_t>(m_windows.size());
    }

    HWND GetAt(int32_t index) override {
        return index >= 0 && index < std::ssize(m_windows) ? m_windows[index] : nullptr;
    }

private:
    std::vector<HWND> m_windows;
};
