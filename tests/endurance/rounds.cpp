/*
 * Takes the number of rounds and the seed from the environment, and polls the process until it is
 * back at a level that the test measured after its first round.
 */
#include "endurance/rounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/pump.h"

namespace {

constexpr uint32_t kDefaultSeed = 20261228;
constexpr std::chrono::seconds kSettleTime{10};
constexpr std::chrono::seconds kSetUpTime{60};

// An unset or empty variable gives `otherwise`. Text without leading digits gives 0, which as a
// count leaves only round 0.
uint32_t ReadNumber(const char* variable, uint32_t otherwise) {
    const char* text = std::getenv(variable);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

}  // namespace

Rounds::Rounds(int shortForm)
    : m_count(static_cast<int>(ReadNumber("NQ_ENDURANCE_ROUNDS", shortForm))),
      m_seed(ReadNumber("NQ_ENDURANCE_SEED", kDefaultSeed)) {}

std::chrono::seconds Rounds::TimeLimit(std::chrono::seconds perRound) const {
    // Round 0 comes on top of the count: 5 rounds of 20 s give 60 + 20 * 6 = 180 s.
    return kSetUpTime + perRound * (m_count + 1);
}

bool ReturnsToLevel(const ProcessLevels& level) {
    ProcessLevels now;
    const bool returns = PumpUntil(
        [&] {
            // Kept outside the lambda so that a failure prints the last measurement.
            now = MeasureProcessLevels();
            return IsAtLevel(now, level);
        },
        kSettleTime);
    EXPECT_TRUE(returns) << "Expected " << level << "\nbut have " << now;
    return returns;
}
