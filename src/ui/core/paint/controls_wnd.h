#pragma once

#include "ui/core/paint/background.h"
#include "ui/core/paint/draw_wnd.h"

// The usual home of windowless controls: paints a background, at first its parent's, and the controls over it.
class NQControlsWnd : public NQDrawWnd {
public:
    static constexpr char kClassName[] = "NQControlsWnd";

    NQControlsWnd() { m_background.mode = NQBackground::Mode::Parent; }

    [[nodiscard]] NQBackground& GetBackground() { return m_background; }

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override {
        m_background.Paint(this, buffer, area);
        DrawControls(buffer, area, cursor);
        return true;
    }
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQDrawWnd::IsKindOf(name); }

private:
    NQBackground m_background;
};
