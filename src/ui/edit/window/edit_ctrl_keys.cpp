// How the edit control answers the keyboard and the focus.
#include "core/convert/format.h"
#include "nq/string_service.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/log.h"
#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/window/edit_ctrl.h"

namespace {

// Menu ids count up from here, so the id less this number is the index: 10002 is the third
// alternative.
constexpr uint32_t kFirstAlternativeId = 10000;
constexpr wchar_t kAlternativeFormat[] = L"<font size=\"175%%\">%s</font>";
constexpr wchar_t kFirstWideCharacter = 256;

// Asks for index 0, 1, 2 and so on until the service has no more. Without the service the list is
// empty, which callers treat as no choice.
NQStringArray GetCharacterAlternatives(wchar_t character) {
    NQStringArray alternatives;
    INQStringService* strings = NQGetStringService();
    if (!strings)
        return alternatives;
    NQString alternative;
    NQDllString out(alternative);
    for (int32_t i = 0; strings->GetAlternative(character, i, out); ++i)
        alternatives.Add(alternative);
    return alternatives;
}

constexpr wchar_t kDeleteCharacter = 0x7F;
constexpr wchar_t kFirstC1Control = 0x80;
constexpr wchar_t kAfterC1Controls = 0xA0;

// Leaves out both control ranges: 0x41 and 0xA0 pass, while 0x0D, 0x7F and 0x85 don't.
bool IsPrintableLatin1(wchar_t character) {
    return character >= L' ' && character != kDeleteCharacter &&
           (character < kFirstC1Control || character >= kAfterC1Controls);
}

// A character whose type can't be read counts as not insertable.
bool IsLetterDigitPunctuationOrBlank(wchar_t character) {
    WORD type = 0;
    return ::GetStringTypeW(CT_CTYPE1, &character, 1, &type) &&
           (type & (C1_ALPHA | C1_DIGIT | C1_PUNCT | C1_SPACE | C1_BLANK)) != 0;
}

}  // namespace

void NQEditCtrl::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    // With Alt held the key belongs to menus and shortcuts, so the edit commands don't see it.
    if (NQIsKeyDown(VK_MENU)) {
        NQControlWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    // A command may delete the control, and then not even the base class may be called.
    const NQWndDeleteProbe probe(this);
    // Through the table, so that a combo box sees the key first.
    const bool handled = OnKeyDown(key, NQEditModifiers{NQIsKeyDown(VK_CONTROL), NQIsKeyDown(VK_SHIFT)});
    if (!handled && probe.IsAlive())
        NQControlWnd::OnKeyDown(key, repeat, flags);
}

void NQEditCtrl::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) {
    // The release of a key ends the hold, so pressing the same letter twice types it twice.
    m_heldCharacter = 0;
    NQControlWnd::OnKeyUp(key, repeat, flags);
}

void NQEditCtrl::OnChar(uint32_t character, uint32_t repeat, uint32_t flags) {
    const NQTimedLogScope log("NQEditCtrl::OnChar");
    if (!GetOptions().password)
        log.Log("%c, Repeat %d, flags %d", static_cast<int32_t>(character), static_cast<int32_t>(repeat),
                static_cast<int32_t>(flags));
    // Remembered even when the control isn't editing, so a repeat is recognised by comparing with
    // the character just before it.
    const uint32_t previous = std::exchange(m_heldCharacter, character);
    if (!IsEditing()) {
        NQControlWnd::OnChar(character, repeat, flags);
        return;
    }

    auto typed = static_cast<wchar_t>(character);
    // A letter that repeats is held down: it offers its other forms in place of itself.
    if (character == previous && ::IsCharAlphaW(typed)) {
        // Cleared before the menu opens, so that the next character counts as a first press and
        // doesn't bring the menu up again at once.
        m_heldCharacter = 0;
        const NQWndDeleteProbe probe(this);
        const std::optional<wchar_t> alternative = ShowCharacterAlternatives(typed);
        if (!probe.IsAlive() || !alternative)
            return;
        // The first press has already inserted the plain letter, so that one is taken out. Holding
        // e and choosing é removes the e and inserts é. When the menu is dismissed, the e stays.
        GetSelection().Delete(NQEditDirection::Back);
        typed = *alternative;
    }
    if (IsInsertable(typed))
        InsertText(NQString(std::wstring_view(&typed, 1)));
    else
        NQControlWnd::OnChar(typed, repeat, flags);
}

// Characters below 256 are tested by range and the rest by their Unicode type. Tab is decided by
// the option alone. What fails here, such as the character Backspace sends, goes on to the base
// class.
bool NQEditCtrl::IsInsertable(wchar_t character) const {
    if (character == L'\t')
        return GetOptions().acceptsTab;
    return character < kFirstWideCharacter ? IsPrintableLatin1(character) : IsLetterDigitPunctuationOrBlank(character);
}

