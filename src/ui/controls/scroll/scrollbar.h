#pragma once

#include "ui/core/host/control_wnd.h"

class INQSkin;

enum class NQScrollbarMode : int32_t { WhenNeeded = 1, Always = 2, Never = 3 };

// A scrollbar for one direction. It starts hidden; its range and its mode decide whether it shows.
class NQScrollbar : public NQControlWnd {
public:
    enum Callback : uint32_t { kScrolled = 90 };  // The event's data is the new position.
    enum Timer : uint32_t { kTimerTrackRepeat = 100, kTimerArrowRepeat = 101, kTimerEnlarge = 102 };

    // Without a skin it draws itself in the theme's colours.
    explicit NQScrollbar(INQSkin* skin) : m_skin(skin) {}

    using NQControlWnd::Create;
    // The owner gets the focus back after a click on the bar.
    bool Create(const NQWndPtr& parent, const NQWndPtr& owner, NQOrientation orientation);

    // These two take effect with the next SetScrollInfo.
    void SetMode(NQScrollbarMode mode) { m_mode = mode; }
    void SetHostRect(const NQRect& rect) { m_hostRect = rect; }
    [[nodiscard]] NQScrollbarMode GetMode() const { return m_mode; }
    void SetLineStep(int32_t units) { m_lineStep = units; }
    // The arrows and the wheel then move by pages.
    void SetLineIsPage(bool isPage) { m_lineIsPage = isPage; }
    // The bar then doubles its thickness while the mouse rests on it, and lays its parent out again.
    void SetEnlargeOnHover(bool enlarge) { m_enlargeOnHover = enlarge; }

    // A range with nothing to scroll, or none, is kept as all zeros.
    bool SetScrollInfo(const SCROLLINFO* info);
    [[nodiscard]] const SCROLLINFO& GetScrollInfo() const { return m_info; }
    [[nodiscard]] int32_t GetPos() const { return m_info.nPos; }
    // These two answer whether the position changed, and fire kScrolled if it did.
    bool SetPos(int32_t position, bool redraw = true);
    bool ScrollByWheel(int32_t delta);

    [[nodiscard]] int32_t GetThickness() const;
    // Whether there is something to scroll, and room for a bar.
    [[nodiscard]] bool IsNeeded() const;
    // What the mode makes of that. A layout may show the bar regardless, as a disabled one.
    [[nodiscard]] bool IsShown() const;
    // Empty unless the bar is needed.
    [[nodiscard]] NQRect GetThumbRect() const;

    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMouseWheel(int32_t delta, const NQPoint&) override { ScrollByWheel(delta); }
    const wchar_t* GetCursorId(const NQPoint&) override { return IDC_ARROW; }

private:
    enum class Part { None, Thumb, Track, BackArrow, ForwardArrow };

    [[nodiscard]] int32_t Along(const NQPoint& point) const { return m_horizontal ? point.x : point.y; }
    [[nodiscard]] int32_t GetLength() const;
    // The stretch of the bar between two distances from its start.
    [[nodiscard]] NQRect GetSection(int32_t from, int32_t to) const;
    [[nodiscard]] int32_t GetThumbLength() const;
    [[nodiscard]] int32_t GetLastPos() const;
    [[nodiscard]] bool CanScroll() const;

    void HitTestPart(const NQPoint& point);
    // Does what the pressed part does, with the mouse at that point.
    bool Scroll(const NQPoint& point);
    bool ScrollByLines(double lines);
    [[nodiscard]] int32_t GetPosAt(const NQPoint& point) const;
    void RepeatScroll(Timer timer, uint32_t intervalMs);
    void LayOutParent();

    [[nodiscard]] int32_t GetPartFrame(Part part, const NQRect& rect, const NQPoint& cursor) const;
    void DrawTrack(INQImage& surface, const NQPoint& cursor) const;
    void DrawThumb(INQImage& surface, const NQPoint& cursor) const;
    void DrawArrow(INQImage& surface, Part arrow, const NQPoint& cursor) const;

    INQSkin* m_skin;
    bool m_horizontal = false;
    SCROLLINFO m_info{};
    NQWndPtr m_owner;
    Part m_pressedPart = Part::None;
    int32_t m_grabOffset = 0;  // From the thumb's start to the cursor.
    NQRect m_hostRect;
    NQScrollbarMode m_mode = NQScrollbarMode::WhenNeeded;
    int32_t m_lineStep = 1;
    bool m_lineIsPage = false;
    bool m_enlarged = false;
    bool m_enlargeOnHover = false;
};

// Fills the corner where two bars meet.
class NQScrollbarStumpWnd : public NQControlWnd {
public:
    explicit NQScrollbarStumpWnd(INQSkin* skin) : m_skin(skin) {}

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;

private:
    INQSkin* m_skin;
};
