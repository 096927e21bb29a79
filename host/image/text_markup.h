#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nq/color.h"

struct TextStyle {
    bool operator==(const TextStyle&) const = default;

    int32_t sizePercent = 100;
    std::optional<NQColor> color;
    std::optional<NQColor> background;
    bool underline = false;
};

struct TextRun {
    std::wstring text;
    TextStyle style;
};

// Obeys font tags and mnemonics as the NQTextFlags say. No run is empty.
[[nodiscard]] std::vector<TextRun> SplitIntoRuns(std::wstring_view text, uint32_t flags);
