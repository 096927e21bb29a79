#pragma once

#include "core/containers/owned_wnd_ptr.h"
#include "ui/controls/scroll/scrollbar_pair.h"
#include "ui/core/host/control_wnd.h"
#include "ui/edit/data/edit_data.h"

class NQIMECompositionWnd;
class NQTimedLogScope;
struct NQSkinName;

enum class NQEditFrameStyle { Edit, SearchBox, ComboBox };

// The toolkit's text field: the window half, which paints the data half and feeds it the mouse, the keyboard and the
// focus. Its callbacks and most of its options are those of NQEditCtrlData.
class NQEditCtrl : public NQControlWnd, public NQEditCtrlData {
public:
    static constexpr char kClassName[] = "NQEditCtrl";

    NQEditCtrl();
    ~NQEditCtrl() override;

    void SetFrameStyle(NQEditFrameStyle style) { m_frameStyle = style; }
    // In average characters.
    void SetIdealWidth(int32_t characters) { m_idealCharacters = characters; }
    [[nodiscard]] int32_t GetIdealWidth() const { return m_idealCharacters; }
    void SetIdealWidthIgnoresContent(bool ignores) { m_idealWidthIgnoresContent = ignores; }
    void SetIdealLineCount(int32_t lines) { m_idealLines = lines; }
    // While either is set, losing the focus neither ends editing nor fires kFocusLost.
    void SetKeepsStateOnFocusLoss(bool keeps) { m_keepsStateOnFocusLoss = keeps; }
    [[nodiscard]] bool KeepsStateOnFocusLoss() const { return m_keepsStateOnFocusLoss; }
    void SetKeepsEditingOnFocusLoss(bool keeps) { m_keepsEditingOnFocusLoss = keeps; }
    void SetClaimsVerticalScrollbar(bool claims) { m_claimsVerticalScrollbar = claims; }

    // Where the two halves share a name.
    using NQControlWnd::IsEnabled;
    using NQEditCtrlData::GetText;
    using NQEditCtrlData::OnKeyDown;
    using NQEditCtrlData::SetText;
    NQString GetText() const override { return GetPlainText(); }
    void SetText(const wchar_t* text) override { SetText(text, NQEditNotify::IfChanged); }
    NQEditCtrl* GetWnd() override { return this; }
    NQFontHandle GetFont() const override { return NQControlWnd::GetFont(); }

    // Answers whether the text is to be painted over the frame.
    virtual bool DrawFrame(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor);
    virtual void DrawCueText(CGDIBuffer& buffer);
    // A press on the text. The cursor is that of the piece under the point, or unset.
    virtual bool OnClickAt(const NQPoint& point, const NQEditCtrlCursor& cursor);
    // Repaints the line under the mouse when Ctrl goes down or up, since some links answer only while it is held.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Lets the user choose among the character's other forms. Nothing without a choice, or a control, afterwards.
    [[nodiscard]] std::optional<wchar_t> ShowCharacterAlternatives(wchar_t character);

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQControlWnd::IsKindOf(name); }
    void OnInitialize() override;
    void OnTerminate() override;
    void Enable(bool enable) override;
    bool IsShownAndEnabled() const override;
    bool HasVerticalScrollbar() const override { return m_claimsVerticalScrollbar || IsScrollbarShown(); }
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    bool WantsKey(uint32_t virtualKey) override;
    void SetFont(NQFontHandle font, bool redraw = false) override;
    void SetTooltipText(const NQString& text) override { m_tooltipText = text; }
    // The title of the link at the point, or else the control's own text.
    NQString GetTooltipText(const NQPoint& point) override;

    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnSysColorChange() override;
    void OnTouchScroll(int32_t delta) override;

    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseEnter(const NQPoint&) override { Redraw(); }
    void OnMouseLeave() override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnLButtonDblClk(const NQPoint& point) override;
    void OnLButtonTripleClick(const NQPoint&) override { SelectAll(); }
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;
    const wchar_t* GetCursorId(const NQPoint& point) override;
    bool OnContextMenu(const NQWndPtr& source, const NQPoint& screen) override;

    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    void OnSetFocus(const NQWndPtr& previous) override;
    void OnKillFocus(const NQWndPtr& next) override;

    bool OnIMESetContext(WPARAM, LPARAM) override { return false; }
    bool OnIMENotify(WPARAM, LPARAM) override { return false; }
    // The text has been inserted from the composition's result already.
    bool OnIMEChar(WPARAM, LPARAM) override { return true; }
    bool OnIMERequest(WPARAM request, LPARAM data) override;
    bool OnIMEComposition(WPARAM character, LPARAM flags) override;
    bool OnIMEStartComposition(WPARAM, LPARAM) override;
    bool OnIMEEndComposition(WPARAM, LPARAM) override;

    void ReleaseMouseCapture() override;
    void CreateScrollbars(CLayoutHelper& helper) override;
    void UpdateScrollbars() override;
    std::unique_ptr<NQSuggestion> CreateSuggestion() override;
    void OnTextChanged() override { FireCallback(kTextChanged); }
    void OnTextChangeSettled() override { FireCallback(kTextChangeSettled); }
    void OnEditingEnded() override { FireCallback(kEditingEnded); }

