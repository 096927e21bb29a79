/*
 * Ties a controller to its combo box and runs the drop-down as a modal menu popup. ShowDropDown
 * blocks until the popup ends.
 */
#include "ui/controls/combo/combo_box_controller.h"

#include "ui/controls/combo/combo_box.h"

void NQComboBoxController::SetComboBox(NQComboBox* comboBox) {
    m_comboBox = comboBox;
}

NQComboBox* NQComboBoxController::GetComboBox() const {
    // The window handle is checked on each call, so callers get null once the combo box is no
    // longer valid, and must test for it.
    return m_comboBox.IsValid() ? static_cast<NQComboBox*>(m_comboBox.Get()) : nullptr;
}

// A click on the combo box ends the drop-down like any other click outside it.
bool NQComboBoxPopupMenuController::ShowDropDown(int32_t key, const NQRect& comboRect, bool* quit,
                                                 NQCursorKeepsOpen cursorKeepsOpen) {
    return NQMenuPopupWindow::ShowModal(GetComboBox(), key, comboRect, NQMenuOptions::kNoOwnerClicks, quit,
                                        cursorKeepsOpen);
}

bool NQComboBoxPopupMenuController::DropDownHasFocus() const {
    // Before a list exists, or after it is destroyed, the answer is false.
    const NQWndPtr& hosted = GetHostedWindow();
    return hosted.IsValid() && NQWndPtr::IsInside(NQWndPtr::GetFocusWindow(), hosted);
}
