#include "ui/report/editing/list_edit_wnd.h"

#include "runtime/app/tools.h"
#include "ui/controls/combo/combo_box.h"
#include "ui/report/columns/column_report_ctrl.h"

namespace {

// Beyond these counts the choices are shown as they are, without being merged into the entries.
constexpr int32_t kMaxMergedChoices = 1000;
constexpr size_t kMaxMergedEntries = 1000;

// A stored state has the numbers of NQCheckState; any other shows as unchecked.
[[nodiscard]] NQCheckState CheckStateOf(int32_t state) {
    for (const NQCheckState shown : {NQCheckState::Checked, NQCheckState::Mixed}) {
        if (state == static_cast<int32_t>(shown))
            return shown;
    }
    return NQCheckState::Unchecked;
}

// Names compare without regard to case.
[[nodiscard]] std::vector<NQListEditEntry>::const_iterator FindEntry(const std::vector<NQListEditEntry>& entries,
                                                                     const NQString& name) {
    return std::ranges::find_if(entries, [&](const NQListEditEntry& entry) { return entry.name.EqualsNoCase(name); });
}

}  // namespace

NQListEditWnd::NQListEditWnd(NQColumnReportCtrl& list, NQComboBox* comboBox) : m_list(list), m_comboBox(comboBox) {}

void NQListEditWnd::SetValue(const NQString& text, const NQStringArray* choices) {
    m_value.Read(text);
    if (choices) {
        if (choices != &m_choices)
            m_choices = *choices;
        if (m_choices.GetCount() > 1)
            m_choices.Sort(NQCompareMode::Values);
        if (m_comboBox)
            m_comboBox->SetValue(L"");
    }
    if (m_choices.GetCount() >= 1 && m_choices.GetCount() <= kMaxMergedChoices &&
        m_value.entries.size() <= kMaxMergedEntries) {
        for (const NQString& choice : m_choices) {
            if (FindEntry(m_value.entries, choice) == m_value.entries.end())
                m_value.entries.push_back({choice, 0});
        }
    }
    FillList();
}

void NQListEditWnd::FillList(int32_t select) {
    m_list.OnChange(kChangeRepaint);
    m_list.DeleteAllItems();
    if (NQReportCtrlHeader* header = m_list.GetHeader(); header && header->GetColumnCount() > 0)
        header->RemoveAllColumns();
    if (NQReportCtrlHeader* header = m_list.ShowHeader())
        header->InsertColumn(0, TranslateText(L"Name"));

    if (m_shows == Shows::Entries) {
        for (const NQListEditEntry& entry : m_value.entries) {
            if (!entry.name.IsEmpty())
                AddRow(entry.name, entry.state);
        }
    } else {
        for (const NQString& choice : m_choices) {
            const auto entry = FindEntry(m_value.entries, choice);
            AddRow(choice, entry == m_value.entries.end() ? 0 : entry->state);
        }
    }
    m_list.OnChange(kChangeCheck);
    if (select >= 0)
        m_list.SetSelectedItem(m_list.GetItemByOrdinal(select));
}

void NQListEditWnd::AddRow(const NQString& text, int32_t state) {
    NQOwnedItem row = m_list.CreateItem();
    if (!row)
        return;
    if (!text.IsEmpty())
        row->SetCellText(text, 0);
    row->SetIcon(kNoIcon);
    row->SetCheck(CheckStateOf(state));
    m_list.InsertItem(std::move(row));
}
