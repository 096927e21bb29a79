#pragma once

#include "core/containers/string_array.h"
#include "ui/core/window/wnd_ptr.h"
#include "ui/report/editing/list_edit_value.h"

class NQColumnReportCtrl;
class NQComboBox;

// The list editor of the in-place value editor: the value's entries, or the choices, in a list with check boxes. It
// works on a list and a combo box that its owner lays out.
class NQListEditWnd {
public:
    enum class Shows : int32_t { Entries = 0, Choices = 1 };

    NQListEditWnd(NQColumnReportCtrl& list, NQComboBox* comboBox);

    [[nodiscard]] NQString GetValue() const { return m_value.Write(); }
    // Null keeps the choices. A choice that no entry names becomes an unchecked entry.
    void SetValue(const NQString& text, const NQStringArray* choices = nullptr);
    // Selects the row of that ordinal, unless it is negative.
    void FillList(int32_t select = -1);
    void SetShows(Shows shows) { m_shows = shows; }

    [[nodiscard]] const NQListEditValue& GetEntries() const { return m_value; }
    [[nodiscard]] const NQStringArray& GetChoices() const { return m_choices; }

private:
    void AddRow(const NQString& text, int32_t state);

    NQColumnReportCtrl& m_list;
    NQTypedWndPtr<NQComboBox> m_comboBox;
    NQListEditValue m_value;
    NQStringArray m_choices;
    Shows m_shows = Shows::Entries;
};
