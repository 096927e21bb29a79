#include "ui/core/window/callback_wnd.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/suggest/suggestion.h"

bool NQEditCtrlData::BringIntoView(const NQEditCtrlCursor& cursor) {
    if (!cursor.IsValid())
        return false;
    const NQEditCaretPosition caret = cursor.GetCaretPosition();
    const int32_t endX = NQEditCtrlCursor::AtEnd(*this).GetCaretPosition().x;

    // Never before the start, nor past the end of the text less the width of the area.
    const int32_t mostX = std::max(0, endX - m_textArea.right);
    int32_t x = std::min(m_scroll.x, caret.x - m_textArea.left);
    x = std::clamp(std::max(x, caret.x - m_textArea.right), 0, mostX);
    const int32_t y = m_options.multiLine ? ScrollToShowLine(caret.line) : 0;

    if (x == m_scroll.x && y == m_scroll.y)
        return true;
    m_scroll = {x, y};
    UpdateScrollbars();
    RedrawWindow();
    return true;
}

// The vertical scroll offset that shows the line with a margin of one line of the font above and below it.
int32_t NQEditCtrlData::ScrollToShowLine(int32_t line) const {
    const NQRect rect = m_layout.GetLine(line);
    const int32_t lineHeight = rect.Height();
    const int32_t fontHeight = GetFontHeight();
    const int32_t viewHeight = m_textArea.Height();
    const int32_t margin = lineHeight > viewHeight ? std::min(lineHeight - viewHeight, fontHeight) : fontHeight;
    const int32_t highest = std::max(0, rect.top - margin);
    const int32_t lowest = rect.bottom + margin - viewHeight;
    return std::max(std::min(std::max(lowest, m_scroll.y), highest), 0);
}

void NQEditCtrlData::UpdateSuggestions() {
    if (!m_suggestion) {
        if (!m_options.suggestions)
            return;
        m_suggestion = CreateSuggestion();
        if (!m_suggestion)
            return;
    }
    // Values are separated by ";", and the one typed last is looked for.
    NQString query = GetPlainText();
    if (const int32_t separator = query.ReverseFind(L';'); separator >= 1) {
        query = query.Mid(separator + 1);
        if (query.GetAt(0) == L' ')
            query = query.Mid(1);
    }
    query = query.AfterLastOf(GetCompletionSeparators());
    m_suggestion->Show(query, GetWnd());
}

void NQEditCtrlData::CloseSuggestions() {
    if (m_suggestion)
        m_suggestion->Close();
}

bool NQEditCtrlData::IsSuggestionPopupOpen(bool withChosenRow) const {
    return m_suggestion && m_suggestion->IsPopupVisible() && (!withChosenRow || m_suggestion->HasChosenRow());
}
