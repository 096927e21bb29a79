#pragma once

#include <vector>

#include "ui/controls/combo/combo_box_controller.h"

class NQComboBoxList;

// The controller that every combo box starts with: its drop-down is a list of the choices' values.
class NQComboBoxListController : public NQComboBoxPopupMenuController {
public:
    NQComboBoxListController();
    ~NQComboBoxListController() override;

    // Gives each row a check box, and the combo box a value for each that is checked.
    void SetMultipleChoice(bool multiple) { m_multipleChoice = multiple; }

    NQStringArray GetSelectedValues() const override { return m_selected; }
    NQStringArray GetChoiceValues() const override;
    NQStringArray GetChoiceTexts() const override;
    bool SetValues(const NQStringArray* selected, const NQStringArray* choices = nullptr,
                   const NQStringArray* texts = nullptr) override;
    bool AddChoice(const NQString& value, const NQString& text = {}) override;
    NQSize GetDropDownSize(const NQSizeRequest& request) override;
    bool OnMouseWheel(int32_t delta) override;

protected:
    NQWndPtr CreateHostedWindow(const NQWndPtr& parent) override;
    NQSize GetIdealSize() override;
    void OnShown() override;
    void ApplyResult() override;
    void DestroyHostedWindow() override;

private:
    friend class NQComboBoxList;

    struct NQComboBoxListChoice {
        NQString value;
        NQString text;
    };

    [[nodiscard]] int32_t GetContentWidth() const;
    [[nodiscard]] bool IsSelected(const NQString& value) const { return m_selected.Find(value) >= 0; }
    void AddSingleChoiceRows();
    void AddMultipleChoiceRows();

    NQOwnedWndPtr<NQComboBoxList> m_list;  // While the drop-down runs.
    bool m_multipleChoice = false;
    NQStringArray m_selected;
    std::vector<NQComboBoxListChoice> m_choices;
};
