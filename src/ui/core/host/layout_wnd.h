#pragma once

#include "ui/core/window/core_wnd.h"

class NQLayoutWnd;

// Gap arguments of the placing operations, beside a length in pixels.
constexpr int32_t kStandardGap = -1;
constexpr int32_t kHelperGap = 0x7FFFFFFF;  // PlaceLeft and PlaceRight only.

// The space between neighbours, scaled.
[[nodiscard]] int32_t NQGetStandardGap();

// The cursor of a layout pass: children are taken off the edges of `remaining`.
class CLayoutHelper {
public:
    CLayoutHelper() = default;
    explicit CLayoutHelper(const NQRect& area, int32_t gapSize = 0) : rect(area), remaining(area), gap(gapSize) {}
    virtual ~CLayoutHelper() = default;

    NQRect rect;
    NQRect remaining;
    int32_t gap = 0;
};

// A layout of fixed width and open height. At its end, the height that was used is added to the window's ideal one.
class NQControlsWndFixedSizeLayout : public CLayoutHelper {
public:
    NQControlsWndFixedSizeLayout(NQLayoutWnd& window, int32_t contentWidth);
    NQControlsWndFixedSizeLayout(const NQControlsWndFixedSizeLayout&) = delete;
    NQControlsWndFixedSizeLayout& operator=(const NQControlsWndFixedSizeLayout&) = delete;
    ~NQControlsWndFixedSizeLayout() override;

private:
    NQLayoutWnd& m_window;
};

enum class NQVerticalPlace : int32_t { Fill = 0, Top = 1, Center = 2 };

// Flags of NQLayoutWnd::ContentToWindowSize.
enum NQContentSizeFlags : uint32_t { kContentAddGaps = 1, kContentScale = 2 };

// Gives a window its layout pass, and the means to place children during it. Placing a child shows it.
class NQLayoutWnd : public NQCoreWnd {
public:
    static constexpr char kClassName[] = "NQLayoutWnd";

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQCoreWnd::IsKindOf(name); }
    int32_t GetMoveCount() const override { return m_moveCount; }
    int32_t GetLayoutCount() const override { return m_layoutCount; }
    bool NeedsLayout() const override { return m_needsLayout; }
    void SetNeedsLayout() override { m_needsLayout = true; }
    NQSize GetIdealSize(const NQSizeRequest& = {}) override { return m_idealSize; }
    void SetIdealSize(const NQSize& size) { m_idealSize = size; }

    // The standard control height for a child that has no opinion.
    [[nodiscard]] virtual int32_t GetPreferredHeight(const NQWndPtr& child, int32_t width);
    [[nodiscard]] virtual int32_t GetPreferredWidth(const NQWndPtr& child);
    // With `prepare`, SetChildRect may first take space for whatever goes with the child.
    virtual void PlaceChild(const NQWndPtr& child, const NQRect& rect, bool prepare = true);
    virtual void SetChildRect(const NQWndPtr& /*child*/, CLayoutHelper&) {}
    [[nodiscard]] virtual NQSize ContentToWindowSize(NQSize content, uint32_t flags);
    [[nodiscard]] virtual bool IsLayoutEnabled() const { return true; }

    // Unless forced, waits for the window to run and, the first time, to have a size.
    void RecalcLayout(bool force = false);
    void BeginFixedWidthLayout(CLayoutHelper& helper, int32_t contentWidth);

    void PlaceFill(const NQWndPtr& child, const CLayoutHelper& helper);
    void PlaceLeft(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap = kStandardGap,
                   NQVerticalPlace place = NQVerticalPlace::Fill);
    void PlaceRight(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap = kStandardGap);
    void PlaceTop(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap = kStandardGap);
    void PlaceBottom(const NQWndPtr& child, CLayoutHelper& helper, int32_t gap = kStandardGap);

protected:
    void CountMove() { ++m_moveCount; }

private:
    friend class NQControlsWndFixedSizeLayout;

    [[nodiscard]] int32_t WidthToTake(const NQWndPtr& child, const CLayoutHelper& helper);

    NQSize m_idealSize{kNoSize, kNoSize};
    int32_t m_moveCount = 0;
    int32_t m_layoutCount = 0;
    bool m_needsLayout = false;
};
