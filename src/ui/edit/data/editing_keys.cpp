#include "ui/core/window/callback_wnd.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/suggest/suggestion.h"

namespace {

constexpr int32_t kLinesPerPage = 8;

[[nodiscard]] bool IsOn(const NQEditCtrlCursor& a, const NQEditCtrlCursor& b, NQEditDirection direction) {
    return direction == NQEditDirection::Forward ? a > b : a < b;
}

}  // namespace

bool NQEditCtrlData::OnKeyDown(uint32_t key, NQEditModifiers modifiers) {
    // Choosing a suggestion may delete the control.
    if (m_suggestion && m_suggestion->OnKeyDown(key))
        return true;
    switch (key) {
    case VK_RETURN:
        OnEnterKey();
        return false;
    case VK_ESCAPE:
        OnEscapeKey(modifiers);
        return false;
    case VK_TAB:
        return AcceptCompletion();
    default:
        return OnCursorKey(key, modifiers) || OnShortcutKey(key, modifiers);
    }
}

// Enter acts and still leaves the key to the dialog.
void NQEditCtrlData::OnEnterKey() {
    if (m_options.enterNotifies)
        FireWindowCallback(kEnterNotified);
    if (m_options.enterEndsEditing)
        EndEditing();
    else if (m_options.multiLine)
        InsertText(L"\n");
    else if (m_selection.anchor.IsValid())
        OnEnter();
}

void NQEditCtrlData::OnEscapeKey(NQEditModifiers modifiers) {
    if (!modifiers.shift) {
        EndEditing();
        FireWindowCallback(kEscapePressed);
    } else if (!m_options.readOnly) {
        SetText({}, NQEditNotify::IfChanged);
        if (!m_editing)
            OnContentChanged();
    }
}

bool NQEditCtrlData::OnCursorKey(uint32_t key, NQEditModifiers modifiers) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        OnHorizontalKey(key == VK_LEFT ? NQEditDirection::Back : NQEditDirection::Forward, modifiers);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        if (m_options.multiLine && m_editing) {
            const int32_t lines = key == VK_PRIOR || key == VK_NEXT ? kLinesPerPage : 1;
            OnVerticalKey(key == VK_PRIOR || key == VK_UP ? -lines : lines, modifiers);
            return true;
        }
        if (key != VK_DOWN)
            return false;
        EndEditing();
        OnMenuButton();
        return true;
    case VK_HOME:
    case VK_END:
        OnHomeOrEndKey(key, modifiers);
        return true;
    case VK_DELETE:
        if (modifiers.shift)
            return false;
        OnDeleteKey(NQEditDirection::Forward, modifiers);
        return true;
    case VK_BACK:
        OnDeleteKey(NQEditDirection::Back, modifiers);
        return true;
    default:
        return false;
    }
}

bool NQEditCtrlData::OnShortcutKey(uint32_t key, NQEditModifiers modifiers) {
    const bool control = modifiers.control;
    if ((control && key == 'C') || (control && key == VK_INSERT)) {
        Copy();
        return true;
    }
    if ((control && key == 'V') || (modifiers.shift && key == VK_INSERT)) {
        Paste();
        return true;
    }
    if ((control && key == 'X') || (modifiers.shift && key == VK_DELETE)) {
        Cut();
        return true;
    }
    if (!control)
        return false;
    switch (key) {
    case 'A':
        SelectAll();
        return true;
    case 'Z':
        Undo();
        return true;
    case 'Y':
        Redo();
        return true;
    case 'B':
        ToggleBold();
        return true;
    case 'I':
        ToggleItalic();
        return true;
    case 'U':
        ToggleUnderline();
        return true;
    default:
        return false;
    }
}

