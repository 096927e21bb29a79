#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "support/process_levels.h"

// How many rounds an endurance test runs and what it does in them. The short form is the default;
// NQ_ENDURANCE_ROUNDS=N runs N rounds, and NQ_ENDURANCE_SEED=S draws another sequence of steps.
//
// Every round takes the same seeded sequence of steps, so that what the first round fills (the caches of the modules,
// the pool of the strings) is full for the others, and only what a round leaks adds up.
class Rounds {
public:
    explicit Rounds(int shortForm);

    [[nodiscard]] int Count() const { return m_count; }
    [[nodiscard]] uint32_t Seed() const { return m_seed; }
    // The steps of a round are drawn from this.
    [[nodiscard]] std::mt19937 StartRound() const { return std::mt19937(m_seed); }

    // Time for the whole test, from the time that one round takes at most.
    [[nodiscard]] std::chrono::seconds TimeLimit(std::chrono::seconds perRound) const;

private:
    int m_count;
    uint32_t m_seed;
};

// One of the elements.
template <typename Range>
const auto& Pick(std::mt19937& random, const Range& elements) {
    return std::data(elements)[std::uniform_int_distribution<size_t>(0, std::size(elements) - 1)(random)];
}

[[nodiscard]] inline bool OneIn(std::mt19937& random, int chances) {
    return std::uniform_int_distribution<int>(1, chances)(random) == 1;
}

// Waits, dispatching messages, until the process is back at `level`: threads and processes end a little after they
// were told to. Fails the test, with both levels, when it is not.
[[nodiscard]] bool ReturnsToLevel(const ProcessLevels& level);
