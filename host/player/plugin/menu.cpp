/*
 * Keeps a menu as a tree of entries that can be built, sorted and searched without any window, and
 * turned into a system menu at the end. Each entry owns its submenu, and every way of adding goes
 * through InsertItem. AppendTo copies the tree into an HMENU and lists the entries that can be
 * picked, so that a command number leads back to its entry.
 */
#include "player/plugin/menu.h"

#include <algorithm>

#include "common/text.h"

namespace {

// The system would take an "&" for the mark of a mnemonic, but these texts include the names of files.
std::wstring SystemMenuText(const PlayerMenu::Entry& entry) {
    std::wstring text;
    // The tab makes the system align the second text in a column of its own. "Rock & Roll" becomes
    // "Rock && Roll", which shows a single "&".
    for (const wchar_t character : entry.secondText.empty() ? entry.text : entry.text + L'\t' + entry.secondText)
        text.append(character == L'&' ? 2 : 1, character);
    return text;
}

}  // namespace

NQMenuInfo PlayerMenu::Entry::ToCommand() const {
    NQMenuInfo command;
    command.id = static_cast<int32_t>(id);
    command.SetText(text.c_str());
    return command;
}

int32_t PlayerMenu::InsertItem(int32_t position, uint32_t id, const wchar_t* text, uint32_t flags, int64_t,
                               const wchar_t* secondText, const wchar_t*) {
    // A position out of range goes to the nearest end, and the caller learns the one used. The
    // user value and the last text are not kept.
    position = std::clamp(position, 0, static_cast<int32_t>(m_entries.size()));
    m_entries.insert(m_entries.begin() + position,
                     {id, std::wstring(TextOf(text)), std::wstring(TextOf(secondText)), flags, nullptr});
    return position;
}

int32_t PlayerMenu::AddItem(uint32_t id, const wchar_t* text, uint32_t flags, int64_t userValue,
                            const wchar_t* secondText) {
    return InsertItem(kMenuEnd, id, text, flags, userValue, secondText);
}

void PlayerMenu::AddItemByPath(uint32_t id, const wchar_t* path, uint32_t flags, int64_t userValue,
                               const wchar_t* secondText, bool) {
    // "A\B\C" puts item C into submenu B of submenu A, creating those that do not exist yet.
    const std::vector<std::wstring> parts = Split(TextOf(path), L'\\');
    if (parts.empty())
        return;
    PlayerMenu* level = this;
    // Written as i + 1 so that the last part, the item itself, is left out.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        level = level->SubMenuNamed(parts[i]);
    level->AddItem(id, parts.back().c_str(), flags, userValue, secondText);
}

void PlayerMenu::AddSeparator() {
    // Leaves out a separator at the top or right after another one, so callers may ask for one
    // before each group without checking.
    if (!m_entries.empty() && !(m_entries.back().flags & kMenuSeparator))
        AddItem(kNoMenuId, nullptr, kMenuSeparator);
}

PlayerMenu* PlayerMenu::AddSubMenu(const wchar_t* text, uint32_t id, bool, int64_t userValue,
                                   const wchar_t* secondText) {
    AddItem(id, text, 0, userValue, secondText);
    // Relies on AddItem having put the entry last. The submenu lives on the heap, so the returned
    // pointer stays good when the entries move as the list grows or is sorted.
    m_entries.back().subMenu = std::make_unique<PlayerMenu>();
    return m_entries.back().subMenu.get();
}

PlayerMenu* PlayerMenu::SubMenuNamed(const std::wstring& text) {
    const auto found = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return entry.subMenu && EqualIgnoringCase(entry.text, text); });
    return found != m_entries.end() ? found->subMenu.get() : AddSubMenu(text.c_str());
}

void PlayerMenu::Sort(bool recursive) {
    // Stable, so entries whose texts differ only in case keep their order.
    std::ranges::stable_sort(m_entries, LessIgnoringCase(), &Entry::text);
    for (const Entry& entry : m_entries) {
        if (recursive && entry.subMenu)
            entry.subMenu->Sort(recursive);
    }
}

// Searches depth first, an entry before its own submenu, and returns the first match. The pointer
// leads into the list, so adding or sorting entries makes it stale.
const PlayerMenu::Entry* PlayerMenu::Find(uint32_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
        if (const Entry* inner = entry.subMenu ? entry.subMenu->Find(id) : nullptr)
            return inner;
    }
    return nullptr;
}

void PlayerMenu::AppendTo(HMENU menu, std::vector<const Entry*>& choices) const {
    for (const Entry& entry : m_entries) {
        // A label is greyed like a disabled entry, so it cannot be picked.
        const UINT state = (entry.flags & (kMenuDisabled | kMenuLabel) ? MF_GRAYED : 0) |
                           (entry.flags & kMenuChecked ? MF_CHECKED : 0);
        if (entry.flags & kMenuSeparator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (entry.subMenu) {
            const HMENU popup = ::CreatePopupMenu();  // Its parent owns it from the next line on.
            ::AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(popup), SystemMenuText(entry).c_str());
            entry.subMenu->AppendTo(popup, choices);
        } else {
            // Added before its size is taken, so numbers start at 1 and 0 stays free for "nothing
            // picked": command n is choices[n - 1]. All levels share the one list, which keeps
            // numbers unique across submenus. The menu must not change while the list is in use.
            choices.push_back(&entry);
            ::AppendMenuW(menu, state, choices.size(), SystemMenuText(entry).c_str());
        }
    }
}
