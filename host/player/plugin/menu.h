#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nq/menu.h"

// One level of a menu, as a visualization describes it. The player shows it with the system's menus, which have neither
// child windows nor tooltips and close by themselves; what concerns those is accepted and has no effect.
class PlayerMenu final : public INQMenu {
public:
    struct Entry {
        uint32_t id = kNoMenuId;
        std::wstring text;
        std::wstring secondText;
        uint32_t flags = 0;
        std::unique_ptr<PlayerMenu> subMenu;

        // What a visualization gets when the entry is chosen.
        [[nodiscard]] NQMenuInfo ToCommand() const;
    };

    int32_t AddItem(uint32_t id, const wchar_t* text, uint32_t flags = 0, int64_t userValue = 0,
                    const wchar_t* secondText = nullptr) override;
    void AddItemByPath(uint32_t id, const wchar_t* path, uint32_t flags = 0, int64_t userValue = 0,
                       const wchar_t* secondText = nullptr, bool choosable = false) override;
    void AddSeparator() override;
    int32_t AddLabel(const wchar_t* text) override { return AddItem(kNoMenuId, text, kMenuLabel); }
    PlayerMenu* AddSubMenu(const wchar_t* text, uint32_t id = kNoMenuId, bool choosable = false, int64_t userValue = 0,
                           const wchar_t* secondText = nullptr) override;
    void Sort(bool recursive) override;
    int32_t GetValue() override { return m_maxHeight; }
    void SetValue(int32_t maxHeight) override { m_maxHeight = maxHeight; }
    bool HitTest(POINT) override { return false; }
    void AddChildWindow(INQMenuChildWindow*, bool) override {}
    int32_t InsertItem(int32_t position, uint32_t id, const wchar_t* text, uint32_t flags = 0, int64_t userValue = 0,
                       const wchar_t* secondText = nullptr, const wchar_t* tooltip = nullptr) override;
    void SetOption() override {}

    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_entries; }
    // The first entry with that id, at any depth, or null.
    [[nodiscard]] const Entry* Find(uint32_t id) const;

    // Appends the entries to a system menu. Each that can be chosen is added to `choices`, and gets its position there,
    // counted from 1, as its command.
    void AppendTo(HMENU menu, std::vector<const Entry*>& choices) const;

private:
    [[nodiscard]] PlayerMenu* SubMenuNamed(const std::wstring& text);

    std::vector<Entry> m_entries;
    int32_t m_maxHeight = 0;
};
