#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/text/nq_string.h"

// One suggestion: what the list shows and what is written into the control.
struct NQSuggestionResult {
    virtual ~NQSuggestionResult() = default;

    [[nodiscard]] virtual std::unique_ptr<NQSuggestionResult> Clone() const {
        return std::make_unique<NQSuggestionResult>(*this);
    }

    NQString text;
    float score = 1.0F;  // Higher is better.
    NQString value;      // The source's key for it.
};

// What one search found. A category, its cache and the popup share it.
class NQSuggestionResultArray {
public:
    static constexpr int32_t kNone = -1;
    using TopThree = std::array<int32_t, 3>;

    void Add(std::unique_ptr<NQSuggestionResult> result) { m_results.push_back(std::move(result)); }
    void RemoveAll() { m_results.clear(); }
    void RemoveAt(int32_t index) { m_results.erase(m_results.begin() + index); }
    [[nodiscard]] int32_t GetCount() const { return static_cast<int32_t>(m_results.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_results.empty(); }
    [[nodiscard]] const NQSuggestionResult& operator[](int32_t index) const { return *m_results[index]; }

    // Whether the search stopped at its limit.
    [[nodiscard]] bool IsIncomplete() const { return m_incomplete; }
    void SetIncomplete(bool incomplete) { m_incomplete = incomplete; }

    // The indexes of the best three, kNone where there are fewer. Of close scores, the alphabetically first leads.
    [[nodiscard]] TopThree GetTopThree() const;

private:
    std::vector<std::unique_ptr<NQSuggestionResult>> m_results;
    bool m_incomplete = false;
};

using NQSharedSuggestionResults = std::shared_ptr<const NQSuggestionResultArray>;
