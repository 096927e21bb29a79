#pragma once

#include <memory>

#include "core/containers/owned_ptr.h"
#include "core/containers/string_array.h"
#include "ui/core/window/wnd_ptr.h"
#include "ui/edit/data/edit_options.h"
#include "ui/edit/data/spell_checker.h"
#include "ui/edit/data/undo_history.h"
#include "ui/edit/text/layout.h"
#include "ui/edit/text/selection.h"

class INQMenu;
class NQButton;
class NQCallbackWnd;
class NQEditCtrlMarkupScanner;
class NQEditCtrlTag;
class NQMenuManager;
class NQSuggestion;
struct NQMenuInfoEx;

// Without a selection, Selection is all of the text too.
enum class NQEditScope : bool { All, Selection };

enum class NQEditTextMode {
    Plain,          // Without tags. Outside markup mode, lines end in CR LF.
    Stored,         // As the tokens hold it.
    SelfContained,  // As stored, but a selection in markup brings the tags that are open around it.
};

// Raw text is in the stored form already: in markup mode, it is markup.
enum class NQEditInput : bool { Plain, Raw };
enum class NQEditNotify { Silently, IfChanged, Always };
enum class NQEditEnd : bool { KeepEditing, EndEditing };
enum class NQEditSelectAll { ByOption, No, Yes };

struct NQEditModifiers {
    bool control = false;
    bool shift = false;
};

struct NQEditInsertion {
    NQEditInput input = NQEditInput::Plain;
    bool staysSelected = false;  // When it replaces a selection.
    int32_t extraMove = 0;       // Added to the distance that the cursors move.
};

// The editing half of the edit control: content, layout, selection, history and commands. What only a window has, it
// asks for through its hooks, and it works without one.
class NQEditCtrlData : public ISpellCheckerCallback {
public:
    // Only the handlers of the last four may delete the control.
    enum Callback : uint32_t {
        kTextChanged = 20,
        kTextChangeSettled = 21,  // The change delay has passed without another change.
        kEditingEnded = 22,
        kEnterNotified = 23,
        kSuggestionChosen = 24,
        kEnterPressed = 1000,
        kEscapePressed = 1001,
        kFocusLost = 1002,
    };

    enum Timer : uint32_t { kTimerChangeSettled = 1, kTimerCaretBlink = 2, kTimerTakeFocus = 3 };

    NQEditCtrlData();
    NQEditCtrlData(const NQEditCtrlData&) = delete;
    NQEditCtrlData& operator=(const NQEditCtrlData&) = delete;
    virtual ~NQEditCtrlData();

    [[nodiscard]] NQEditOptions& GetOptions() { return m_options; }
    [[nodiscard]] const NQEditOptions& GetOptions() const { return m_options; }
    void SetSpellChecker(NQOwnedPtr<ISpellChecker> checker) { m_spellChecker = std::move(checker); }
    [[nodiscard]] ISpellChecker* GetSpellChecker() const { return m_spellChecker.Get(); }

    // The text. Setting it ends editing and keeps the history.
    [[nodiscard]] virtual NQString GetText(NQEditScope scope, NQEditTextMode mode) const;
    virtual void SetText(const NQString& text, NQEditNotify notify, NQEditInput input = NQEditInput::Plain);
    [[nodiscard]] NQString GetPlainText() const { return GetText(NQEditScope::All, NQEditTextMode::Plain); }
    [[nodiscard]] NQString GetStoredText() const { return GetText(NQEditScope::All, NQEditTextMode::Stored); }
    [[nodiscard]] bool HasContent() const;
    // Goes on editing afterwards.
    void ClearText();
    bool InsertText(NQString text, const NQEditInsertion& how = {});
    // Makes a text fit for this control: its length, escaping, line ends, tabs and control characters.
    void ConvertLineBreaks(NQString& text, NQEditInput input) const;

    // Starts or restarts editing, at a position if one is given. False when the control cannot be edited.
    bool OnContentChanged(const NQEditCtrlCursor* at = nullptr, NQEditSelectAll selectAll = NQEditSelectAll::ByOption);
    void EndEditing();
    [[nodiscard]] bool IsEditing() const { return m_editing; }
    // After any change of the tokens: lays them out, records an undo step and tells the listeners.
    void NotifyTextChanged(NQEditEnd end, NQEditNotify notify = NQEditNotify::IfChanged);

    // The selection.
    [[nodiscard]] NQEditCtrlSelection& GetSelection() { return m_selection; }
    [[nodiscard]] const NQEditCtrlSelection& GetSelection() const { return m_selection; }
    [[nodiscard]] NQEditRange GetTokenSelection(const NQEditCtrlToken& token) const;
    void SelectAll();
    // At the end of the text.
    void CollapseSelection();
    void MoveToTextStart();

