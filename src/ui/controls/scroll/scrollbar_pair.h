#pragma once

#include "ui/controls/scroll/scrollbar.h"

// How a control stands in one direction.
struct NQScrollAxis {
    NQScrollbarMode mode = NQScrollbarMode::Never;
    int32_t extent = 0;  // How far the content reaches beyond one page.
    int32_t position = 0;
    int32_t page = 0;
    int32_t lineStep = 1;
    bool lineIsPage = false;
};

// A scrolling control's two bars and the stump between them. The control embeds the pair, and hosts and owns the three.
class NQScrollbarPair {
public:
    explicit NQScrollbarPair(INQSkin* skin) : m_skin(skin) {}

    // True only for the call that makes the bars.
    bool Create(const NQWndPtr& host);
    // Makes the bars if need be.
    bool Update(const NQWndPtr& host, const NQScrollAxis& horizontal, const NQScrollAxis& vertical);
    // Takes room for, and shows, every bar whose mode is not Never.
    bool Layout(CLayoutHelper& helper);

    // Null before Create, and once the host has terminated.
    [[nodiscard]] NQScrollbar* GetVertical() const { return m_vertical.Get(); }
    [[nodiscard]] NQScrollbar* GetHorizontal() const { return m_horizontal.Get(); }
    [[nodiscard]] NQScrollbarStumpWnd* GetStump() const { return m_stump.Get(); }

private:
    INQSkin* m_skin;
    NQTypedWndPtr<NQScrollbar> m_vertical;
    NQTypedWndPtr<NQScrollbar> m_horizontal;
    NQTypedWndPtr<NQScrollbarStumpWnd> m_stump;
    bool m_created = false;
};
