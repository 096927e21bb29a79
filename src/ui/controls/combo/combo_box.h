#pragma once

#include "ui/controls/combo/combo_box_controller.h"
#include "ui/edit/window/edit_ctrl.h"

// An edit control with a drop-down. Its text is its controller's selected values, joined by a separator.
class NQComboBox : public NQEditCtrl {
public:
    static constexpr char kClassName[] = "NQComboBox";

    // Any of their handlers may delete the combo box. kTextChanged is fired too.
    enum ComboCallback : uint32_t {
        kDropDownOpening = 11,
        kValueChanged = 12,  // By the drop-down, which has just closed.
        kDropDownClosed = 13,
        kPicked = 1000,  // Then, of a pick-only box, unless Tab closed it. Even after Esc.
    };

    NQComboBox();
    ~NQComboBox() override;

    using NQEditCtrl::Create;
    bool Create(const NQWndPtr& parent, NQComboStyle style);

    // At first an NQComboBoxListController. May be null.
    [[nodiscard]] NQComboBoxController* GetController() const { return m_controller.Get(); }
    void SetController(NQComboBoxController* controller, NQOwnership ownership);
    void SetValueSeparator(const NQString& separator) { m_separator = separator; }
    // Whether a multiple-choice list begins with the selected values.
    void SetSelectedFirst(bool first) { m_selectedFirst = first; }
    [[nodiscard]] bool ListsSelectedFirst() const { return m_selectedFirst; }

    // Null keeps the choices.
    void SetValue(const NQString& text, const NQStringArray* choices = nullptr);
    [[nodiscard]] NQString GetValueText() const;
    void RefreshText();
    // Of the first value among the choices; -1 when it is not one.
    [[nodiscard]] int32_t GetSelectedIndex() const;
    // An index out of range clears the value, and answers false.
    bool SetSelectedIndex(int32_t index);

    // Opening returns when the drop-down has closed again; false when the combo box may be gone by then. The list gets
    // `key` as if it were typed there.
    bool ShowDropDown(bool open, int32_t key = kNoInitialKey);
    [[nodiscard]] bool IsDropDownOpen() const { return KeepsStateOnFocusLoss(); }

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQEditCtrl::IsKindOf(name); }
    void OnTerminate() override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    bool WantsKey(uint32_t virtualKey) override;
    // The drop-down counts as inside.
    bool HasFocus(NQFocusScope scope = NQFocusScope::Self) const override;
    void UpdateHotState(const NQPoint& cursor) override;
    bool DrawFrame(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) override;
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;

    using NQEditCtrl::OnKeyDown;
    bool OnKeyDown(uint32_t key, NQEditModifiers modifiers) override;
    void ShowContextMenu(const NQPoint& screen) override;
    bool HasDropDownButton() const override { return true; }
    void OnDropDownButton() override;
    bool GetCompletionChoices(NQStringArray& choices) override;
    void OnTextChanged() override;

private:
    [[nodiscard]] NQStringArray GetChoices() const;
    [[nodiscard]] bool IsHot(bool pointerOver) const;
    bool OpenDropDown(int32_t key);
    bool FinishDropDown(const NQString& valueBefore);
    void SettleFocus();

    NQOwnedPtr<NQComboBoxController> m_controller;
    NQString m_separator = L";";
    NQTimer m_sinceClosed;
    bool m_syncingText = false;  // Text and values are being made to agree; neither is to follow the other.
    bool m_pickOnly = false;
    bool m_selectedFirst = true;
    bool m_frameHot = false;  // As last painted.
    bool m_frameOpen = false;
};
