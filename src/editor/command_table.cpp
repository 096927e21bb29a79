/*
 * Fills the editor's menus and toolbar from two constant tables, whose order is the order on
 * screen. Commands, menus and toolbar items share plain numeric ids: a button or entry that opens
 * a menu carries that menu's id, which is handed back to the filling code. The Insert menu is the
 * exception, as it is composed from the component manager's lists when asked for. Texts are
 * translated while filling, so the tables hold the untranslated ones.
 */
#include "editor/command_table.h"

#include <algorithm>

#include "core/containers/string_array.h"
#include "nq/menu.h"
#include "runtime/app/tools.h"
#include "vis2d/component_manager.h"

namespace {

// Decides how an entry's id is read: as a command, not at all, or as the menu to nest.
enum class EntryKind { Command, Separator, SubMenu };

// A sub-menu's id is that of the menu that it holds.
struct MenuEntry {
    int32_t menu;
    EntryKind kind;
    int32_t id;
    const wchar_t* text;
};

constexpr MenuEntry kMenuEntries[] = {
    {kMenuFile, EntryKind::Command, kCommandNew, L"New"},
    {kMenuFile, EntryKind::Command, kCommandOpen, L"Open..."},
    {kMenuFile, EntryKind::Separator, kCommandNone, L""},
    {kMenuFile, EntryKind::Command, kCommandSave, L"Save"},
    {kMenuFile, EntryKind::Command, kCommandSaveAs, L"Save As..."},
    {kMenuFile, EntryKind::Separator, kCommandNone, L""},
    {kMenuFile, EntryKind::Command, kCommandExit, L"Exit"},
    {kMenuEdit, EntryKind::SubMenu, kMenuInsert, L"Insert"},
    {kMenuEdit, EntryKind::Command, kCommandRemove, L"Remove"},
    {kMenuEdit, EntryKind::Separator, kCommandNone, L""},
    {kMenuEdit, EntryKind::Command, kCommandMoveUp, L"Move Up"},
    {kMenuEdit, EntryKind::Command, kCommandMoveDown, L"Move Down"},
    {kMenuTools, EntryKind::Command, kCommandOptions, L"Options..."},
};

// The categories of the Insert menu, in its order, each after a separator but the first.
constexpr ComponentCategory kInsertCategories[] = {ComponentCategory::Effect, ComponentCategory::Renderer};

// For the kinds Menu and DropDown the id is an EditorMenu value, for Command an EditorCommand
// value. The two ranges do not overlap, as menus are 0 to 3 and commands start at 10000.
struct ToolbarEntry {
    NQBarItemKind kind;
    const wchar_t* caption;
    int32_t id;
    int32_t image;  // In the strip "VisualizationKelmorToolbar".
    // Is not passed on with the item; ShowsCaptionBesideIcon answers it by id.
    bool captionBesideIcon;
};

constexpr ToolbarEntry kToolbarEntries[] = {
    {NQBarItemKind::Menu, L"File", kMenuFile, NQBarItem::kNoImage, true},
    {NQBarItemKind::Menu, L"Edit", kMenuEdit, NQBarItem::kNoImage, true},
    {NQBarItemKind::Menu, L"Tools", kMenuTools, NQBarItem::kNoImage, true},
    {NQBarItemKind::Separator, L"", NQBarItem::kNoId, NQBarItem::kNoImage, false},
    {NQBarItemKind::Command, L"New", kCommandNew, 0, true},
    {NQBarItemKind::Command, L"Open", kCommandOpen, 1, false},
    {NQBarItemKind::Command, L"Save", kCommandSave, 2, false},
    {NQBarItemKind::Separator, L"", NQBarItem::kNoId, NQBarItem::kNoImage, false},
    {NQBarItemKind::DropDown, L"Insert", kMenuInsert, 3, true},
    {NQBarItemKind::Command, L"Remove", kCommandRemove, 4, false},
    {NQBarItemKind::Separator, L"", NQBarItem::kNoId, NQBarItem::kNoImage, false},
    {NQBarItemKind::Command, L"Move Up", kCommandMoveUp, 5, true},
    {NQBarItemKind::Command, L"Move Down", kCommandMoveDown, 6, false},
    {NQBarItemKind::Separator, L"", NQBarItem::kNoId, NQBarItem::kNoImage, false},
    {NQBarItemKind::Command, L"Options", kCommandOptions, 7, true},
};

// Names and indexes run in parallel. The index becomes part of the command id, so that
// InsertedKindOf can get it back: index 3 gives 20103, and 20103 - 20100 is 3. IsInsertCommand
// accepts ids up to 21999, so an index must not exceed 1899.
void FillInsertMenu(INQMenu& menu, const CComponentManager& components) {
    for (const ComponentCategory category : kInsertCategories) {
        NQStringArray names;
        NQNumberArray<int> indexes;
        components.GetComponentList(category, names, indexes);
        for (int32_t i = 0; i < names.GetCount(); ++i)
            menu.AddItem(kInsertComponentBase + indexes[i], TranslateText(names[i]));
        // The last category gets one too, which sets the Layer entry apart from the components.
        menu.AddSeparator();
    }
    // This id gives the kind 20000 - 20100 = -100, outside the range of component indexes.
    menu.AddItem(kCommandFirstInsert, TranslateText(L"Layer"));
}

}  // namespace

// Only appends, so the caller must supply an empty menu if it wants nothing else in it. An id
// without entries adds nothing.
void FillEditorMenu(int32_t menuId, INQMenu& menu, const CComponentManager& components) {
    // Must come before the table, which has no rows for this menu.
    if (menuId == kMenuInsert) {
        FillInsertMenu(menu, components);
        return;
    }
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.menu != menuId)
            continue;
        switch (entry.kind) {
        case EntryKind::Command:
            menu.AddItem(entry.id, TranslateText(entry.text));
            break;
        case EntryKind::Separator:
            menu.AddSeparator();
            break;
        case EntryKind::SubMenu:
            // Recurses for the nested menu. With Insert as the only sub-menu, and no sub-menus
            // inside that, it ends after one level.
            FillEditorMenu(entry.id, *menu.AddSubMenu(TranslateText(entry.text)), components);
            break;
        }
    }
}

void FillEditorToolbarItems(NQBarItemArray& items) {
    // Lets the function be called again on the same array without doubling the items.
    items.RemoveAll();
    for (const ToolbarEntry& entry : kToolbarEntries) {
        NQBarItem item;
        item.kind = entry.kind;
        // A separator's empty caption is not sent through the translation.
        item.caption = *entry.caption ? TranslateText(entry.caption) : NQString();
        item.id = entry.id;
        item.image = entry.image;
        items.Add(std::move(item));
    }
}

// The image test passes over separators and the text-only menus: File has the flag set, yet the
// answer for its id is false. Insert has an image, so its flag counts. Unknown ids give false.
bool ShowsCaptionBesideIcon(int32_t id) {
    const auto* entry = std::ranges::find_if(kToolbarEntries, [id](const ToolbarEntry& candidate) {
        return candidate.id == id && candidate.image != NQBarItem::kNoImage;
    });
    return entry != std::end(kToolbarEntries) && entry->captionBesideIcon;
}
