/*
 * Waits by polling while the thread's messages keep moving. PumpUntil passes WaitUntil, which
 * holds the deadline and the sleep, a condition that first runs PumpMessages; PumpFor is a
 * PumpUntil that cannot succeed. PumpMessages hands over to the thread's innermost
 * ScopedMessagePump, if there is one.
 */
#include "support/pump.h"

#include <utility>

#include "nq/win32.h"

namespace {

constexpr DWORD kPollIntervalMs = 2;

thread_local const std::function<void()>* t_pump = nullptr;

}  // namespace

void PumpMessages() {
    if (t_pump)
        return (*t_pump)();
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return WaitUntil(
        [&] {
            PumpMessages();
            return condition();
        },
        limit);
}

void PumpFor(std::chrono::milliseconds duration) {
    std::ignore = PumpUntil([] { return false; }, duration);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Tested before the deadline, so even a limit of zero gives the condition one try.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::Sleep(kPollIntervalMs);
    }
    return true;
}

// `t_pump` points into this object, so scopes must end on their own thread, in the reverse order
// of their making.
ScopedMessagePump::ScopedMessagePump(std::function<void()> pump)
    : m_pump(std::move(pump)), m_previous(std::exchange(t_pump, &m_pump)) {}

ScopedMessagePump::~ScopedMessagePump() {
    t_pump = m_previous;
}
