#pragma once

#include <cstdlib>

// How often a test repeats a fault: NQ_FAULT_ROUNDS, or else its short form for scripts/test.
[[nodiscard]] inline int CountFaultRounds(int shortForm) {
    const char* text = std::getenv("NQ_FAULT_ROUNDS");
    return text && *text ? std::atoi(text) : shortForm;
}
