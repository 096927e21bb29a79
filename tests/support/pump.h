#pragma once

#include <chrono>
#include <functional>

// Generous, since it only ever passes when a test is about to fail.
constexpr std::chrono::milliseconds kPatience{20'000};

// Dispatches the messages that wait for this thread.
void PumpMessages();

// Dispatches messages until the condition holds. False when it still does not after `limit`.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

// Dispatches messages for a while: only for showing that something does not happen.
void PumpFor(std::chrono::milliseconds duration);

// Like PumpUntil, but dispatches nothing.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

// Replaces the plain TranslateMessage and DispatchMessage loop behind the functions above, for as long as it exists.
// `pump` must handle all waiting messages and return.
class ScopedMessagePump {
public:
    explicit ScopedMessagePump(std::function<void()> pump);
    ScopedMessagePump(const ScopedMessagePump&) = delete;
    ScopedMessagePump& operator=(const ScopedMessagePump&) = delete;
    ~ScopedMessagePump();

private:
    std::function<void()> m_pump;
    const std::function<void()>* m_previous;
};
