/*
 * Runs test steps from thread timers, so that a step gets its turn inside any loop that dispatches
 * messages, a modal one included. RunSoon stores the step under its timer's id, RunStep takes it
 * out and runs it, and RunWhen queues itself again until its condition holds.
 */
#include "ui/controls/controls_fixture.h"

#include <map>

namespace {

std::map<UINT_PTR, std::function<void()>>& PendingSteps() {
    static std::map<UINT_PTR, std::function<void()>> steps;
    return steps;
}

void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    // Taken out of the map before it runs, since the step may pump messages or queue further
    // steps.
    auto step = PendingSteps().extract(id);
    if (!step.empty())
        step.mapped()();
}

}  // namespace

void RunSoon(std::function<void()> step) {
    constexpr UINT kSoonMs = 1;
    if (const UINT_PTR id = ::SetTimer(nullptr, 0, kSoonMs, RunStep))
        PendingSteps()[id] = std::move(step);
}

void RunWhen(std::function<bool()> condition, std::function<void()> step) {
    RunSoon([condition = std::move(condition), step = std::move(step)]() mutable {
        if (condition())
            step();
        else
            RunWhen(std::move(condition), std::move(step));
    });
}
