#pragma once

#include <span>

#include "ui/controls/bar/bar_item.h"
#include "ui/core/host/control_wnd.h"

// How an item was set off.
enum class NQBarActivation : int32_t { LeftClick = 0, MiddleClick = 1, Press = 2, ContextMenu = 4 };

// Which buttons show their captions. The two modes are stored in the settings.
enum class NQBarTextMode : int32_t { None = 0, All = 1, Selective = 2 };
// What the icons look like while they are neither hot nor pressed.
enum class NQBarIconMode : int32_t { Tinted = 0, Colored = 1 };

struct NQBarTextColors {
    NQColor normal = kColorBlack;
    NQColor hot = kColorBlack;
    NQColor selected = kColorBlack;
};

// Specialises a toolbar without deriving from it.
class INQBarCallback {
public:
    virtual void FillDefaultItems(NQBar& bar, NQBarItemArray& items) = 0;
    virtual void DrawBackground(NQBar& bar, CGDIBuffer& buffer, const NQRect& rect) = 0;
    // False leaves the colours to the skin.
    virtual bool GetTextColors(NQBar& bar, NQBarTextColors& colors) = 0;
    virtual void ShowItemMenu(NQBar& bar, int32_t index, const NQBarItem& item, const NQRect& anchor,
                              NQBarActivation how) = 0;
    virtual void OnItemCommand(NQBar& bar, const NQBarItem& item, NQBarActivation how) = 0;

protected:
    ~INQBarCallback() = default;
};

// A toolbar: one row of items, with a button at its end for those that do not fit.
class NQBar : public NQControlWnd {
public:
    // The toolbar's place, which is also its id in the settings.
    enum Id : int32_t { kNoBarId = -1, kTopBar = 0, kBottomBar = 1, kCaptionedBar = 4 };
    enum Timer : uint32_t { kTimerOpenMenu = 1, kTimerPollStates = 2, kTimerRefreshStates = 3, kTimerClock = 4 };
    enum class Reload : bool { No, Yes };
    static constexpr int32_t kNoItem = -1;

    explicit NQBar(int32_t barId = kNoBarId);
    ~NQBar() override;

    // Forgets the handler, and loads the items.
    bool Create(const NQWndPtr& parent) override;
    // The handler stays the caller's.
    void SetHandler(INQBarCallback* handler) { m_handler = handler; }

    // After a change to the items, call InvalidateLayout.
    [[nodiscard]] NQBarItemArray& GetItems() { return m_items; }
    void InvalidateLayout();
    [[nodiscard]] int32_t ItemFromPoint(const NQPoint& point) const;
    // Runs the item's command or menu, either of which may delete the toolbar.
    bool ActivateItem(int32_t index, NQBarActivation how);

    NQBarTextMode GetTextMode(Reload reload = Reload::No);
    NQBarIconMode GetIconMode(Reload reload = Reload::No);
    void SetTextMode(NQBarTextMode mode);
    // "Top", "Bottom" or empty.
    [[nodiscard]] NQString GetPositionName() const;

