#pragma once

#include "ui/controls/menu/menu_manager.h"
#include "ui/controls/menu/menu_text.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/core/paint/draw_wnd.h"

// The window of one menu level. Its level deletes it when the menu ends, which most of its handlers can bring about.
class NQMenuWnd final : public NQDrawWnd, public ITooltipGetInfo {
public:
    enum Timer : uint32_t { kTimerCheckFocus = 1 };
    enum class Force : bool { No, Yes };

    explicit NQMenuWnd(NQMenu& level);

    // Sizes the window, shows it beside the anchor and gives it the focus. Sets the level's direction.
    void Place(const NQRect& anchor);
    // Hides the window, and hands the focus back to the parent level. Answers whether it was visible.
    bool CloseLevel();
    // Ends the menu unless `focus` (when empty, the window that has the focus) belongs to it.
    void CheckFocus(const NQWndPtr& focus = {});

    // Over a scroll band, the scroll-arrow entry, with that band's step as its id.
    [[nodiscard]] NQMenuItem* HitTestItem(const NQPoint& screen);
    [[nodiscard]] NQRect GetItemScreenRect(const NQMenuItem& item) const;
    // Unless forced, only when the cursor has moved since a menu last looked.
    void UpdateHotItem(Force force);
    void ClickAt(const NQPoint& screen);
    void ScrollItemIntoView(const NQMenuItem& item, int32_t extraRows);
    // The hot entry then follows the cursor.
    void ScrollBy(int32_t pixels);
    [[nodiscard]] int32_t GetScrollOffset() const { return m_scrollOffset; }
    [[nodiscard]] int32_t GetMaxScrollOffset() const { return m_maxScrollOffset; }
    // As they are drawn.
    [[nodiscard]] NQMenuTexts GetItemTexts(const NQMenuItem& item) const;

    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonClick(const NQPoint& point) override { ClickAt(ClientToScreen(point)); }
    void OnLButtonDblClk(const NQPoint& point) override;
    void OnRButtonClick(const NQPoint& point) override { ClickAt(ClientToScreen(point)); }
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKillFocus(const NQWndPtr&) override { CheckFocus(); }
    void OnActivate(uint32_t state, const NQWndPtr& other, bool minimized) override;
    const wchar_t* GetCursorId(const NQPoint&) override { return IDC_ARROW; }
    const char* GetClassName() const override { return kMenuWndKind; }
    bool IsKindOf(std::string_view name) const override { return name == kMenuWndKind || NQDrawWnd::IsKindOf(name); }
    void OnInitialize() override;
    void OnTerminate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    NQTooltipKey GetKey(const NQPoint& cursor) override;
    bool GetInfo(const NQTooltipKey& key, NQString& text, NQTooltipPicture& picture, bool& slow) override;
    NQRect GetCursorRect(const NQTooltipKey& key, const NQPoint& cursor) override;

private:
    static constexpr uint32_t kFocusCheckMs = 500;
    static constexpr int32_t kScrollBandHeight = 15;

    // Scaled; all 0 around a hosted popup.
    struct Metrics {
        int32_t margin = 0;  // Left and right.
        int32_t checkColumn = 0;
        int32_t arrowColumn = 0;
        int32_t verticalMargin = 0;
    };

    [[nodiscard]] NQOwnedPtrArray<NQMenuItem>& Items() const { return m_level.GetItems(); }
    [[nodiscard]] int32_t GetBandHeight() const;
    [[nodiscard]] NQRect Scrolled(const NQRect& rect) const { return rect.Moved({0, -m_scrollOffset}); }
    void SetScrollOffset(int32_t offset);

    void PrepareItems();
    [[nodiscard]] NQRect ChooseClientRect(const NQRect& anchor, const NQRect& monitor);
    [[nodiscard]] NQRect AddFrame(const NQRect& client);
    void TakeBackdrop(const NQRect& screenRect);
    // Null unless the entry hosts one.
    INQMenuChildWindow* EnsureChildWindow(NQMenuItem& item);

    [[nodiscard]] NQSize ComputeSize(int32_t minWidth);
    // The widest text and the tallest single row.
    [[nodiscard]] NQSize MeasureItems();
    [[nodiscard]] NQSize MeasureName(const NQMenuItem& item, int32_t widthSoFar) const;
    void MeasureShortcuts(NQSize& content);
    [[nodiscard]] int32_t MeasureLabelIndent() const;
    [[nodiscard]] int32_t MeasureRowHeight(const NQMenuItem& item, int32_t textHeight, int32_t textWidth) const;
    void LayoutItems(int32_t textHeight, int32_t width);

    void DrawMenuBackground(INQImage& surface, const NQRect& area) const;
    void PlaceChildWindows(const NQRect& area);
    void DrawItems(INQImage& surface, const NQRect& area) const;
    void DrawItem(INQImage& surface, const NQMenuItem& item) const;
    void DrawLabel(INQImage& surface, const NQMenuItem& item) const;
    void DrawCommand(INQImage& surface, const NQMenuItem& item, bool highlighted) const;
    void DrawRule(INQImage& surface, int32_t left, const NQRect& row) const;

    [[nodiscard]] bool FindTypedItem(wchar_t character);
    [[nodiscard]] NQString MakeSearchPattern(wchar_t character);
    [[nodiscard]] bool MatchesPattern(const NQMenuItem& item, const NQString& pattern) const;
    [[nodiscard]] bool SurvivesFocusIn(const NQWndPtr& focus) const;
    [[nodiscard]] bool IsCursorOverMenuOrOwner() const;
    [[nodiscard]] const NQMenuItem* ItemOf(const NQTooltipKey& key) const;

    NQMenu& m_level;
    NQMenuManager& m_manager;
    const NQMenuLook& m_look;
    Metrics m_metrics;
    int32_t m_shortcutColumn = 0;  // From the left of the texts.
    bool m_hasScrollBands = false;
    int32_t m_scrollOffset = 0;
    int32_t m_maxScrollOffset = 0;
    bool m_placing = false;
    NQString m_typedText;
    NQTimer m_sinceTyped;
    NQOwned<INQImage> m_backdrop;
    NQTooltipWnd m_tooltip;
};
