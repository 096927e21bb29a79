// The words in which report controls are spoken to.
#pragma once

#include <cstdint>

#include "core/containers/array.h"
#include "nq/module_boundary.h"

class NQReportCtrlItem;

using NQItemArray = NQPointerArray<NQReportCtrlItem>;

// The one item, or none for null.
[[nodiscard]] inline NQItemArray NQItemsOf(NQReportCtrlItem* item) {
    NQItemArray items;
    if (item)
        items.Add(item);
    return items;
}

// An item that has not been inserted yet.
using NQOwnedItem = NQOwned<NQReportCtrlItem>;

constexpr int32_t kNoOrdinal = -1;
constexpr int32_t kNoColumn = -1;
constexpr int32_t kNoIcon = -1;
constexpr int32_t kKeepScroll = -1;  // As a scroll position: leave that axis alone.

// What NQReportCtrlData::OnChange announces.
enum NQReportChange : uint32_t {
    kChangeScrollX = 0x1,
    kChangeScrollY = 0x2,
    kChangeInserted = 0x4,
    kChangeRemoved = 0x8,
    kChangeItemSize = 0x10,
    kChangeExpansion = 0x20,
    kChangeSelection = 0x40,  // Or the drop target.
    kChangeCheck = 0x80,
    kChangeEdited = 0x100,
    kChangeColumns = 0x400,
    kChangeWindowSize = 0x800,
    kChangeRepaint = 0x1000,  // Comes before the others.

    kChangeScroll = kChangeScrollX | kChangeScrollY,
    kChangeGeometry =
        kChangeInserted | kChangeRemoved | kChangeItemSize | kChangeExpansion | kChangeColumns | kChangeWindowSize,
    kChangeEverything = 0xFFFFFFFF,
};

enum NQItemFlags : uint32_t {
    kItemExpanded = 0x1,
    kItemSelected = 0x2,
    kItemFillsOnDemand = 0x4,  // Can be expanded before it has children; OnBeforeExpand supplies them.
    kItemCheckMask = 0x18,     // An NQCheckState, shifted by kItemCheckShift.
    kItemNoIcon = 0x20,
    kItemCentered = 0x40,
    kItemReselectable = 0x80,  // Selecting it again counts as a change.
    kItemExcluded = 0x100,     // Drawn, but neither numbered nor selectable: a heading.
    kItemDisabled = 0x200,     // In its look only.
    kItemSuppressed = 0x400,   // Takes no room, nor do its children.
};

constexpr int kItemCheckShift = 3;  // The lowest bit of kItemCheckMask.

// Why a selection changes, as CanSelectItem hears it.
enum NQSelectFlags : uint32_t { kSelectByMiddleClick = 1, kSelectAgain = 2 };

// Which items a walk in tree order meets.
enum class NQItemWalk {
    All,
    Displayed,  // Not those inside collapsed items.
    Visible,    // Of those, only the ones for which IsItemVisible holds.
};

enum class NQSelectMode : bool { Replace, Add };
enum class NQSelectState : int32_t { Toggle = -1, Deselect = 0, Select = 1 };
enum class NQExpandMode : int32_t { Toggle = -1, Collapse = 0, Expand = 1 };
enum class NQReveal : bool { No, Yes };  // Whether to scroll the item into view.
enum class NQScrollMotion : bool { Jump, Smooth };

// Where in the view something is scrolled to.
enum class NQScrollPlacement : int32_t {
    Nearest = 0,  // As little as needed. What is taller than the view and out of sight is centred.
    Center = 1,
    Start = 2,
    KeepStart = 3,  // As little as needed. Of what is wider than the view, the left edge shows.
    CenterVertically = 4,
};

// How the texts of cells are kept. The last two keep column 0 only.
enum class NQCellStorage : int32_t { Map = 0, Single = 1, Pool = 2 };

// Where among its siblings a new item goes.
struct NQItemPosition {
    enum Kind { kLast, kFirst, kSorted, kAfter };

    constexpr NQItemPosition(Kind where = kLast) : kind(where) {}
    // Last, when that is not one of the siblings.
    [[nodiscard]] static constexpr NQItemPosition After(const NQReportCtrlItem* item) {
        NQItemPosition position(kAfter);
        position.sibling = item;
        return position;
    }

    Kind kind;
    const NQReportCtrlItem* sibling = nullptr;
};
