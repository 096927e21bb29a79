#pragma once

#include <cstddef>
#include <cstdint>

#include "nq/win32.h"

// The player implements INQMenu too, so its slots and the layout of NQMenuInfo are fixed.

class INQMenuChildWindow;

enum NQMenuFlags : uint32_t {
    kMenuDisabled = 0x1,
    kMenuChecked = 0x8,
    kMenuSeparator = 0x800,
    kMenuScrollArrow = 0x10000,
    kMenuChoosableSubMenu = 0x20000,
    kMenuChildWindow = 0x80000,
    kMenuStaysOpen = 0x100000,
    kMenuChildNotOwned = 0x200000,
    kMenuLabel = 0x400000,
    kMenuMultiLine = 0x800000,
};

constexpr uint32_t kNoMenuId = 0xFFFFFFFF;
constexpr int32_t kMenuEnd = 0x7FFFFFFF;

[[nodiscard]] constexpr uint32_t MenuCheckedIf(bool checked) {
    return checked ? uint32_t{kMenuChecked} : 0;
}

// One level of a menu. Operations that add an entry answer its index; a null text is empty.
class INQMenu {
public:
    virtual int32_t AddItem(uint32_t id, const wchar_t* text, uint32_t flags = 0, int64_t userValue = 0,
                            const wchar_t* secondText = nullptr) = 0;
    // The path's parts, joined by backslashes, name sub-menus and last the entry.
    virtual void AddItemByPath(uint32_t id, const wchar_t* path, uint32_t flags = 0, int64_t userValue = 0,
                               const wchar_t* secondText = nullptr, bool choosable = false) = 0;
    // Never makes two in a row.
    virtual void AddSeparator() = 0;
    virtual int32_t AddLabel(const wchar_t* text) = 0;
    virtual INQMenu* AddSubMenu(const wchar_t* text, uint32_t id = kNoMenuId, bool choosable = false,
                                int64_t userValue = 0, const wchar_t* secondText = nullptr) = 0;
    virtual void Sort(bool recursive) = 0;
    // The value is the level's greatest height in pixels; 0 or less is no limit.
    virtual int32_t GetValue() = 0;
    virtual void SetValue(int32_t maxHeight) = 0;
    virtual bool HitTest(POINT screenPoint) = 0;
    virtual void AddChildWindow(INQMenuChildWindow* child, bool owned) = 0;
    virtual int32_t InsertItem(int32_t position, uint32_t id, const wchar_t* text, uint32_t flags = 0,
                               int64_t userValue = 0, const wchar_t* secondText = nullptr,
                               const wchar_t* tooltip = nullptr) = 0;
    // Keeps the level open while the focus is inside its owner.
    virtual void SetOption() = 0;

protected:
    ~INQMenu() = default;
};

// The entry that the user chose.
struct NQMenuInfo {
    static constexpr int32_t kNothingChosen = -1;
    static constexpr size_t kTextCapacity = 1024;

    virtual void Reset() {
        id = kNothingChosen;
        text[0] = 0;
        level = nullptr;
    }
    virtual void CopyFrom(const NQMenuInfo& other) {
        id = other.id;
        SetText(other.text);
        level = other.level;
    }
    // Cuts a text that does not fit.
    void SetText(const wchar_t* newText) { ::lstrcpynW(text, newText, kTextCapacity); }

    int32_t id = kNothingChosen;  // At byte 8, after the table pointer.
    wchar_t text[kTextCapacity] = {};
    INQMenu* level = nullptr;
};

// The player reads the record by these offsets. It has a table pointer, which the compiler warns offsetof about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(NQMenuInfo, id) == 8);
static_assert(offsetof(NQMenuInfo, text) == 12);
static_assert(offsetof(NQMenuInfo, level) == 2064);
#pragma GCC diagnostic pop
static_assert(sizeof(NQMenuInfo) == 2072);