    // Commands. Those that change the text do nothing in a read-only control.
    void Cut();
    void Copy() const;
    void Paste();
    void Undo();
    void Redo();
    [[nodiscard]] const NQEditCtrlUndoHistory& GetUndoHistory() const { return m_history; }
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    // Puts the selection inside the tag, or takes it out of one that is open there. Only in markup mode.
    void ApplyTagToSelection(const NQEditCtrlTag& tag);
    void GetTagsAtSelectionStart(NQEditCtrlMarkupScanner& scanner) const;
    void TidyMarkup();
    // One pass over the stored text, which the cursors follow. Answers whether it removed a pair.
    bool RemoveEmptyTags(NQString& text);

    // Completion in the text, and in a popup.
    bool AcceptCompletion();
    // The one choice that begins with what was typed; empty when there are none, or several.
    [[nodiscard]] static NQString FindCompletion(const NQString& typed, const NQStringArray& choices);
    void UpdateSuggestions();
    void CloseSuggestions();
    // Null until suggestions were first wanted.
    [[nodiscard]] NQSuggestion* GetSuggestion() const { return m_suggestion.get(); }
    [[nodiscard]] bool IsSuggestionPopupOpen(bool withChosenRow = false) const;

    // The context menu.
    void BuildContextMenu(INQMenu& menu, const NQEditCtrlCursor* at = nullptr) const;
    // Editing goes on meanwhile. False when the control was deleted or destroyed: the caller must return at once.
    [[nodiscard]] bool ShowMenu(NQMenuInfoEx& result, NQMenuManager& manager, const NQPoint& screen);
    bool OnContextCommand(const NQMenuInfoEx& result);
    void OnMenuButton();

    // Geometry.
    [[nodiscard]] const NQEditCtrlLayout& GetLayout() const { return m_layout; }
    [[nodiscard]] const NQRect& GetTextArea() const { return m_textArea; }
    [[nodiscard]] const NQPoint& GetScrollOffset() const { return m_scroll; }
    // `flags` are NQEditHitFlags. The cursor is unset when the point names no position.
    [[nodiscard]] NQEditCtrlCursor PositionFromPoint(NQPoint point, uint32_t flags);
    bool BringIntoView(const NQEditCtrlCursor& cursor);

    // The blinking bar.
    [[nodiscard]] const NQRect& GetCaretRect() const { return m_caretRect; }
    void UpdateCaretRect();
    void HideCaret();
    // Starts the blinking anew, with the bar showing.
    void ReadCaretBlinkRate();
    static void ShowTouchKeyboard(bool show);

    // For cursors, tokens and pieces.
    [[nodiscard]] int32_t GetTokenCount() const { return m_tokens.GetCount(); }
    // Null for an index out of range.
    [[nodiscard]] NQEditCtrlToken* GetToken(int32_t index) const {
        return m_tokens.IsValidIndex(index) ? m_tokens[index] : nullptr;
    }
    void InsertToken(int32_t index, const NQString& text);
    void RemoveTokens(int32_t index, int32_t count);
    [[nodiscard]] int32_t GetFontHeight() const;
    [[nodiscard]] NQMap<wchar_t, NQSize>& GetGlyphSizes() { return m_glyphSizes; }
    [[nodiscard]] const NQEditColors& GetColors() const { return m_colors; }

    // Hooks: what a window supplies.
    void RequestLayout() override;
    [[nodiscard]] virtual NQCallbackWnd* GetWnd() { return nullptr; }
    [[nodiscard]] virtual NQFontHandle GetFont() const { return {}; }
    [[nodiscard]] virtual bool IsEnabled();
    virtual void ReleaseMouseCapture() {}
    virtual void CreateScrollbars(CLayoutHelper&) {}
    virtual void UpdateScrollbars() {}
    virtual void AfterLayout() {}

    // Hooks: how a kind of control differs.
    [[nodiscard]] virtual NQString GetCueText() const { return m_options.cueText; }
    [[nodiscard]] virtual bool UseBoldCueFont() const { return false; }
    [[nodiscard]] virtual bool IsTextCentred() const { return m_options.centred; }
    [[nodiscard]] virtual bool ShowGoButton() const { return false; }
    [[nodiscard]] virtual bool ShowClearButton() const { return true; }
    [[nodiscard]] virtual bool HasDropDownButton() const { return false; }
    [[nodiscard]] virtual bool StartsNewTokenOnEdit() const { return false; }
    // Whether the whole text is read through the string service's Transform.
    [[nodiscard]] virtual bool TransformsText() const { return false; }
    [[nodiscard]] virtual int32_t GetChangeDelay() const { return m_options.changeDelayMs; }
    virtual bool GetCompletionChoices(NQStringArray& /*choices*/) { return false; }
    // Completion starts afresh after any of these characters.
    [[nodiscard]] virtual NQString GetCompletionSeparators() const { return {}; }
    [[nodiscard]] virtual std::unique_ptr<NQSuggestion> CreateSuggestion();
    [[nodiscard]] virtual std::unique_ptr<NQEditCtrlToken> CreateTextToken(const NQString& text);

