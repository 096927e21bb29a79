#include "editor/property_list_ctrl.h"

#include "editor/editor_dlg.h"
#include "editor/editor_texts.h"
#include "ui/report/editing/universal_edit.h"

namespace {

constexpr int32_t kNameWidth = 140;
constexpr int32_t kValueWidth = 200;

// Makes the editor for one record, with this list as its parent; null when it cannot be made.
std::unique_ptr<CUniversalEditCtrl> CreateEditorFor(CVisPropertyType type, const NQWndPtr& list) {
    constexpr bool kKeepsEnter = true;  // Enter ends the edit, rather than reaching the popup as OK.
    auto editor = std::make_unique<CUniversalEditCtrl>(kKeepsEnter);
    bool created = false;
    switch (type) {
    case CVisPropertyType::Choice:
        created = editor->CreateComboBox(list, NQComboStyle::Editable);
        break;
    case CVisPropertyType::FixedChoice:
        created = editor->CreateComboBox(list, NQComboStyle::PickOnly);
        break;
    case CVisPropertyType::MultiLineText:
        created = editor->CreateEdit(list, kInPlaceMultiLine);
        break;
    default:
        created = editor->CreateEdit(list);
        break;
    }
    return created ? std::move(editor) : nullptr;
}

}  // namespace

void CVisKelmorComponentPropertiesListReportCtrl::OnInitialize() {
    NQListReportCtrl::OnInitialize();
    SetBorder(true);
    SetSingleSelection(true);
    SetEditingEnabled(true);
    SetEditOnFirstClick(true);
    SetHeaderVisible(false);
    InsertColumn(kNameColumn, L"Property", kNameWidth);
    InsertColumn(kValueColumn, L"Value", kValueWidth);
}

bool CVisKelmorComponentPropertiesListReportCtrl::IsCellEditable(const NQItemArray& /*items*/, int32_t column) {
    return column == kValueColumn;
}

std::unique_ptr<CUniversalEditCtrl> CVisKelmorComponentPropertiesListReportCtrl::BeginEdit(const NQItemArray& items,
                                                                                           int32_t column) {
    if (column != kValueColumn || items.IsEmpty())
        return nullptr;
    NQReportCtrlItem* row = items[0];
    const CVisPropertyRecord* record = m_editor.GetPropertyRecord(static_cast<int32_t>(row->GetUserData()));
    if (!record)
        return nullptr;

    std::unique_ptr<CUniversalEditCtrl> editor = CreateEditorFor(record->type, this);
    if (!editor)
        return nullptr;
    const NQStringArray choices = SplitChoices(record->choices);
    editor->SetValue(GetCellText(row, column), &choices);
    return editor;
}
