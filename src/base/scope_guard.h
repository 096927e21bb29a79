#pragma once

#include <utility>

// Runs an action when the scope ends, however it ends:
//     ScopeGuard closeClipboard([] { ::CloseClipboard(); });
template <typename Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : m_action(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (m_armed)
            m_action();
    }

    // The action is no longer wanted.
    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
