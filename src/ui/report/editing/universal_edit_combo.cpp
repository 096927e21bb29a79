// The combo box of an in-place editor, apart from the rest so that a control without one need not bring it along.

#include "ui/controls/combo/combo_box.h"
#include "ui/controls/combo/combo_box_list_controller.h"
#include "ui/report/editing/universal_edit.h"

bool CUniversalEditCtrl::CreateComboBox(const NQWndPtr& parent, NQComboStyle style) {
    m_kind = style == NQComboStyle::PickOnly ? Kind::PickOnlyCombo : Kind::EditableCombo;
    if (!CreateWindowUnder(parent))
        return false;
    auto combo = std::make_unique<NQComboBox>();
    combo->GetOptions().keepsEnter = m_keepsEnter;
    if (!combo->Create(this, style))
        return false;
    m_comboController = std::make_unique<NQComboBoxListController>();
    combo->SetController(m_comboController.get(), NQOwnership::Borrowed);
    combo->SetValueSeparator(kUniversalEditSeparator);
    NQComboBox* added = AdoptControl(std::move(combo)).Get();
    m_editor = added;
    added->AddCallback(this, NQComboBox::kEnterPressed, &CUniversalEditCtrl::OnEnter);
    added->AddCallback(this, NQComboBox::kEscapePressed, &CUniversalEditCtrl::OnEscape);
    added->AddCallback(this, NQComboBox::kFocusLost, &CUniversalEditCtrl::OnEditorFocusLost);
    added->AddCallback(this, NQComboBox::kTextChanged, &CUniversalEditCtrl::OnValueChanged);
    added->AddCallback(this, NQComboBox::kDropDownOpening, &CUniversalEditCtrl::OnDropDownOpening);
    return true;
}
