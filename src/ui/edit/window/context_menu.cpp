// The edit control's context menu: spelling, formatting, the clipboard, the history and Select All.
#include "base/bstr.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/text/character_runs.h"
#include "runtime/app/tools.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/core/window/callback_wnd.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"

namespace {

// The menu hands the id back in its result. Several items share kSuggestedWord, kColor or kView,
// and the value stored with the item tells them apart. RunEditingCommand and RunFormattingCommand
// are tried in turn, so an id must belong to one of them only.
enum MenuId : uint32_t {
    kCut = 10000,
    kCopy = 10001,
    kPaste = 10002,
    kDelete = 10003,
    kUndo = 10004,
    kRedo = 10005,
    kSelectAll = 10006,
    kSuggestedWord = 10100,
    kAddToDictionary = 10101,
    kBold = 10200,
    kItalic = 10201,
    kUnderline = 10202,
    kSmall = 10300,
    kMedium = 10301,
    kLarge = 10302,
    kColor = 10303,
    kView = 10400,
};

// The user values of the two kView items.
enum ViewValue : uint32_t { kHtmlView = 0, kDesignView = 1 };

constexpr wchar_t kShortcutModifier[] = L"Ctrl";

// Where the menu button's menu opens, from the button's left edge and its middle.
constexpr NQPoint kMenuButtonMenuOffset{4, 8};

struct StyleEntry {
    MenuId id;
    const wchar_t* text;
    const wchar_t* tag;
};

// Serves both to build the items and to find the tag for a chosen id, so the two cannot drift
// apart.
constexpr StyleEntry kStyles[] = {
    {kBold, L"Bold", kTagBold},
    {kItalic, L"Italic", kTagItalic},
    {kUnderline, L"Underline", kTagUnderline},
};

struct SizeEntry {
    MenuId id;
    const wchar_t* text;
    const wchar_t* size;
};

// The size goes into the font tag's attribute as written here.
constexpr SizeEntry kSizes[] = {
    {kSmall, L"Small", L"75%"},
    {kMedium, L"Medium", L"100%"},
    {kLarge, L"Large", L"150%"},
};

struct ColorEntry {
    const wchar_t* text;
    NQColor color;
};

constexpr ColorEntry kColors[] = {
    {L"Black", NQRgb(0, 0, 0)},
    {L"Red", NQRgb(255, 0, 0)},
    {L"Green", NQRgb(0, 255, 0)},
    {L"Blue", NQRgb(0, 0, 255)},
};

constexpr int32_t kColorDigits = 6;
constexpr int32_t kHexadecimal = 16;

// Grey items stay visible, and zero leaves an item enabled.
uint32_t GreyUnless(bool enabled) {
    return enabled ? 0 : uint32_t{kMenuDisabled};
}

// Translated, with the shortcut's modifier filled in.
NQString MenuText(const wchar_t* text) {
    const NQString translated = TranslateText(text);
    // Texts without a placeholder, such as "Select All", skip the formatting. "Cut\t%s+X" becomes
    // "Cut\tCtrl+X".
    return translated.Find(L"%s") < 0 ? translated : NQFormat(translated, kShortcutModifier);
}

NQEditCtrlTag MakeFontTag(const wchar_t* attribute, const NQString& value) {
    NQEditCtrlTag tag(kTagFont);
    tag.AddAttribute(attribute, value);
    return tag;
}

bool HasClipboardText() {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace

void NQEditCtrlData::ShowContextMenu(const NQPoint& screen) {
    NQCallbackWnd* window = GetWnd();
    if (!IsEnabled() || !window)
        return;
    NQMenuManager manager;
    NQMenu* root = manager.GetRootMenu(window);
    const NQEditCtrlCursor at = PositionFromPoint(window->ScreenToClient({}), kHitPieceUnderPoint);
    BuildContextMenu(*root, &at);
    NQMenuInfoEx chosen;
    // After false the control may be gone, so no member may be used any more.
    if (ShowMenu(chosen, manager, screen))
        OnContextCommand(chosen);
}

// Without a position the spelling items are left out, and the rest of the menu is the same.
void NQEditCtrlData::BuildContextMenu(INQMenu& menu, const NQEditCtrlCursor* at) const {
    if (at)
        AddSpellingItems(menu, *at);
    if (m_options.formattingMenu)
        AddFormattingItems(menu);
    AddEditingItems(menu);
}

void NQEditCtrlData::AddSpellingItems(INQMenu& menu, const NQEditCtrlCursor& at) const {
    const NQEditCtrlLayout::Piece* piece = m_layout.GetPiece(at.piece);
    // Relies on the flag that the piece already carries and does not check the word again.
    if (!piece || !m_spellChecker || !(piece->flags & NQEditCtrlLayout::Piece::kMisspelled))
        return;
    const NQString text = m_layout.GetToken(at.piece).GetText();
    NQString word;
    int position = piece->offset;
    // GetRun moves `position` to the start of the run. Digits are tried only when no run of word
    // characters is found.
    if (!NQStringLeadingWordCharacters().GetRun(text, &position, &word) &&
        !NQStringLeadingDigitCharacters().GetRun(text, &position, &word))
        return;
    if (word.IsEmpty())
        return;

    const uint32_t grey = GreyUnless(!m_options.readOnly && !m_options.password);
    const UniqueBstr answer(m_spellChecker->Suggest(word));
    NQString suggestions(answer.View());
    int32_t added = 0;
    // The answer is a list of tokens: a version, a count, then that many words. With any other
    // version no suggestions are shown, but the word can still be added to the dictionary.
    if (NQTextToInt(suggestions.PopToken()) == ISpellChecker::kSuggestionsVersion) {
        const int32_t count = NQTextToInt(suggestions.PopToken());
        for (int32_t i = 0; i < count; ++i) {
            const NQString suggested = suggestions.PopToken();
            NQString value;
            // ReplaceMisspelledWord pops these in the same order. For "teh" at offset 4 of token
            // 0, the suggestion "the" is stored as 0, 4, 7 and "the".
            value.AppendToken(NQString(at.token));
            value.AppendToken(NQString(int32_t{position}));
            value.AppendToken(NQString(position + word.GetLength()));
            value.AppendToken(suggested);
            menu.AddItem(kSuggestedWord, suggested, grey, 0, value);
            ++added;
        }
    }
    if (added > 0)
        menu.AddSeparator();
    // The item carries the word itself, which RunEditingCommand passes on to the spell checker.
    menu.AddItem(kAddToDictionary, NQFormat(TranslateText(L"Add '%s' To Dictionary"), word), grey, 0, word);
    menu.AddSeparator();
}

void NQEditCtrlData::AddFormattingItems(INQMenu& menu) const {
    // Styles, sizes and colors are written as tags, so they are offered only for markup that can
    // be edited. The two view items below are added in either mode.
    if (m_options.markup && !m_options.readOnly) {
        NQEditCtrlMarkupScanner scanner;
        GetTagsAtSelectionStart(scanner);
        // The check mark shows whether the tag is open where the selection starts, not whether it
        // covers the whole selection.
        for (const StyleEntry& style : kStyles)
            menu.AddItem(style.id, TranslateText(style.text), MenuCheckedIf(scanner.FindOpenTag(style.tag)));
        menu.AddSeparator();
        for (const SizeEntry& size : kSizes)
            menu.AddItem(size.id, TranslateText(size.text));
        if (INQMenu* colors = menu.AddSubMenu(TranslateText(L"Color"))) {
            for (const ColorEntry& color : kColors)
                colors->AddItem(kColor, TranslateText(color.text), 0, color.color);
        }
        menu.AddSeparator();
    }
    menu.AddItem(kView, TranslateText(L"Design View"), MenuCheckedIf(m_options.markup), kDesignView);
    menu.AddItem(kView, TranslateText(L"HTML View"), MenuCheckedIf(!m_options.markup), kHtmlView);
    menu.AddSeparator();
}

void NQEditCtrlData::AddEditingItems(INQMenu& menu) const {
    const bool selected = m_selection.HasSelection();
    const bool editable = !m_options.readOnly;
    // Cut and Copy would reveal a password and are grey in such a control. Delete reveals nothing
    // and needs only a selection and an editable control. Copy also works in a read-only one.
    menu.AddItem(kCut, MenuText(L"Cut\t%s+X"), GreyUnless(selected && editable && !m_options.password));
    menu.AddItem(kCopy, MenuText(L"Copy\t%s+C"), GreyUnless(selected && !m_options.password));
    menu.AddItem(kPaste, MenuText(L"Paste\t%s+V"), GreyUnless(HasClipboardText() && editable));
    menu.AddItem(kDelete, MenuText(L"Delete\tDel"), GreyUnless(selected && editable));
    menu.AddSeparator();
    menu.AddItem(kUndo, MenuText(L"Undo\t%s+Z"), GreyUnless(m_history.CanUndo() && editable));
    menu.AddItem(kRedo, MenuText(L"Redo\t%s+Y"), GreyUnless(m_history.CanRedo() && editable));
    menu.AddSeparator();
    menu.AddItem(kSelectAll, MenuText(L"Select All"));
}

// Returns whether the control still exists. The caller must stop at false.
bool NQEditCtrlData::ShowMenu(NQMenuInfoEx& result, NQMenuManager& manager, const NQPoint& screen) {
    NQCallbackWnd* window = GetWnd();
    // The menu takes the focus, and a script may reload meanwhile and delete the control.
    const NQWndDeleteProbe probe(window);
    m_menuOpen = true;
    result = manager.ShowModal(screen);
    // Comes before m_menuOpen is reset, because that member is gone with the control.
    if (window && !probe.IsAlive())
        return false;
    m_menuOpen = false;
    // If the focus is back in the window, or nothing was being edited, there is nothing to end.
    if (!m_editing || !window || window->HasFocus())
        return true;
    EndEditing();
    // Asked again, since ending the edit can delete the control too.
    return probe.IsAlive();
}

bool NQEditCtrlData::OnContextCommand(const NQMenuInfoEx& result) {
    // The formatting commands are tried only if the id is no editing command. A result that
    // neither knows changes nothing and is not reported.
    if (!RunEditingCommand(result) && !RunFormattingCommand(result))
        return false;
    if (!m_editing)
        OnContentChanged(nullptr, NQEditSelectAll::No);
    return true;
}

bool NQEditCtrlData::RunEditingCommand(const NQMenuInfoEx& result) {
    switch (result.id) {
    case kCut:
        Cut();
        return true;
    case kCopy:
        Copy();
        return true;
    case kPaste:
        Paste();
        return true;
    case kDelete:
        if (!m_options.readOnly)
            DeleteAndNotify(NQEditDirection::Forward);
        return true;
    case kUndo:
        Undo();
        return true;
    case kRedo:
        Redo();
        return true;
    case kSelectAll:
        SelectAll();
        return true;
    case kSuggestedWord:
        ReplaceMisspelledWord(result.secondText);
        return true;
    case kAddToDictionary:
        // Tested again, because a script may have run while the menu was open.
        if (m_spellChecker)
            m_spellChecker->AddToDictionary(result.secondText);
        // The new entry affects each place where the word occurs, not just the one clicked.
        RequestLayout();
        return true;
    default:
        return false;
    }
}

bool NQEditCtrlData::RunFormattingCommand(const NQMenuInfoEx& result) {
    const auto id = static_cast<MenuId>(result.id);
    // Each search ends at std::end when the id is not in its table, and control passes on to the
    // next test.
    if (const auto* style = std::ranges::find(kStyles, id, &StyleEntry::id); style != std::end(kStyles)) {
        ApplyTagToSelection(NQEditCtrlTag(style->tag));
        return true;
    }
    if (const auto* size = std::ranges::find(kSizes, id, &SizeEntry::id); size != std::end(kSizes)) {
        ApplyTagToSelection(MakeFontTag(L"size", size->size));
        return true;
    }
    if (id == kColor) {
        NQString color;
        // The reverse of how the tag is read: red and blue change places so that red comes first,
        // and six digits keep the leading zeros. Blue is written as "0000FF".
        color.SetInt64(NQSwapRedBlue(static_cast<uint32_t>(result.GetUserValue())), kColorDigits, kHexadecimal);
        color.MakeUpper();
        ApplyTagToSelection(MakeFontTag(L"color", color));
        return true;
    }
    if (id == kView) {
        // Only the way the text is read changes here, not the text itself. The notification also
        // ends the editing.
        m_options.markup = result.GetUserValue() != kHtmlView;
        NotifyTextChanged(NQEditEnd::EndEditing);
        return true;
    }
    return false;
}

// Taken by value because popping uses the list up. The order is the one in which AddSpellingItems
// appended: token, start, end, word.
void NQEditCtrlData::ReplaceMisspelledWord(NQString tokens) {
    const int32_t token = NQTextToInt(tokens.PopToken());
    const int32_t start = NQTextToInt(tokens.PopToken());
    const int32_t end = NQTextToInt(tokens.PopToken());
    const NQString word = tokens.PopToken();
    // Both ends are set before the insertion, so the misspelled word is the selection that the
    // suggestion replaces.
    m_selection.anchor = NQEditCtrlCursor(*this, token, start);
    m_selection.caret = NQEditCtrlCursor(*this, token, end);
    InsertText(word, {.staysSelected = true});
}

void NQEditCtrlData::OnMenuButton() {
    if (!m_options.menuButton || !m_menuButton)
        return;
    const NQRect button = m_menuButton->GetWindowRect();
    NQCallbackWnd* window = GetWnd();
    const NQWndDeleteProbe probe(window);
    // Opens 4 to the right of the button's left edge and 8 below its middle. A button with left
    // 100, top 200 and bottom 220 gives the point 104, 218.
    ShowContextMenu(
        {button.left + kMenuButtonMenuOffset.x, (button.top + button.bottom) / 2 + kMenuButtonMenuOffset.y});
    // ShowContextMenu does not tell whether the control outlived the menu, so a probe of its own
    // is needed before m_editing is read.
    if (probe.IsAlive() && !m_editing)
        OnContentChanged(nullptr, NQEditSelectAll::No);
}