// Without Shift a selection collapses; at its moving end the anchor first steps on, one past it.
void NQEditCtrlData::OnHorizontalKey(NQEditDirection direction, NQEditModifiers modifiers) {
    const bool hadSelection = m_selection.HasSelection();
    if (direction == NQEditDirection::Forward && AcceptCompletion())
        return;
    NQEditCtrlCursor& anchor = m_selection.anchor;
    NQEditCtrlCursor& caret = m_selection.caret;
    if (modifiers.control) {
        const auto toWordEdge = [&](NQEditCtrlCursor& cursor) {
            if (direction == NQEditDirection::Back)
                cursor.MoveToStart(NQEditSpan::WordWithBlank);
            else
                cursor.MoveToEnd(NQEditSpan::WordWithBlank);
            BringIntoView(cursor);
        };
        toWordEdge(anchor);
        if (!modifiers.shift)
            toWordEdge(caret);
    } else if (modifiers.shift) {
        if (!anchor.MoveBy(direction))
            return;
        BringIntoView(anchor);
    } else if (hadSelection && IsOn(caret, anchor, direction)) {
        anchor = caret;
    } else {
        anchor.MoveBy(direction);
        caret = anchor;
        BringIntoView(anchor);
    }
    ShowMovedCursor(hadSelection);
}

void NQEditCtrlData::OnVerticalKey(int32_t lines, NQEditModifiers modifiers) {
    const bool hadSelection = m_selection.HasSelection();
    const NQEditCaretPosition caret = m_selection.anchor.GetCaretPosition();
    const int32_t line = std::clamp(caret.line + lines, 0, std::max(m_layout.GetLineCount() - 1, 0));
    if (line == caret.line)
        return;
    NQRect rect = m_layout.GetLine(line);
    if (!rect.IsEmpty())
        rect = rect.Moved({0, -m_scroll.y});
    const int32_t y = (rect.top + rect.bottom) / 2;
    if (y == 0)
        return;
    const NQEditCtrlCursor target = PositionFromPoint({caret.x, y}, kHitNearestPosition | kHitAnyPiece);
    m_selection.Set(target, modifiers.shift ? NQSelectionEnds::Anchor : NQSelectionEnds::Both);
    ShowMovedCursor(hadSelection);
}

// In several lines a first press goes to the edge of the line, a second one, which has a selection, to that of the
// text.
void NQEditCtrlData::OnHomeOrEndKey(uint32_t key, NQEditModifiers modifiers) {
    const bool hadSelection = m_selection.HasSelection();
    const bool byLine = m_options.multiLine && !modifiers.control && !hadSelection;
    const NQEditSpan span = byLine ? NQEditSpan::Line : NQEditSpan::Text;
    const NQSelectionEnds ends = modifiers.shift ? NQSelectionEnds::Anchor : NQSelectionEnds::Both;
    if (key == VK_HOME)
        m_selection.MoveToStart(span, ends);
    else
        m_selection.MoveToEnd(span, ends);
    constexpr bool kRedrawAnyway = true;
    ShowMovedCursor(kRedrawAnyway);
}

void NQEditCtrlData::OnDeleteKey(NQEditDirection direction, NQEditModifiers modifiers) {
    if (m_options.readOnly)
        return;
    if (modifiers.control) {
        NQEditCtrlCursor& end = direction == NQEditDirection::Forward ? m_selection.caret : m_selection.anchor;
        if (direction == NQEditDirection::Forward)
            end.MoveToEnd(NQEditSpan::WordWithBlank);
        else
            end.MoveToStart(NQEditSpan::WordWithBlank);
        BringIntoView(end);
    }
    DeleteAndNotify(direction);
}

void NQEditCtrlData::DeleteAndNotify(NQEditDirection direction) {
    m_selection.Delete(direction);
    TidyMarkup();
    NotifyTextChanged(NQEditEnd::KeepEditing);
}

void NQEditCtrlData::ShowMovedCursor(bool hadSelection) {
    m_selection.MakeValid();
    if (hadSelection || m_selection.HasSelection())
        RedrawWindow();
    UpdateCaretRect();
    if (NQCallbackWnd* window = GetWnd())
        window->UpdateWindow();
}
