/*
 * Picks the three best results of a search for the popup to list first, in one pass by score and
 * then a reordering of close neighbours by text.
 */
#include "ui/edit/suggest/suggestion_result.h"

#include <algorithm>
#include <cmath>

namespace {

// Scores closer than this rank by their texts.
constexpr float kCloseScores = 0.25F;

}  // namespace

NQSuggestionResultArray::TopThree NQSuggestionResultArray::GetTopThree() const {
    TopThree top{kNone, kNone, kNone};
    const auto scoreOf = [this](int32_t index) { return m_results[index]->score; };
    for (int32_t i = 0; i < GetCount(); ++i) {
        const float score = scoreOf(i);
        if (score <= 0.0F)
            continue;
        for (size_t place = 0; place < top.size(); ++place) {
            if (top[place] == kNone || score > scoreOf(top[place])) {
                // Moves the lower places down by one, dropping the third. The test is strict, so
                // of equal scores the earlier index stays ahead.
                std::copy_backward(top.begin() + place, top.end() - 1, top.end());
                top[place] = i;
                break;
            }
        }
    }
    // With 1.0 for "pear" and 0.9 for "apple", the gap of 0.1 is below 0.25 and "apple" goes
    // first. Each swap puts two texts in order, so the passes come to an end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t place = 0; place + 1 < top.size(); ++place) {
            const int32_t upper = top[place];
            const int32_t lower = top[place + 1];
            if (upper == kNone || lower == kNone)
                continue;
            if (std::abs(scoreOf(upper) - scoreOf(lower)) < kCloseScores &&
                m_results[lower]->text.View() < m_results[upper]->text.View()) {
                std::swap(top[place], top[place + 1]);
                swapped = true;
            }
        }
    }
    return top;
}
