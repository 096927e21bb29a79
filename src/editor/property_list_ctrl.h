#pragma once

#include "ui/report/list/list_report_ctrl.h"

class CVisKelmorDlg;

// The editor's list of the selected piece's properties: a name and a value in each row, the row's user data the
// index of its record. One click into a value opens the editor that the record's type calls for.
class CVisKelmorComponentPropertiesListReportCtrl final : public NQListReportCtrl {
public:
    static constexpr int32_t kNameColumn = 0;
    static constexpr int32_t kValueColumn = 1;

    explicit CVisKelmorComponentPropertiesListReportCtrl(CVisKelmorDlg& editor) : m_editor(editor) {}

    void OnInitialize() override;

protected:
    bool IsCellEditable(const NQItemArray& items, int32_t column) override;
    std::unique_ptr<CUniversalEditCtrl> BeginEdit(const NQItemArray& items, int32_t column) override;

private:
    CVisKelmorDlg& m_editor;
};
