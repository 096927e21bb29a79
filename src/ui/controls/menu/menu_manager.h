#pragma once

#include "runtime/thread/cmd_target.h"
#include "runtime/thread/timer.h"
#include "ui/controls/menu/menu.h"
#include "ui/controls/menu/menu_look.h"

class INQMenuManagerCallback {
public:
    // Once for each level, as it first opens. The record describes the entry that opens it, and its level is the one to
    // fill.
    virtual void FillSubMenu(const NQMenuInfoEx& info) = 0;
    // An entry with kMenuStaysOpen was chosen.
    virtual void OnItemInvoked(NQMenuItem& item) = 0;

protected:
    ~INQMenuManagerCallback() = default;
};

// Whether a menu survives losing the focus while the cursor is over it or its owner.
enum class NQCursorKeepsOpen : bool { No, Yes };

struct NQMenuOptions {
    static constexpr int32_t kNoOwnerClicks = -1;

    bool selectFirstAtStart = false;
    bool forwardLeftRight = false;          // The owner gets those keys where the menu has no use for them.
    bool popupMode = false;                 // No margins: a hosted window fills the menu.
    bool fixedHeight = false;               // A menu that does not fit is shortened, not scrolled.
    int32_t ownerClickMs = kNoOwnerClicks;  // For this long, a click on the owner does not end the menu.
    int32_t tag = NQMenuInfoEx::kNoTag;     // Given to each new entry.
};

// Runs one popup menu:
//
//     NQMenuManager manager;
//     manager.GetRootMenu(window)->AddItem(kOpen, L"Open");
//     const NQMenuInfoEx chosen = manager.ShowModal(anchor);
//
// When the menu ends, its levels, entries and windows are deleted on the spot, usually from inside one of their own
// handlers. Whatever can move the focus or choose an entry can end it.
class NQMenuManager : public NQCmdTarget {
public:
    enum Timer : uint32_t { kTimerCloseOffPath = 1, kTimerOpenSubMenu = 2, kTimerScroll = 3 };

    // What becomes of the entry that is made hot.
    enum class Action {
        Highlight,
        Hover,     // Its sub-menu opens after a while.
        Activate,  // Its sub-menu opens; without one it is chosen.
        StepInto,  // Likewise, and the sub-menu's first entry becomes hot.
        Confirm,   // Likewise, but an entry with kMenuChoosableSubMenu is chosen.
    };

    NQMenuManager();
    ~NQMenuManager() override;

    NQMenu* GetRootMenu(const NQWndPtr& owner, INQMenuManagerCallback* callback = nullptr);
    // Answers the chosen entry. The anchor is on the screen. `quit` learns whether the loop was cut short, by WM_QUIT
    // or by the deletion of this object.
    NQMenuInfoEx ShowModal(const NQRect& anchor, bool* quit = nullptr,
                           NQCursorKeepsOpen cursorKeepsOpen = NQCursorKeepsOpen::No);
    NQMenuInfoEx ShowModal(const NQPoint& point) { return ShowModal(NQRect::At(point, {})); }
    // Ends the menu with nothing chosen, unless a level is being filled.
    void Dismiss();

    [[nodiscard]] NQMenuOptions& GetOptions() { return m_options; }
    [[nodiscard]] NQMenuLook& GetLook() { return m_look; }

    // For the levels and their windows.
    [[nodiscard]] NQMenu* CreateMenu(NQMenuItem* parentItem);
    void FillLevel(NQMenu& level);
    [[nodiscard]] static NQMenuInfoEx FillInfo(const NQMenuItem* item, INQMenu* level);
    static void SortMenu(NQMenu& level, bool recursive);

    // `extraRows` more are scrolled into view below the entry.
    void SetHotItem(NQMenuItem* item, Action action = Action::Highlight, int32_t extraRows = 0);
    void ChooseItem(NQMenuItem& item);
    void HandleKey(uint32_t key);
    // Closes every level that does not lead to the hot entry, or from it.
    void CloseOffPath(const NQMenu* keep = nullptr);
    void CloseAll();
    void OnFocusLeft();

    [[nodiscard]] NQMenuItem* GetHotItem() const { return m_hotItem; }
    // Whether it is the hot entry or leads to it.
    [[nodiscard]] bool IsOnHotPath(const NQMenuItem* item) const;
    [[nodiscard]] bool IsMenuWindow(const NQWndPtr& window) const;
    [[nodiscard]] bool IsChildWindowBusy() const;
    [[nodiscard]] bool IgnoresFocus() const { return m_keepOpen || m_closing; }
    [[nodiscard]] const NQWndPtr& GetOwner() const { return m_owner; }
    [[nodiscard]] int64_t GetNestingLevel() const { return m_nestingLevel; }
    [[nodiscard]] bool CursorKeepsOpen() const { return m_cursorKeepsOpen == NQCursorKeepsOpen::Yes; }
    [[nodiscard]] bool ShowsMnemonics() const { return m_showsMnemonics; }
    void ShowMnemonics() { m_showsMnemonics = true; }

protected:
    void OnTimer(uint32_t id) override;

private:
    [[nodiscard]] NQMenu* GetRoot() const { return m_levels.IsEmpty() ? nullptr : m_levels[0]; }
    [[nodiscard]] bool RunLoop(const NQDeleteProbe& probe);
    void NoteMessage(const MSG& message, double elapsedMs);
    void End();
    void KillTimers();
    void ForgetHotItem();

    // These answer whether the menu still runs.
    [[nodiscard]] bool Highlight(NQMenuItem* item, Action action, int32_t extraRows);
    [[nodiscard]] bool IsRunning(const NQDeleteProbe& probe) const { return !probe.IsDeleted() && !m_ended; }
    void OpenSubMenu(NQMenuItem& item, Action action);
    void RunTimer(uint32_t id);

    [[nodiscard]] uint32_t MirrorKey(uint32_t key) const;
    void StepHotItem(NQMenu& level, int32_t step);
    void JumpToEnd(NQMenu& level, uint32_t key);
    void GoBack(uint32_t key);
    void GoForward();
    void ForwardKey(uint32_t key);

    NQOwnedPtrArray<NQMenu> m_levels;  // Each after the one that opens it.
    NQWndPtr m_owner;
    INQMenuManagerCallback* m_callback = nullptr;
    NQMenuOptions m_options;
    NQMenuLook m_look = NQMenuLook::FromTheme();
    NQMenuManager* m_outer = nullptr;  // The one that was the current manager before.
    int64_t m_nestingLevel = 0;

    NQMenuItem* m_hotItem = nullptr;
    NQMenuItem* m_pendingSubMenu = nullptr;
    NQMenuItem* m_pendingScroll = nullptr;
    NQMenuInfoEx m_result;
    NQTimer m_rightKeyTimer;
    NQCursorKeepsOpen m_cursorKeepsOpen = NQCursorKeepsOpen::No;
    bool m_showsMnemonics = false;
    bool m_ended = false;
    bool m_closeAllowed = true;
    bool m_keepOpen = false;
    bool m_closing = false;
};
