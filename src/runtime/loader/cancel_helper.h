#pragma once

#include <atomic>

class ICancelHelperCallback {
public:
    virtual void SetCancelled(bool cancelled) = 0;

protected:
    ~ICancelHelperCallback() = default;
};

// The flag through which another thread cancels a load. Whoever does so keeps the callback alive during the call.
class CCancelHelper {
public:
    [[nodiscard]] bool IsCancelled() const { return m_cancelled; }

    // Tells the callback when the flag changes, so that a blocked read returns.
    void SetCancelled(bool cancelled) {
        if (m_cancelled.exchange(cancelled) == cancelled)
            return;
        if (ICancelHelperCallback* callback = m_callback)
            callback->SetCancelled(cancelled);
    }

    void SetCallback(ICancelHelperCallback* callback) { m_callback = callback; }

private:
    std::atomic<bool> m_cancelled = false;
    std::atomic<ICancelHelperCallback*> m_callback = nullptr;
};
