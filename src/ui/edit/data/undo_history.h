#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "ui/edit/text/selection.h"

// The whole content and the selection, as they were after one change.
struct NQEditCtrlState {
    std::vector<std::unique_ptr<NQEditCtrlToken>> tokens;
    NQEditCtrlSelection selection;
};

class NQEditCtrlUndoHistory {
public:
    static constexpr int32_t kMaxStates = 1000;

    // Drops what could have been redone, and the oldest state beyond the limit. Ignored while a state is restored.
    void Push(NQEditCtrlState state);

    [[nodiscard]] bool CanUndo() const { return m_current > 0; }
    [[nodiscard]] bool CanRedo() const { return m_current + 1 < GetCount(); }
    [[nodiscard]] int32_t GetCount() const { return static_cast<int32_t>(m_states.size()); }

    // Makes the neighbouring state, which must exist, the current one.
    [[nodiscard]] const NQEditCtrlState& BeginRestore(NQEditDirection direction);
    void EndRestore() { m_restoring = false; }

private:
    std::deque<NQEditCtrlState> m_states;  // The oldest first.
    int32_t m_current = -1;
    bool m_restoring = false;
};
