#pragma once

#include <memory>

#include "core/containers/owned_wnd_ptr.h"
#include "ui/controls/menu/menu_info.h"
#include "ui/controls/menu/menu_placement.h"
#include "ui/core/window/wnd_ptr.h"

class NQMenu;
class NQMenuManager;
class NQMenuWnd;

// One entry of a level, which owns it.
struct NQMenuItem {
    static constexpr uint32_t kUnselectable =
        kMenuLabel | kMenuChildWindow | kMenuScrollArrow | kMenuSeparator | kMenuDisabled;

    ~NQMenuItem() { ReleaseChildWindow(); }

    [[nodiscard]] bool Has(uint32_t anyOf) const { return (flags & anyOf) != 0; }
    [[nodiscard]] bool IsSelectable() const { return !Has(kUnselectable); }
    // Null unless the entry hosts one.
    [[nodiscard]] INQMenuChildWindow* GetChildWindow() const;
    // Forgets the child, and deletes it if it is the menu's.
    void ReleaseChildWindow();

    NQString text;
    int32_t id = NQMenuInfo::kNothingChosen;  // Of a scroll arrow, its step in pixels.
    uint32_t flags = 0;
    int64_t userValue = 0;
    NQString secondText;  // Of a hosted window, the address of its INQMenuChildWindow.
    NQString tooltip;
    NQMenuItem* parent = nullptr;  // The entry that opens this one's level.
    NQMenu* level = nullptr;
    NQMenu* subMenu = nullptr;
    int32_t tag = NQMenuInfoEx::kNoTag;
    NQWndPtr hostedWindow;
    NQString displayText;  // With the mnemonic's marker.
    // In the menu window, before scrolling.
    NQRect itemRect;
    NQRect textRect;
};

// One level of a menu. Its manager makes it and owns it.
class NQMenu final : public INQMenu {
public:
    NQMenu(NQMenuManager& manager, NQMenuItem* parentItem);
    ~NQMenu();

    int32_t AddItem(uint32_t id, const wchar_t* text, uint32_t flags = 0, int64_t userValue = 0,
                    const wchar_t* secondText = nullptr) override;
    void AddItemByPath(uint32_t id, const wchar_t* path, uint32_t flags = 0, int64_t userValue = 0,
                       const wchar_t* secondText = nullptr, bool choosable = false) override;
    void AddSeparator() override;
    int32_t AddLabel(const wchar_t* text) override { return AddItem(kNoMenuId, text, kMenuLabel); }
    NQMenu* AddSubMenu(const wchar_t* text, uint32_t id = kNoMenuId, bool choosable = false, int64_t userValue = 0,
                       const wchar_t* secondText = nullptr) override;
    void Sort(bool recursive) override;
    int32_t GetValue() override { return m_maxHeight; }
    void SetValue(int32_t maxHeight) override { m_maxHeight = maxHeight; }
    bool HitTest(POINT screenPoint) override { return GetWindowRect().Contains(NQPoint(screenPoint)); }
    void AddChildWindow(INQMenuChildWindow* child, bool owned) override;
    int32_t InsertItem(int32_t position, uint32_t id, const wchar_t* text, uint32_t flags = 0, int64_t userValue = 0,
                       const wchar_t* secondText = nullptr, const wchar_t* tooltip = nullptr) override;
    void SetOption() override { m_keepsOpenInsideOwner = true; }

    // Gives each entry without a mnemonic its first character that is still free.
    void AssignMnemonics();
    // Opens the level's window, or places it anew. The menu may end meanwhile.
    void OpenWindow(const NQRect& anchor);

    [[nodiscard]] NQOwnedPtrArray<NQMenuItem>& GetItems() { return m_items; }
    [[nodiscard]] NQMenuItem* GetParentItem() const { return m_parentItem; }
    [[nodiscard]] NQMenuManager& GetManager() const { return m_manager; }
    // Null until the level first opens; a level that is closed again keeps its window, hidden.
    [[nodiscard]] NQMenuWnd* GetWindow() const { return m_window.get(); }
    [[nodiscard]] bool IsOpen() const;
    // Empty unless the level is open.
    [[nodiscard]] NQRect GetWindowRect() const;
    [[nodiscard]] NQMenuDirection GetDirection() const { return m_direction; }
    void SetDirection(NQMenuDirection direction) { m_direction = direction; }
    [[nodiscard]] bool IsTranslucent() const { return m_translucent; }
    [[nodiscard]] bool KeepsOpenInsideOwner() const { return m_keepsOpenInsideOwner; }

private:
    [[nodiscard]] NQMenuItem* FindItem(const NQString& text) const;
    void CreateLevelWindow();
    void TrimSeparators();

    NQMenuManager& m_manager;
    NQMenuItem* m_parentItem;
    NQOwnedPtrArray<NQMenuItem> m_items;
    NQOwnedWndPtr<NQMenuWnd> m_window;
    bool m_filled = false;
    NQMenuDirection m_direction = NQMenuDirection::Right;
    int32_t m_maxHeight = -1;
    bool m_translucent;
    bool m_keepsOpenInsideOwner = false;
};
