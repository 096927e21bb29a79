#pragma once

#include "plugin/base/visualization_base.h"
#include "ui/core/paint/controls_wnd.h"

// A visualization that is its own window.
class NQVisualizationBaseWnd : public NQVisualizationBase, public NQControlsWnd {
public:
    using NQVisualizationBase::NQVisualizationBase;

    // An OnInitialize that dispatches messages lets the player delete this object, and then there is no window.
    HWND Create(HWND parent, uint32_t flags) override {
        NQVisualizationBase::Create(parent, flags);
        return CreateChild(NQWndPtr(parent)) ? GetHwnd() : nullptr;
    }
};
