// The property list's rows, and how what is typed into them reaches the selected piece.

#include "editor/editor_dlg.h"
#include "editor/property_list_ctrl.h"
#include "ui/controls/basic/checkbox.h"
#include "vis2d/layer_piece.h"

namespace {

constexpr int32_t kValueColumn = CVisKelmorComponentPropertiesListReportCtrl::kValueColumn;

}  // namespace

const CVisPropertyRecord* CVisKelmorDlg::GetPropertyRecord(int32_t index) const {
    const auto records = m_properties.GetRecords();
    return index >= 0 && index < static_cast<int32_t>(records.size()) ? &records[index] : nullptr;
}

void CVisKelmorDlg::FillPropertiesList() {
    m_propertyList->DeleteAllItems();
    m_properties.Clear();
    if (!m_selectedPiece) {
        ShowPropertyList(false);
        return;
    }

    m_properties.SetFriendly(m_friendlyCheckbox->IsChecked());
    if (m_selectedPiece->GetProperties(m_properties) != kVisOk) {
        m_properties.Clear();
        ShowPropertyList(false);
        return;
    }

    ShowPropertyList(true);
    const auto records = m_properties.GetRecords();
    for (int32_t i = 0; i < static_cast<int32_t>(records.size()); ++i) {
        NQReportCtrlItem* row = m_propertyList->InsertItem(i, records[i].name);
        m_propertyList->SetCellText(*row, records[i].value, kValueColumn);
        row->SetUserData(static_cast<uint64_t>(i));
    }
}

void CVisKelmorDlg::ShowPropertyList(bool show) {
    m_propertiesShown = show;
    m_propertyList->SetVisible(show);
}

// Compares exactly: a change of case is a change.
bool CVisKelmorDlg::HavePropertiesChanged() const {
    const auto records = m_properties.GetRecords();
    const NQReportCtrlItem* root = m_propertyList->GetRoot();
    const int32_t rows = std::min(m_propertyList->GetRowCount(), static_cast<int32_t>(records.size()));
    for (int32_t i = 0; i < rows; ++i) {
        const NQReportCtrlItem* row = root->GetChild(i);
        if (row && row->GetCellText(kValueColumn) != records[i].value)
            return true;
    }
    return false;
}

bool CVisKelmorDlg::HoldsUnsavedWork() const {
    return IsValid() && (m_modified || m_propertyList->GetEditor() || HavePropertiesChanged());
}

// Runs four times a second, so it touches the piece only when a cell has changed.
void CVisKelmorDlg::ApplyPropertyEdits(bool closeEditor) {
    if (closeEditor)
        CloseCellEditor();
    if (!HavePropertiesChanged())
        return;

    m_modified = true;
    if (!m_selectedPiece)
        return;
    const NQReportCtrlItem* root = m_propertyList->GetRoot();
    const auto records = m_properties.GetRecords();
    for (int32_t i = 0; i < static_cast<int32_t>(records.size()); ++i) {
        if (const NQReportCtrlItem* row = root->GetChild(i))
            records[i].value = row->GetCellText(kValueColumn);
    }
    m_selectedPiece->SetProperties(&m_properties);
}

// The editor over a cell, if one is open, puts what was typed into the cell.
void CVisKelmorDlg::CloseCellEditor() {
    m_propertyList->OnBeforeDeleteAll();
}