    // Hooks: events. The first three may delete the control.
    // Answers whether the key was handled. Enter and Esc act, and still answer false.
    virtual bool OnKeyDown(uint32_t key, NQEditModifiers modifiers);
    virtual void ShowContextMenu(const NQPoint& screen);
    virtual void OnEnter() { FireWindowCallback(kEnterPressed); }
    // Opens the innermost link among the scanner's open tags.
    virtual bool OnTagClicked(const NQEditCtrlMarkupScanner& scanner);
    virtual void OnGoButton() {}
    virtual void OnDropDownButton() {}
    virtual void OnBeginEdit() {}
    virtual void OnTextChanged() {}
    virtual void OnTextChangeSettled() {}
    virtual void OnEditingEnded() {}

protected:
    // Starts editing again, with the selection as it is, unless it still goes on.
    void ResumeEditing();
    void RedrawWindow(const NQRect* area = nullptr);
    [[nodiscard]] bool IsMenuOpen() const { return m_menuOpen; }
    [[nodiscard]] bool HasPendingCompletion() const { return m_completion.has_value(); }

    NQEditCtrlLayout m_layout{*this};
    NQRect m_layoutRect;
    NQRect m_textArea;
    NQPoint m_scroll;
    NQEditColors m_colors;
    int32_t m_blinkCount = 0;  // The bar shows while it is even.
    bool m_dragging = false;
    bool m_changePending = false;  // OnTextChangeSettled is still to come.
    NQTypedWndPtr<NQButton> m_menuButton;

private:
    // A choice whose rest has been appended to what was typed, and selected.
    struct Completion {
        int32_t token;
        NQString text;     // What the token will hold.
        NQString madeFor;  // The stored text; any other ends the offer.
    };

    void FireWindowCallback(Callback callback);
    [[nodiscard]] NQString GetTokenText(const NQEditCtrlToken& token, NQEditScope scope, NQEditTextMode mode) const;
    bool StopEditing();
    void AnnounceChange();
    void PlaceCursorsForEdit(const NQEditCtrlCursor* at);
    [[nodiscard]] NQEditCtrlCursor ChooseTokenForEdit(const NQEditCtrlCursor& at);
    [[nodiscard]] int32_t ScrollToShowLine(int32_t line) const;

    void OnEnterKey();
    void OnEscapeKey(NQEditModifiers modifiers);
    void OnHorizontalKey(NQEditDirection direction, NQEditModifiers modifiers);
    void OnVerticalKey(int32_t lines, NQEditModifiers modifiers);
    void OnHomeOrEndKey(uint32_t key, NQEditModifiers modifiers);
    void OnDeleteKey(NQEditDirection direction, NQEditModifiers modifiers);
    bool OnCursorKey(uint32_t key, NQEditModifiers modifiers);
    bool OnShortcutKey(uint32_t key, NQEditModifiers modifiers);
    void ShowMovedCursor(bool hadSelection);

    void DeleteAndNotify(NQEditDirection direction);
    [[nodiscard]] bool PassesTextCheck(const NQString& text) const;
    [[nodiscard]] NQString CompleteInline(const NQString& text);
    void RecordState();
    void RestoreState(NQEditDirection direction);
    bool TakeTextsOf(const NQEditCtrlState& state);

    void AddSpellingItems(INQMenu& menu, const NQEditCtrlCursor& at) const;
    void AddFormattingItems(INQMenu& menu) const;
    void AddEditingItems(INQMenu& menu) const;
    bool RunEditingCommand(const NQMenuInfoEx& result);
    bool RunFormattingCommand(const NQMenuInfoEx& result);
    void ReplaceMisspelledWord(NQString tokens);

    NQEditOptions m_options;
    NQOwnedPtrArray<NQEditCtrlToken> m_tokens;
    NQEditCtrlSelection m_selection{*this};
    NQEditCtrlUndoHistory m_history;
    NQMap<wchar_t, NQSize> m_glyphSizes;  // In the control's font.
    NQString m_lastNotifiedText;
    std::optional<Completion> m_completion;
    NQRect m_caretRect;
    bool m_editing = false;
    bool m_beginningEdit = false;
    bool m_menuOpen = false;
    NQOwnedPtr<ISpellChecker> m_spellChecker;
    std::unique_ptr<NQSuggestion> m_suggestion;
};
