#pragma once

#include "core/containers/array.h"
#include "core/text/nq_string.h"
#include "nq/geometry.h"

class NQBar;

// Stored in the settings, like the flags.
enum class NQBarItemKind : uint32_t {
    Menu = 0,
    Separator = 1,
    Command = 2,
    DropDown = 3,  // Looks like a command with an arrow, and opens a menu.
    Overflow = 4,  // Only the layout makes this one.
    Text = 5,
    Clock = 6,
};

enum NQBarItemFlags : uint32_t {
    kBarItemNotInOverflow = 0x1,
    kBarItemCompact = 0x2,
    kBarItemLink = 0x4,
};

enum NQBarCommandState : uint32_t {
    kBarCommandNormal = 0x1,
    kBarCommandDisabled = 0x2,
    kBarCommandChecked = 0x4,
};

struct NQBarItem {
    static constexpr bool kRelocatable = true;
    static constexpr int32_t kNoId = -1;
    static constexpr int32_t kNoImage = -1;

    // Everything but the rectangle and the state, as a token chain.
    [[nodiscard]] NQString ToText() const;
    // Refuses, and leaves the item alone, when the text is of an unknown format.
    bool FromText(NQString text);

    [[nodiscard]] bool OpensMenu() const {
        return kind == NQBarItemKind::Menu || kind == NQBarItemKind::DropDown || kind == NQBarItemKind::Overflow;
    }
    [[nodiscard]] bool IsButton() const { return kind == NQBarItemKind::Command || kind == NQBarItemKind::DropDown; }
    [[nodiscard]] bool IsDisabled() const { return state & kBarCommandDisabled; }
    [[nodiscard]] bool IsChecked() const { return state & kBarCommandChecked; }

    NQBarItemKind kind = NQBarItemKind::Separator;
    NQString caption{};
    int32_t id = kNoId;    // Of the command or the menu.
    NQString extraText{};  // The owner's.
    int32_t image = kNoImage;
    uint32_t flags = 0;
    NQRect rect{};  // Empty while the item does not show.
    NQString tooltip{};
    uint32_t state = 0;
};

// A toolbar's items, and their place in the settings store.
class NQBarItemArray : public NQArray<NQBarItem> {
public:
    explicit NQBarItemArray(NQBar& bar) : m_bar(bar) {}

    // Items that were stored by another version of the toolbar are replaced with its defaults.
    void Load(int32_t settingsId);
    void Save(int32_t settingsId);
    virtual void ResetToDefaults(int32_t settingsId);
    // Drops the items that the toolbar does not allow, and brings the texts of the others up to date.
    void Validate();

    // Of the first item for which `matches` holds; -1 when there is none.
    template <class Predicate>
    [[nodiscard]] int32_t FindIndex(Predicate matches) const {
        const NQBarItem* found = std::find_if(begin(), end(), matches);
        return found == end() ? -1 : static_cast<int32_t>(found - begin());
    }

private:
    NQBar& m_bar;
};

// The key under which a toolbar of that name keeps its items and modes.
[[nodiscard]] NQString NQGetBarSettingsPath(const NQString& name);
