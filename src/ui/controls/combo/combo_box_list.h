#pragma once

#include "ui/report/list/list_report_ctrl.h"

class NQComboBoxListController;

// The rows of a combo box's drop-down. Its keys and clicks end the drop-down, which deletes the list on the spot.
class NQComboBoxList final : public NQListReportCtrl {
public:
    static constexpr char kClassName[] = "NQComboBoxList";

    explicit NQComboBoxList(NQComboBoxListController& controller) : m_controller(controller) {}

    bool ProcessKey(uint32_t key, KeyKind kind = KeyKind::VirtualKey) override;
    void UpdateHotState(const NQPoint& cursor) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override {
        return name == kClassName || NQListReportCtrl::IsKindOf(name);
    }

protected:
    bool OnItemClick(NQReportCtrlItem* item, const NQPoint& point) override;

private:
    void ToggleSelectedRow();

    NQComboBoxListController& m_controller;
};
