#pragma once

#include <optional>

#include "ui/controls/scroll/middle_scroll.h"
#include "ui/controls/scroll/scrollbar_pair.h"
#include "ui/report/view/report_draw.h"

// A tree that the user can work with: selecting by mouse and keyboard, type-ahead, scrolling and a context menu.
class NQReportCtrl : public NQReportCtrlDraw, public IMiddleScrollOwner {
public:
    static constexpr char kClassName[] = "NQReportCtrl";

    enum Callback : uint32_t {
        kSelectionChanged = 30,
        kItemActivated = 31,  // By a double click, even on empty space, or by Enter.
        kFocusLeft = 1002,
        kItemChecked = 1004,  // The event's data is the item.
    };

    // The negative of one of the first three asks whether it is available.
    enum Command : int32_t {
        kCommandSelectAll = 21002,
        kCommandInvertSelection = 21003,
        kCommandClearSelection = 21015,
        kCommandThemeChanged = 34000,
    };

    enum Timer : uint32_t { kTimerLasso = 3000, kTimerEdit = 3001, kTimerContextMenu = 3003, kTimerTypeAhead = 3004 };

    enum class KeyKind : bool { VirtualKey, Character };
    enum class MiddleClick : int32_t { Scrolls = 0, Selects = 1, Ignored = 2 };
    enum class Refilling : bool { KeepsItems, DeletesItems };
    enum class Closing : bool { DoesNotCount, Counts };

    NQReportCtrl();
    ~NQReportCtrl() override;

    // The caller then adds the control to the parent's.
    using NQReportCtrlDraw::Create;
    virtual bool Create(const NQWndPtr& parent, const NQRect& rect);

    // Rebuilds the items with FillItems, and keeps the scroll position and what was expanded.
    virtual void Refill();
    virtual void BeginRefill(Refilling refilling = Refilling::DeletesItems);
    virtual void EndRefill();
    [[nodiscard]] bool IsRefilling() const { return m_refilling; }

    // These three answer whether the key, the turn or the command was used.
    virtual bool ProcessKey(uint32_t key, KeyKind kind = KeyKind::VirtualKey);
    // Without a vertical bar, any turn scrolls sideways.
    bool ScrollByWheel(int32_t delta, NQOrientation orientation = NQOrientation::Vertical);
    virtual bool HandleCommand(int32_t command);

    // On the screen; for null, of the first selected item.
    [[nodiscard]] virtual NQPoint GetItemMenuPoint(NQReportCtrlItem* item);
    [[nodiscard]] bool IsMenuOpen() const { return m_menuOpen; }
    [[nodiscard]] int32_t GetMenuItemOrdinal() const { return m_menuItemOrdinal; }
    // While busy, the control shows neither menus nor tooltips.
    [[nodiscard]] virtual bool IsBusy() const { return false; }
    [[nodiscard]] virtual bool IsEditing(Closing = Closing::DoesNotCount) const { return false; }
    [[nodiscard]] virtual bool IsLassoActive() const { return false; }

    // Lets Ctrl and a click deselect the last item, and a click on empty space clear the selection.
    void SetClickMayEmptySelection(bool on) { m_clickMayEmptySelection = on; }
    void SetMiddleClick(MiddleClick action) { m_middleClick = action; }
    void SetScrollbarModes(NQScrollbarMode horizontal, NQScrollbarMode vertical);
    // Only for HasVerticalScrollbar's answer.
    void SetAlwaysVerticalBar(bool on) { m_alwaysVerticalBar = on; }
    [[nodiscard]] const NQScrollbarPair& GetScrollbars() const { return m_scrollbars; }

    void OnShowWindow(bool show, uint32_t status) override;
    void OnTimer(uint32_t id) override;
    void OnLayout(CLayoutHelper& helper) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMButtonDown(const NQPoint& point) override;
    void OnMButtonUp(const NQPoint& point) override;
    void OnRButtonDown(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void BeginClick(const NQPoint& point, NQMouseButton button) override;
    void ResetClickCount() override;
    bool IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime) override;
    void OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) override;
    void OnLButtonClick(const NQPoint& point) override;
    void OnLButtonDblClk(const NQPoint& point) override;
    void OnMButtonClick(const NQPoint& point) override;
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;
    void OnMouseHWheel(int32_t delta, const NQPoint& point) override;
    void OnTouchScroll(int32_t delta) override;
    void OnMiddleScroll(int32_t stepX, int32_t stepY) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    bool WantsKey(uint32_t virtualKey) override;
    bool OnContextMenu(const NQWndPtr& source, const NQPoint& screen) override;
    // The selection looks different in the focused control.
    void OnSetFocus(const NQWndPtr& previous) override;
    void OnKillFocus(const NQWndPtr& next) override;
    const wchar_t* GetCursorId(const NQPoint& point) override;
    HFONT OnGetFont() override;
    // wParam is a Command.
    LRESULT OnFrameworkMessage(WPARAM wParam, LPARAM lParam) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQControlWnd::IsKindOf(name); }
    void OnInitialize() override;
    void OnTerminate() override;
    bool HasVerticalScrollbar() const override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;

    bool CheckSelects() const override;
    void UpdateNow() override { UpdateWindow(); }
    // The items go without telling anyone, so the press forgets its item first.
    void DeleteAllItems() override;

