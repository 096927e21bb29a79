#pragma once

#include "core/containers/string_array.h"
#include "ui/controls/menu/menu_popup_window.h"

class NQComboBox;

// Keeps a combo box's values and choices, and runs its drop-down. As it stands it has neither.
class NQComboBoxController {
public:
    virtual ~NQComboBoxController() = default;

    [[nodiscard]] virtual NQStringArray GetSelectedValues() const { return {}; }
    [[nodiscard]] virtual NQStringArray GetChoiceValues() const { return {}; }
    [[nodiscard]] virtual NQStringArray GetChoiceTexts() const { return {}; }
    // Null keeps what there is. The texts go with the choices.
    virtual bool SetValues(const NQStringArray* /*selected*/, const NQStringArray* /*choices*/ = nullptr,
                           const NQStringArray* /*texts*/ = nullptr) {
        return false;
    }
    virtual bool AddChoice(const NQString& /*value*/, const NQString& /*text*/ = {}) { return false; }
    // Returns when the drop-down has closed. With `quit` set, the combo box and this object may be gone.
    virtual bool ShowDropDown(int32_t /*key*/, const NQRect& /*comboRect*/, bool* /*quit*/, NQCursorKeepsOpen) {
        return false;
    }
    virtual bool CloseDropDown() { return false; }
    // The ideal size of the combo box itself.
    [[nodiscard]] virtual NQSize GetDropDownSize(const NQSizeRequest&) { return {kNoSize, kNoSize}; }
    // Whether tags in the value are obeyed where the frame shows it.
    [[nodiscard]] virtual bool HasMarkup() const { return false; }
    virtual bool OnMouseWheel(int32_t /*delta*/) { return false; }
    [[nodiscard]] virtual bool DropDownHasFocus() const { return false; }

    // NQComboBox::SetController calls this.
    void SetComboBox(NQComboBox* comboBox);

protected:
    [[nodiscard]] NQComboBox* GetComboBox() const;

private:
    NQWndPtr m_comboBox;
};

// Runs the drop-down as a menu's only entry.
class NQComboBoxPopupMenuController : public NQComboBoxController, public NQMenuPopupWindow {
public:
    bool ShowDropDown(int32_t key, const NQRect& comboRect, bool* quit, NQCursorKeepsOpen cursorKeepsOpen) override;
    bool CloseDropDown() override { return NQMenuPopupWindow::Close(); }
    bool DropDownHasFocus() const override;
    bool Close() override { return CloseDropDown(); }
};
