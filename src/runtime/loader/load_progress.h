// What a load tells the user while it runs.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/loader/load_options.h"

// The total of a load whose size is unknown and that has no limit.
constexpr int64_t kEndlessLoad = INT64_MAX;

// "Downloading 'Title'  (1.5 MB of 4 MB)"
[[nodiscard]] NQString FormatLoadProgress(const NQLoadOptions& options, bool internet, int64_t done, int64_t total);

// Keeps a fast transfer from flooding its progress sink. The start and the end always get through.
class NQProgressThrottle {
public:
    // Counts a fraction that it lets through as sent.
    [[nodiscard]] bool ShouldSend(float fraction, int64_t nowMs);

private:
    std::optional<float> m_lastFraction;
    int64_t m_lastSentMs = 0;
};