protected:
    using NQReportCtrlData::OnContextMenu;

    virtual void FillItems() {}
    // Between restoring the expansion and restoring the scroll position.
    virtual void OnRefilled() {}

    // These may delete the control. A click answers whether it was on an item.
    virtual bool OnItemClick(NQReportCtrlItem* item, const NQPoint& point);
    virtual void OnItemMiddleClick(NQReportCtrlItem& item, const NQPoint& point);
    virtual void OnItemActivate(NQReportCtrlItem* item, const NQPoint& point, bool fromKeyboard);
    virtual void OnFocusLeftControl() { FireCallback(kFocusLeft); }

    [[nodiscard]] virtual bool WantsSpaceKey() const;
    // True keeps the menu from opening.
    virtual bool InterceptContextMenu() { return false; }
    [[nodiscard]] virtual bool ShowsMenuForItem(const NQReportCtrlItem* item) { return item != nullptr; }
    [[nodiscard]] virtual bool ShowsMenuForEmpty() { return false; }
    // Whether the item's look depends on where in it the mouse is.
    [[nodiscard]] virtual bool HasHotExpandButton(const NQReportCtrlItem& item, int32_t column, const NQPoint& point);
    [[nodiscard]] virtual bool ClickExpands(const NQReportCtrlItem&) { return false; }
    [[nodiscard]] virtual bool ClickOpensMenu(const NQReportCtrlItem&) { return false; }
    virtual void OnCtrlShiftWheel(int32_t /*delta*/) {}
    virtual void OnVScrollbarChanged();
    virtual void OnHScrollbarChanged();

    void OnSelectionChanged() override { FireCallback(kSelectionChanged); }
    void OnItemChecked(NQReportCtrlItem& item) override;
    void OnItemRemoved(NQReportCtrlItem& item) override;
    void OnDropTargetCleared() override;
    void UpdateCheckStates() override;
    void OnAfterLayout() override;
    NQSize GetScrollbarSizes() override;
    bool NeedsVerticalScrollbar(const NQRect* itemsArea) override;
    bool NeedsHorizontalScrollbar(const NQRect* itemsArea) override;
    void PlaceScrollbars(const NQScrollbarRects& rects) override;
    void OnScrollMoved() override;
    bool CanScrollHorizontally() const override { return m_horizontalMode != NQScrollbarMode::Never; }

    // What the last button press was on.
    struct Press {
        NQReportCtrlItem* item = nullptr;
        int32_t column = kNoColumn;
        bool wasSelected = false;
    };

    Press m_press;
    bool m_buttonHeld = false;

private:
    static constexpr int32_t kNoTypeAhead = -1;

    bool OnSpaceKey();
    bool TypeAhead(wchar_t character);
    void AdvanceTypeAheadClock();
    void GoToStart();
    void GoToEnd();
    void ActivateSelection();
    void Navigate(uint32_t key);
    void OpenOrClose(NQReportCtrlItem& item, uint32_t key);
    [[nodiscard]] NQReportCtrlItem* GetNavigationTarget(NQReportCtrlItem& start, uint32_t key);
    void MoveSelectionTo(NQReportCtrlItem* target);
    void ToggleCheck(NQReportCtrlItem* item);
    [[nodiscard]] NQScrollAxis GetScrollAxis(NQOrientation orientation);
    bool MoveScrollbar(NQScrollbar* bar, int32_t step);

    // False when the control is gone afterwards.
    bool NotePress(const NQPoint& point);
    void RecordPress(const NQPoint& point);
    void PressItem(NQReportCtrlItem& item, const NQPoint& point);
    void EndPress();
    [[nodiscard]] bool ClickToggles(NQReportCtrlItem& item);
    void StartMiddleScroll(const NQPoint& point);

    void RequestContextMenu(const NQPoint& screen);
    void OpenContextMenu();

    NQScrollbarPair m_scrollbars;
    NQScrollbarMode m_horizontalMode = NQScrollbarMode::WhenNeeded;
    NQScrollbarMode m_verticalMode = NQScrollbarMode::WhenNeeded;
    bool m_alwaysVerticalBar = false;

    bool m_refilling = false;
    NQStringArray m_viewState;

    NQString m_typedText;
    int32_t m_typeAheadMs = kNoTypeAhead;  // Since the last character.

    NQPoint m_hoverPoint = kNoPoint;  // Of the last mouse move; items are looked up again, as they may be gone.
    bool m_expandButtonHot = false;
    bool m_clickMayEmptySelection = false;
    MiddleClick m_middleClick = MiddleClick::Scrolls;

    NQPoint m_menuPoint;
    bool m_menuOpen = false;
    int32_t m_menuItemOrdinal = kNoOrdinal;
    std::optional<NQTimer> m_sinceMenuClosed;  // None until a context menu has closed.
};