    // What a derived toolbar supplies. Points and anchors are on the screen.
    virtual void ShowContextMenu(const NQPoint& screen);
    virtual void DrawBackground(CGDIBuffer& buffer, const NQRect& rect);
    [[nodiscard]] virtual NQBarTextColors GetTextColors();
    virtual void FillDefaultItems(NQBarItemArray& items, int32_t settingsId);
    virtual void ShowItemMenu(int32_t index, const NQBarItem& item, const NQRect& anchor, NQBarActivation how);
    virtual void OnItemCommand(const NQBarItem& item, NQBarActivation how);
    [[nodiscard]] virtual bool AllowsCommandItems() { return true; }
    [[nodiscard]] virtual bool AllowsMenuItems() { return true; }
    // Asked in the selective text mode.
    [[nodiscard]] virtual bool ShowsItemText(const NQBarItem&) { return true; }
    // The present name of a command, perhaps followed by a tab and its shortcut; of a menu. Empty keeps the caption.
    [[nodiscard]] virtual NQString GetCommandText(const NQBarItem&) { return {}; }
    [[nodiscard]] virtual NQString GetMenuText(const NQBarItem&) { return {}; }
    [[nodiscard]] virtual uint32_t GetCommandState(const NQBarItem&) { return kBarCommandNormal; }
    // Calls SetIcons.
    virtual void LoadIcons();
    // Works on a copy of the icons.
    virtual void MakeInactiveIcons(INQImage& icons);
    [[nodiscard]] virtual bool QueryBarReserved1() { return true; }
    [[nodiscard]] virtual bool QueryBarReserved2() { return false; }
    [[nodiscard]] virtual bool QueryBarReserved3() { return true; }
    [[nodiscard]] virtual bool IsCustomizable() { return false; }
    virtual bool Customize(std::span<NQBar* const> /*bars*/, const NQString& /*positionName*/) { return false; }
    virtual bool OnSetTextRule() { return false; }
    // Empty keeps the toolbar out of the settings store.
    [[nodiscard]] virtual NQString GetSettingsName(int32_t /*settingsId*/) { return {}; }
    [[nodiscard]] virtual NQString GetVersionText() { return L"1.0.0"; }
    [[nodiscard]] virtual int32_t GetMinItemHeight();
    [[nodiscard]] virtual NQString GetCustomizeText();
    [[nodiscard]] virtual bool WantsStateTimer() { return false; }
    virtual void OnItemsLoaded() {}

    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnLayout(CLayoutHelper& helper) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnMButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMButtonUp(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    const wchar_t* GetCursorId(const NQPoint& point) override;
    void OnKillFocus(const NQWndPtr& next) override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;

protected:
    // Square icons side by side; none when the strip is null or has no pixels.
    void SetIcons(NQOwned<INQImage> strip);

private:
    enum class Look { Plain, Hot, Pressed };
    static constexpr int32_t kIconPadding = 2;  // Around an icon; not scaled.
    static constexpr int32_t kArrowRoom = 16;   // At the end of a drop-down button.

    struct ItemPaint {
        NQRect rect;
        Look look;
        NQColor color;
        uint32_t textFlags;
    };

    [[nodiscard]] int32_t ReadMode(const wchar_t* valueName, int32_t current);
    bool RefreshCommandStates();

    void EnsureLaidOut();
    [[nodiscard]] bool ShowsCaption(const NQBarItem& item);
    [[nodiscard]] int32_t MeasureItem(const NQBarItem& item);
    [[nodiscard]] int32_t MeasureButton(const NQBarItem& item);
    void InsertOverflowButton(const NQRect& client);
    void RestartTimers();
    [[nodiscard]] int32_t FindItemOfKind(NQBarItemKind kind) const;

    [[nodiscard]] Look GetLook(int32_t index, bool buttonDown) const;
    void DrawItem(INQImage& surface, const NQBarItem& item, const ItemPaint& paint);
    void DrawSeparator(INQImage& surface, const NQRect& rect) const;
    void DrawButton(INQImage& surface, const NQBarItem& item, const ItemPaint& paint);
    void DrawIcon(INQImage& surface, const NQBarItem& item, const ItemPaint& paint);
    [[nodiscard]] INQImage* GetInactiveIcons();

    [[nodiscard]] bool OpensMenu(int32_t index) const { return index != kNoItem && m_items[index].OpensMenu(); }
    void SetHotItem(int32_t index);
    void Press(const NQPoint& point);
    void Release(const NQPoint& point, NQBarActivation how);
    void ScheduleMenu(int32_t index);
    void OpenScheduledMenu();
    [[nodiscard]] NQRect GetMenuAnchor(const NQBarItem& item) const;
    void RunItemMenu(int32_t index, const NQBarItem& item, NQBarActivation how);
    [[nodiscard]] int32_t ChooseOverflowItem(int32_t overflowIndex, const NQRect& anchor);
    [[nodiscard]] int32_t ChooseFromContextMenu(int32_t index, const NQPoint& screen);
    void CustomizeVisibleBars();

    const int32_t m_barId;
    INQBarCallback* m_handler = nullptr;
    NQBarItemArray m_items{*this};
    NQBarTextMode m_textMode = NQBarTextMode::None;
    NQBarIconMode m_iconMode = NQBarIconMode::Tinted;
    NQOwned<INQImage> m_icons;
    NQOwned<INQImage> m_inactiveIcons;
    NQSize m_iconSize;
    NQTimer m_stateTimer;  // Since the commands' states were asked for.

    bool m_itemsNeedLayout = false;
    NQSize m_itemsSize;  // With every item showing.

    bool m_hasMouse = false;
    int32_t m_openItem = kNoItem;
    int32_t m_hotItem = kNoItem;
    int32_t m_pressedItem = kNoItem;
    int32_t m_trackedItem = kNoItem;  // Under the mouse at its last move.
    int32_t m_pendingMenuId = NQBarItem::kNoId;
};