protected:
    // Null unless the control runs.
    [[nodiscard]] NQButton* GetDropDownButton() const;

    virtual void OnScrollbarMoved();
    virtual void OnMenuButtonClicked() { OnMenuButton(); }
    virtual void OnClearButtonClicked() { ClearText(); }
    virtual void OnGoButtonClicked() { OnGoButton(); }
    virtual void OnDropDownButtonClicked() { OnDropDownButton(); }

private:
    NQTypedWndPtr<NQButton> AddFieldButton(const NQSkinName& skin, void (NQEditCtrl::*onClicked)(),
                                           const wchar_t* tooltip = nullptr);
    [[nodiscard]] bool IsScrollbarShown() const;
    void PlaceDropDownButton(CLayoutHelper& helper);
    void PlaceSearchButton(CLayoutHelper& helper);
    void PlaceMenuButton(const NQRect& strip);
    [[nodiscard]] NQSize MeasureContent();
    [[nodiscard]] int32_t GetFrameHeight() const;

    void LoadThemeColours();
    [[nodiscard]] int32_t GetEditFrameState(bool hot);
    void DrawContent(INQImage& surface, const NQRect& area, const NQPoint& cursor);
    void RedrawLineAt(const NQPoint& point);

    [[nodiscard]] bool IsOverControl(const NQPoint& point, NQHitPurpose purpose);
    [[nodiscard]] bool IsInsertable(wchar_t character) const;
    [[nodiscard]] bool SuggestionsWantKey(uint32_t virtualKey) const;
    [[nodiscard]] bool KeepsEditingWithFocusIn(const NQWndPtr& next);

    void ShowComposition(const NQString& text, const NQTimedLogScope& log);

    NQEditFrameStyle m_frameStyle = NQEditFrameStyle::Edit;
    int32_t m_idealLines = 4;
    int32_t m_idealCharacters = 24;
    bool m_idealWidthIgnoresContent = false;
    bool m_keepsStateOnFocusLoss = false;
    bool m_keepsEditingOnFocusLoss = false;
    bool m_claimsVerticalScrollbar = false;
    NQRect m_textIndent;
    NQString m_tooltipText;
    NQFontHandle m_boldFont;
    uint32_t m_heldCharacter = 0;  // The last one typed, until its key is released.

    NQScrollbarPair m_scrollbars;
    NQTypedWndPtr<NQButton> m_clearButton;
    NQTypedWndPtr<NQButton> m_goButton;
    NQTypedWndPtr<NQButton> m_dropDownButton;
    NQOwnedWndPtr<NQIMECompositionWnd> m_compositionWnd;
};
