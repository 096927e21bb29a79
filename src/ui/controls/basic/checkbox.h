#pragma once

#include "ui/controls/basic/button_base.h"

// Fires kClicked whenever its state changes, whoever changes it. It takes clicks only once it has been painted.
class NQCheckbox : public NQButtonBase {
public:
    static constexpr char kClassName[] = "NQCheckbox";

    [[nodiscard]] NQCheckState GetCheckState() const { return m_checkState; }
    [[nodiscard]] bool IsChecked() const { return m_checkState == NQCheckState::Checked; }
    void SetCheckState(NQCheckState state);
    void SetChecked(bool checked) { SetCheckState(checked ? NQCheckState::Checked : NQCheckState::Unchecked); }

    void OnClicked() override { SetChecked(!IsChecked()); }
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    bool HitTestClient(const NQPoint& point, NQHitPurpose purpose) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQButtonBase::IsKindOf(name); }

private:
    NQCheckState m_checkState = NQCheckState::Unchecked;
    NQRect m_paintedRect;
};
