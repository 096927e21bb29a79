#pragma once

#include "ui/controls/basic/button_base.h"

// An up or down arrow. It fires kClicked for a click, and while it is held, and once more when it is let go.
class NQSpinButton : public NQButtonBase {
public:
    static constexpr char kClassName[] = "NQSpinButton";

    explicit NQSpinButton(NQSpinDirection direction);

    void OnAutoRepeat() override { OnClicked(); }
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQButtonBase::IsKindOf(name); }

private:
    NQSpinDirection m_direction;
};
