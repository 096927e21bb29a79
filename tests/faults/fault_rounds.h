#pragma once

#include <chrono>
#include <cstdlib>

#include "support/watchdog.h"

// How often a test repeats a fault: NQ_FAULT_ROUNDS, or else its short form for scripts/test.
[[nodiscard]] inline int CountFaultRounds(int shortForm) {
    const char* text = std::getenv("NQ_FAULT_ROUNDS");
    return text && *text ? std::atoi(text) : shortForm;
}

// Gives the running test a minute for starting and looking, and `perRound` for each of its rounds.
inline void SetTimeLimitForRounds(int rounds, std::chrono::seconds perRound) {
    constexpr std::chrono::seconds kTimeToStart{60};
    SetTestTimeLimit(kTimeToStart + rounds * perRound);
}
