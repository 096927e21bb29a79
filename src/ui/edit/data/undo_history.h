#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "ui/edit/text/selection.h"

// The whole content and the selection, as they were after one change.
struct NQEditCtrlState {
    // What the state holds: its tokens' characters and records.
    [[nodiscard]] int64_t GetByteCount() const;

    std::vector<std::unique_ptr<NQEditCtrlToken>> tokens;
    NQEditCtrlSelection selection;
};

class NQEditCtrlUndoHistory {
public:
    static constexpr int32_t kMaxStates = 1000;
    // Every state holds all of the text, so a long value would hold a copy at every keystroke. The newest shares its
    // text with the content, so the bound holds the states before it: what the history adds. Values of up to 16,384
    // characters keep all 1,000 states within it; one of 5,000,000 (10 MB a state) keeps three before the newest, and
    // the value before a long paste stays to be returned to.
    static constexpr int64_t kMaxBytes = int64_t{32} << 20;

    // Drops what could have been redone, and the oldest states beyond the limits; the newest always stays. Ignored
    // while a state is restored.
    void Push(NQEditCtrlState state);

    [[nodiscard]] bool CanUndo() const { return m_current > 0; }
    [[nodiscard]] bool CanRedo() const { return m_current + 1 < GetCount(); }
    [[nodiscard]] int32_t GetCount() const { return static_cast<int32_t>(m_states.size()); }
    // Of the states before the newest.
    [[nodiscard]] int64_t GetByteCount() const { return m_states.empty() ? 0 : m_bytes - m_newestBytes; }

    // Makes the neighbouring state, which must exist, the current one.
    [[nodiscard]] const NQEditCtrlState& BeginRestore(NQEditDirection direction);
    void EndRestore() { m_restoring = false; }

private:
    void DropNewerThanCurrent();
    void DropOldest();

    std::deque<NQEditCtrlState> m_states;  // The oldest first.
    int64_t m_bytes = 0;                   // Of all the states,
    int64_t m_newestBytes = 0;             // and of the newest.
    int32_t m_current = -1;
    bool m_restoring = false;
};
