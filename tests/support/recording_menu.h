#pragma once

#include <map>
#include <string>
#include <vector>

#include "nq/menu.h"

// The menu that a visualization fills. An entry reads "1400 Show FPS", with " [x]" when ticked and " [disabled]"; a
// separator is "-" and a sub-menu "Speed >".
struct RecordingMenu final : INQMenu {
    int32_t AddItem(uint32_t id, const wchar_t* text, uint32_t flags, int64_t, const wchar_t*) override {
        entries.push_back(std::to_wstring(id) + L" " + text + (flags & kMenuChecked ? L" [x]" : L"") +
                          (flags & kMenuDisabled ? L" [disabled]" : L""));
        return static_cast<int32_t>(entries.size()) - 1;
    }
    void AddSeparator() override { entries.push_back(L"-"); }
    INQMenu* AddSubMenu(const wchar_t* text, uint32_t, bool, int64_t, const wchar_t*) override {
        entries.push_back(text + std::wstring(L" >"));
        return &subMenus[text];
    }

    // No visualization uses these.
    void AddItemByPath(uint32_t, const wchar_t*, uint32_t, int64_t, const wchar_t*, bool) override {}
    int32_t AddLabel(const wchar_t*) override { return -1; }
    void Sort(bool) override {}
    int32_t GetValue() override { return 0; }
    void SetValue(int32_t) override {}
    bool HitTest(POINT) override { return false; }
    void AddChildWindow(INQMenuChildWindow*, bool) override {}
    int32_t InsertItem(int32_t, uint32_t, const wchar_t*, uint32_t, int64_t, const wchar_t*, const wchar_t*) override {
        return -1;
    }
    void SetOption() override {}

    std::vector<std::wstring> entries;
    std::map<std::wstring, RecordingMenu> subMenus;
};
