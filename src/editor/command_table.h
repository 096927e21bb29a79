// The script editor's commands, its menus and its toolbar's items. Nothing here needs a window.
#pragma once

#include <cstdint>

#include "ui/controls/bar/bar_item.h"

class CComponentManager;
class INQMenu;

enum EditorCommand : int32_t {
    kCommandNone = -1,
    kCommandNew = 10000,
    kCommandOpen = 10001,
    kCommandSave = 10002,
    kCommandSaveAs = 10003,
    kCommandExit = 10004,
    kCommandRemove = 10100,
    kCommandMoveUp = 10101,
    kCommandMoveDown = 10102,
    kCommandOptions = 10200,
    // An insert command is the kind that CVisualization::InsertLayer takes, plus kInsertComponentBase: so the group
    // comes 100 below the first component.
    kCommandFirstInsert = 20000,
    kInsertComponentBase = 20100,
    kCommandLastInsert = 21999,
};

enum EditorMenu : int32_t { kMenuFile = 0, kMenuEdit = 1, kMenuTools = 2, kMenuInsert = 3 };

[[nodiscard]] constexpr bool IsInsertCommand(int32_t id) {
    return id >= kCommandFirstInsert && id <= kCommandLastInsert;
}

// The kind of piece, as CVisualization::InsertLayer takes it.
[[nodiscard]] constexpr int32_t InsertedKindOf(int32_t id) {
    return id - kInsertComponentBase;
}

// Appends the entries of one menu. The Insert menu lists the script's kinds of component by category.
void FillEditorMenu(int32_t menuId, INQMenu& menu, const CComponentManager& components);

// The toolbar's items, with their captions translated.
void FillEditorToolbarItems(NQBarItemArray& items);

// Of the buttons with an icon, these also show their caption when the toolbar shows some captions.
[[nodiscard]] bool ShowsCaptionBesideIcon(int32_t id);
