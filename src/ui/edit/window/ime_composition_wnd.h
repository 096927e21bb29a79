#pragma once

#include "ui/core/paint/draw_wnd.h"

constexpr wchar_t kIMECompositionWindowClass[] = L"Talvex IME Composition Wnd Class";

// The text that an input method is composing, in a small white popup over the edit control that receives it.
class NQIMECompositionWnd : public NQDrawWnd {
public:
    static constexpr char kClassName[] = "NQIMECompositionWnd";
    // The room around the text, in pixels.
    static constexpr int32_t kMargin = 6;

    explicit NQIMECompositionWnd(const NQString& text) : m_text(text) {}
    ~NQIMECompositionWnd() override;

    // Answers whether it was made, as a hidden popup of that rectangle on the screen.
    bool Create(const NQRect& screen);
    void SetCompositionText(const NQString& text);
    [[nodiscard]] const NQString& GetCompositionText() const { return m_text; }

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQDrawWnd::IsKindOf(name); }
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;

private:
    NQString m_text;
};