std::optional<wchar_t> NQEditCtrl::ShowCharacterAlternatives(wchar_t character) {
    const NQStringArray alternatives = GetCharacterAlternatives(character);
    if (alternatives.IsEmpty())
        return std::nullopt;

    NQMenuManager manager;
    NQMenu* menu = manager.GetRootMenu(this);
    for (int32_t i = 0; i < alternatives.GetCount(); ++i)
        menu->AddItem(kFirstAlternativeId + i, NQFormat(kAlternativeFormat, alternatives[i]));
    NQMenuInfoEx chosen;
    // Opens at the caret. A dismissed menu and an id outside the list both count as no choice.
    if (!ShowMenu(chosen, manager, ClientToScreen(GetCaretRect().TopLeft())))
        return std::nullopt;
    const int32_t index = chosen.id - static_cast<int32_t>(kFirstAlternativeId);
    if (!alternatives.IsValidIndex(index))
        return std::nullopt;
    // The result is a single UTF-16 unit, so only the first of the alternative is used.
    return alternatives[index].GetAt(0);
}

// True claims the key for the control before it can serve for moving between controls. Keys that
// no case claims are left to the suggestion popup.
bool NQEditCtrl::WantsKey(uint32_t virtualKey) {
    const NQEditOptions& options = GetOptions();
    switch (virtualKey) {
    case VK_TAB: {
        if (options.acceptsTab)
            return true;
        const NQEditCtrlSelection& selection = GetSelection();
        // A completion waiting to be accepted is selected from the typed end forwards, so a
        // backward or empty selection doesn't claim Tab. The validity test rules out two unset
        // positions.
        const bool runsForwards =
            selection.anchor < selection.caret && (selection.anchor.IsValid() || selection.caret.IsValid());
        constexpr bool kWithChosenRow = true;
        if ((HasPendingCompletion() && runsForwards) || IsSuggestionPopupOpen(kWithChosenRow))
            return true;
        break;
    }
    case VK_RETURN:
        if (options.multiLine || options.enterNotifies || options.keepsEnter)
            return true;
        break;
    case VK_ESCAPE:
        // Claimed only during editing, so that otherwise Escape is left to the surroundings.
        if (IsEditing())
            return true;
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        break;
    }
    return SuggestionsWantKey(virtualKey);
}

bool NQEditCtrl::SuggestionsWantKey(uint32_t virtualKey) const {
    const NQSuggestion* suggestion = GetSuggestion();
    if (!suggestion || !suggestion->IsPopupVisible())
        return false;
    switch (virtualKey) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    case VK_TAB:
        return suggestion->HasChosenRow();
    case VK_RETURN:
        // Shift with Enter is claimed even when no row is chosen.
        return suggestion->HasChosenRow() || NQIsKeyDown(VK_SHIFT);
    default:
        return false;
    }
}

void NQEditCtrl::OnSetFocus(const NQWndPtr& /*previous*/) {
    const NQWndDeleteProbe probe(this);
    // Skipped when editing is already under way, as after the focus returns from a menu. The call
    // may delete the control, so the probe is asked before going on.
    if (!IsEditing())
        OnContentChanged();
    if (!probe.IsAlive())
        return;
    ShowTouchKeyboard(true);
    UpdateSuggestions();
}

// The suggestions are dealt with first, then editing ends, then the loss is reported. Each of the
// first two steps may delete the control, so the probe is checked after both. The callback comes
// last, and nothing touches the control after it.
void NQEditCtrl::OnKillFocus(const NQWndPtr& next) {
    const NQWndDeleteProbe probe(this);
    if (NQSuggestion* suggestion = GetSuggestion()) {
        suggestion->CheckClose();
        if (!probe.IsAlive())
            return;
    }
    if (KeepsEditingWithFocusIn(next))
        return;
    if (IsEditing()) {
        EndEditing();
        if (!probe.IsAlive())
            return;
    }
    Redraw();
    FireCallback(kFocusLost);
}

// When this answers true, OnKillFocus stops early: editing goes on and kFocusLost isn't fired.
// That holds for an open menu, a suggestion being applied, and focus moving to the control itself,
// one of its buttons or the suggestion popup.
bool NQEditCtrl::KeepsEditingWithFocusIn(const NQWndPtr& next) {
    if (IsMenuOpen() || m_keepsStateOnFocusLoss || m_keepsEditingOnFocusLoss || NQSuggestion::s_applying)
        return true;
    if (next && (next == this || NQWndPtr::IsInside(next, this)))
        return true;
    const NQSuggestion* suggestion = GetSuggestion();
    // Asks about the window that has the focus now and not about the next control, which may be
    // null.
    return suggestion && suggestion->PopupContains(NQWndPtr::GetFocusWindow());
}

bool NQEditCtrl::OnContextMenu(const NQWndPtr& /*source*/, const NQPoint& /*screen*/) {
    // The menu opens at the mouse's present position, whatever point was passed.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const NQWndDeleteProbe probe(this);
    ShowContextMenu({cursor.x, cursor.y});
    // The menu runs before this line and its command may have deleted the control. The update asks
    // not to select everything.
    if (probe.IsAlive() && !IsEditing())
        OnContentChanged(nullptr, NQEditSelectAll::No);
    return true;
}
