#pragma once

#include <array>

#include "core/containers/map.h"
#include "ui/controls/popup/popup_wnd.h"

enum class NQDialogButton : int32_t { OK = IDOK, Cancel = IDCANCEL, Apply = 101, Help = IDHELP, Left = 100 };

// A dialog with a row of buttons along its bottom edge. Its result is IDOK or IDCANCEL. After OnLayout here, the helper
// holds what is left for a subclass's controls.
class NQOkCancelPopupWnd : public NQPopupWnd {
public:
    static constexpr char kClassName[] = "NQOkCancelPopupWnd";
    static constexpr UINT kMessageOK = 0x889B;
    static constexpr UINT kMessageCancel = 0x889C;

    virtual void LayoutButtons(CLayoutHelper& row, const NQSize& smallestButton);
    virtual void OnLayoutButtonRow() {}
    virtual void LayoutExtraButtons(CLayoutHelper& /*row*/, const NQSize& /*smallestButton*/) {}

    [[nodiscard]] virtual bool HasOKButton() const { return !m_noOKButton; }
    [[nodiscard]] virtual bool HasCancelButton() const { return !m_doneMode; }
    [[nodiscard]] virtual bool HasApplyButton() const { return false; }
    [[nodiscard]] virtual bool HasHelpButton() const { return false; }
    [[nodiscard]] virtual bool HasLeftButton() const { return false; }
    [[nodiscard]] virtual bool HasSeparator() const { return true; }

    virtual void OnApply() {}
    virtual void OnHelp() {}
    virtual void OnLeftButton() {}
    virtual void OnOKClicked() { OnOK(); }
    virtual void OnCancelClicked() { OnCancel(); }
    virtual void OnApplyClicked() { OnApply(); }
    virtual void OnHelpClicked() { OnHelp(); }
    virtual void OnLeftClicked() { OnLeftButton(); }

    // Call these three before the window is created. In done mode OK reads "Done", and closing the window means OK.
    void SetDoneMode(bool done) { m_doneMode = done; }
    void SetNoOKButton(bool none) { m_noOKButton = none; }
    void OverrideLabel(NQDialogButton button, const NQString& caption);
    // A hosted control that takes the place of the standard buttons.
    void SetButtonRow(const NQWndPtr& row) { m_buttonRow = row; }
    // Null when the dialog has no such button.
    [[nodiscard]] NQButton* GetButton(NQDialogButton button) const;

    void OnCancel() override { End(IDCANCEL); }
    void OnClose() override;
    void OnInitialize() override;
    void OnLayout(CLayoutHelper& helper) override;
    NQSize ContentToWindowSize(NQSize content, uint32_t flags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQPopupWnd::IsKindOf(name); }

private:
    static constexpr size_t kButtonCount = 5;

    [[nodiscard]] NQString GetCaption(NQDialogButton button, const wchar_t* standard) const;
    [[nodiscard]] NQSize GetSmallestButtonSize();
    void PlaceButtonRight(NQDialogButton button, CLayoutHelper& row, int32_t leastWidth);

    NQWndPtr m_separator;
    std::array<NQTypedWndPtr<NQButton>, kButtonCount> m_buttons;
    NQWndPtr m_buttonRow;
    NQMap<int32_t, NQString> m_labelOverrides;
    bool m_doneMode = false;
    bool m_noOKButton = false;
};

// Becomes as high as the controls that a subclass places, once, in a column of fixed width.
class NQFixedSizeOkCancelPopupWnd : public NQOkCancelPopupWnd {
public:
    virtual void AddControls(CLayoutHelper& layout) = 0;
    [[nodiscard]] virtual int32_t GetContentWidth() const;

    void OnInitialize() override;
};
