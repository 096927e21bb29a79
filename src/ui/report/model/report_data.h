#pragma once

#include <span>
#include <vector>

#include "core/containers/block_data_container.h"
#include "core/containers/quick_sort.h"
#include "core/containers/string_array.h"
#include "ui/core/paint/font.h"
#include "ui/report/model/report_item.h"

struct NQVisibleRows {
    // How far a page key moves.
    [[nodiscard]] int32_t GetPageStep() const { return lastRow > firstRow ? lastRow - firstRow : 1; }

    int32_t count = 0;  // Of items.
    int32_t firstRow = 0;
    int32_t lastRow = 0;
};

// The model of every report control: the tree of items, the selection, check states and expansion. A report control is
// one object that adds a layer with each class:
//
//     NQReportCtrlData - NQReportCtrlLayout -+- NQReportCtrlDraw - NQReportCtrl - NQTooltipReportCtrl
//                              NQControlWnd -+     - NQInPlaceFindReportCtrl - NQInPlaceEditReportCtrl
//                                                  - NQReportCtrlEx - NQColumnReportCtrl - NQListReportCtrl
//
// Every change is announced through OnChange. A null or stale item makes an operation change nothing.
class NQReportCtrlData : public INQQSortCompare<NQReportCtrlItem*> {
public:
    enum class Chrome : bool { Without, With };

    // Makes a walk usable in a range-based `for`, whose body must not remove the present item.
    class ItemRange {
    public:
        ItemRange(const NQReportCtrlData& model, NQItemWalk walk)
            : m_model(model), m_walk(walk), m_item(model.GetNextItem(nullptr, walk)) {}
        [[nodiscard]] ItemRange begin() const { return *this; }
        [[nodiscard]] std::nullptr_t end() const { return nullptr; }
        NQReportCtrlItem* operator*() const { return m_item; }
        void operator++() { m_item = m_model.GetNextItem(m_item, m_walk); }
        bool operator==(std::nullptr_t) const { return !m_item; }

    private:
        const NQReportCtrlData& m_model;
        NQItemWalk m_walk;
        NQReportCtrlItem* m_item;
    };

    NQReportCtrlData();
    NQReportCtrlData(const NQReportCtrlData&) = delete;
    NQReportCtrlData& operator=(const NQReportCtrlData&) = delete;
    virtual ~NQReportCtrlData();

    // `changes` are NQReportChange flags.
    virtual void OnChange(uint32_t changes) { m_changeMask |= changes; }

    // The tree. A null parent is the root.
    [[nodiscard]] NQReportCtrlItem* GetRoot() const { return m_root.get(); }
    [[nodiscard]] virtual NQOwnedItem CreateItem();
    NQReportCtrlItem* InsertItem(NQOwnedItem item, NQReportCtrlItem* parent = nullptr, NQItemPosition position = {});
    // Creates an item with that text and inserts it.
    NQReportCtrlItem* AddItem(const NQString& text, NQReportCtrlItem* parent = nullptr, NQItemPosition position = {});
    virtual bool RemoveItem(NQReportCtrlItem* item);
    virtual bool RemoveAllChildren(NQReportCtrlItem* parent);
    virtual void DeleteAllItems();
    // Removing an item does not subtract its descendants.
    [[nodiscard]] int32_t GetItemCount() const { return m_itemCount; }
    // Without the excluded items.
    [[nodiscard]] int32_t GetRowCount() const { return m_itemCount - m_excludedCount; }
    // Makes the pointer null unless it is an item of the tree. It is only compared, never read.
    bool ValidateItem(NQReportCtrlItem*& item) const;
    void RemoveStaleItems(NQItemArray& items) const;

    // Walking. From null, a step leads to the first item, or backwards to the last.
    [[nodiscard]] ItemRange Items(NQItemWalk walk = NQItemWalk::All) const { return {*this, walk}; }
    [[nodiscard]] NQReportCtrlItem* GetNextItem(const NQReportCtrlItem* item, NQItemWalk walk) const;
    [[nodiscard]] NQReportCtrlItem* GetPrevItem(const NQReportCtrlItem* item, NQItemWalk walk) const;
    // These two stop at the ends. The second counts only items of another row in the same grid column.
    [[nodiscard]] NQReportCtrlItem* MoveVisible(NQReportCtrlItem* item, int32_t count);
    [[nodiscard]] NQReportCtrlItem* MoveByRows(NQReportCtrlItem* item, int32_t count);
    // At or after `from`.
    [[nodiscard]] NQReportCtrlItem* GetFirstVisibleItem(NQReportCtrlItem* from = nullptr);
    [[nodiscard]] virtual bool IsItemVisible(const NQReportCtrlItem* item) const;

    // Searching, by the texts of column 0.
    [[nodiscard]] NQReportCtrlItem* FindTypedItem(const NQString& text, NQReportCtrlItem* start);
    [[nodiscard]] NQReportCtrlItem* FindChildByText(const NQString& text, const NQReportCtrlItem* parent,
                                                    NQCase letterCase = NQCase::Match) const;
    // From the top-level item down, joined by backslashes.
    [[nodiscard]] NQString GetItemPath(const NQReportCtrlItem* item) const;
    [[nodiscard]] virtual bool MatchesTypedText(const NQString& text, const NQReportCtrlItem& item);

    // Expansion. The first two answer whether anything changed.
    bool Expand(NQReportCtrlItem* item, NQExpandMode mode = NQExpandMode::Expand, NQReveal reveal = NQReveal::No);
    bool SetAllExpanded(bool expand);
    // Not the item itself.
    void ExpandSubtree(NQReportCtrlItem* item);
    // Answers whether one of them held a selected item.
    bool CollapseRowSiblings(const NQReportCtrlItem& item);
    // Appends the paths of the expandable items that are in that state, as are all their ancestors.
    void GetExpandedPaths(NQStringArray& paths, bool expanded) const;
    // Brings the items of those paths into that state, and all others into the opposite one.
    void RestoreExpanded(std::span<const NQString> paths, bool expand);

    // Selection. Each answers whether an item changed; one that is called from another's hook does nothing.
    // `flags` are NQSelectFlags.
    virtual bool SetSelection(const NQItemArray& items, NQSelectMode mode = NQSelectMode::Replace,
                              NQSelectState state = NQSelectState::Select, NQReveal reveal = NQReveal::Yes,
                              uint32_t flags = 0);
    // The item becomes anchor and focus. Null is no item.
    bool SetSelectedItem(NQReportCtrlItem* item, NQSelectMode mode = NQSelectMode::Replace,
                         NQSelectState state = NQSelectState::Select, NQReveal reveal = NQReveal::Yes,
                         uint32_t flags = 0);
    // From the anchor to the item.
    void SelectRange(NQReportCtrlItem* item, NQSelectMode mode = NQSelectMode::Replace);
    bool SelectAll(NQSelectState state = NQSelectState::Select);
    bool ClearSelection();
    [[nodiscard]] bool HasSelectedDescendant(const NQReportCtrlItem& item, NQNesting nesting) const;
    [[nodiscard]] NQReportCtrlItem* GetFirstSelectedItem(NQItemWalk walk = NQItemWalk::Displayed) const;
    // Null when a second displayed item is selected.
    [[nodiscard]] NQReportCtrlItem* GetOnlySelectedItem() const;
    // Also those inside collapsed items.
    [[nodiscard]] NQItemArray GetSelectedItems() const;
    [[nodiscard]] NQReportCtrlItem* GetAnchorItem() const { return m_anchor; }
    [[nodiscard]] NQReportCtrlItem* GetFocusItem() const { return m_focus; }
    // The item under a held button or an open menu. While there is one it is drawn in place of the selection.
    [[nodiscard]] NQReportCtrlItem* GetDropTarget() const { return m_dropTarget; }
    [[nodiscard]] bool IsShownSelected(const NQReportCtrlItem& item) const;

    // Check states.
    bool SetItemCheck(NQReportCtrlItem* item, NQCheckState state);
    virtual bool SetCheckState(NQReportCtrlItem& item, NQCheckState state);
    [[nodiscard]] virtual NQCheckState GetCheckState(const NQReportCtrlItem& item, bool& propagates) const;
    // Gives the item and all inside it the state that their children have in common, and answers the item's.
    NQCheckState ComputeCheckState(NQReportCtrlItem& item);

    // Texts. Choose the storage before the first one.
    void SetCellStorage(NQCellStorage storage) { m_storage = storage; }
    void SetCellText(NQReportCtrlItem& item, const NQString& text, int32_t column);

    // The order for whoever sorts items; the model never does. Equal texts keep their order.
    int Compare(NQReportCtrlItem* const& a, NQReportCtrlItem* const& b) override;
    void SetSortOrder(int32_t column, bool ascending);
    void SetCompareMode(NQCompareMode mode) { m_compareMode = mode; }
    [[nodiscard]] int32_t GetSortColumn() const { return m_sortColumn; }
    [[nodiscard]] bool IsSortAscending() const { return m_ascending; }

    // Options.
    [[nodiscard]] bool SingleSelection() const { return m_singleSelection; }
    void SetSingleSelection(bool on) { m_singleSelection = on; }
    // What a selection expanded collapses again when the selection leaves it.
    [[nodiscard]] bool AutoCollapse() const { return m_autoCollapse; }
    void SetAutoCollapse(bool on) { m_autoCollapse = on; }
    [[nodiscard]] bool AutoExpandSelection() const { return m_autoExpandSelection; }
    void SetAutoExpandSelection(bool on) { m_autoExpandSelection = on; }
    // Left and Right move between items instead of collapsing and expanding.
    [[nodiscard]] bool HorizontalKeyNavigation() const { return m_horizontalKeyNavigation; }
    void SetHorizontalKeyNavigation(bool on) { m_horizontalKeyNavigation = on; }
    [[nodiscard]] bool CheckBoxes() const { return m_checkBoxes; }
    virtual void SetCheckBoxes(bool on) { m_checkBoxes = on; }
    // Checking a parent checks its children, and a parent shows their combined state.
    [[nodiscard]] bool CheckPropagation() const { return m_checkPropagation; }
    void SetCheckPropagation(bool on) { m_checkPropagation = on; }
    [[nodiscard]] bool SelectNeighbourOnRemove() const { return m_selectNeighbourOnRemove; }
    void SetSelectNeighbourOnRemove(bool on) { m_selectNeighbourOnRemove = on; }
    // A press makes its item the drop target, and only the click selects it.
    [[nodiscard]] bool TrackDropTarget() const { return m_trackDropTarget; }
    void SetTrackDropTarget(bool on) { m_trackDropTarget = on; }
    [[nodiscard]] bool FindInCollapsed() const { return m_findInCollapsed; }
    void SetFindInCollapsed(bool on) { m_findInCollapsed = on; }
    [[nodiscard]] virtual bool CheckSelects() const { return m_checkSelects; }
    void SetCheckSelects(bool on) { m_checkSelects = on; }

    // What the layers above answer.
    virtual void RecalcLayout(bool /*force*/ = false) {}
    [[nodiscard]] virtual NQVisibleRows CountVisibleRows() { return {}; }
    [[nodiscard]] virtual NQSize GetContentSize(Chrome = Chrome::Without) { return {}; }
    // Expands the item's ancestors, and answers whether the view scrolls.
    virtual bool EnsureVisible(NQReportCtrlItem*, NQChildren = NQChildren::With,
                               NQScrollPlacement = NQScrollPlacement::Nearest,
                               NQScrollMotion = NQScrollMotion::Smooth) {
        return true;
    }
    // An ordinal is a place in tree order among all items but the excluded ones.
    [[nodiscard]] virtual NQReportCtrlItem* GetItemByOrdinal(int32_t) { return nullptr; }
    [[nodiscard]] virtual int32_t GetItemOrdinal(const NQReportCtrlItem*) { return kNoOrdinal; }
    // Raises `left` to where the frozen columns end, for a column that scrolls beneath them.
    virtual void GetFrozenEdge(int32_t /*column*/, int32_t& /*left*/) {}
    [[nodiscard]] virtual int32_t GetItemHeight() const;
    [[nodiscard]] virtual NQFontHandle GetFont() const { return {}; }
    [[nodiscard]] virtual int32_t GetTextHeight() const { return kDefaultTextHeight; }
    [[nodiscard]] virtual int32_t GetAverageCharWidth() const { return kDefaultCharWidth; }
    [[nodiscard]] virtual NQWnd* GetWindow() { return nullptr; }
    virtual void UpdateNow() {}
    // Ends an in-place edit, keeping what was typed.
    virtual void OnBeforeDeleteAll() {}

protected:
    static constexpr int32_t kDefaultTextHeight = 16;
    static constexpr int32_t kDefaultCharWidth = 10;

    // Also before a search or a restore looks inside a collapsed item: the place to fill it.
    virtual void OnBeforeExpand(NQReportCtrlItem&, bool /*expand*/) {}
    [[nodiscard]] virtual bool CanExpand(const NQReportCtrlItem&, bool /*expand*/) { return true; }
    [[nodiscard]] virtual bool CanAutoExpand(const NQReportCtrlItem&) { return true; }
    virtual void OnExpanded(NQReportCtrlItem&, bool /*expanded*/) {}
    virtual void OnContentSizeChanged() {}
    [[nodiscard]] virtual bool CanSelect(const NQItemArray& items, NQSelectMode mode);
    [[nodiscard]] virtual bool CanSelectItem(NQReportCtrlItem&, bool /*select*/, uint32_t /*flags*/) { return true; }
    virtual void OnSelectionChanged() {}
    virtual void OnItemChecked(NQReportCtrlItem&) {}
    // Before a paint that follows a change.
    virtual void UpdateCheckStates() {}
    // From the item's destructor.
    virtual void OnItemRemoved(NQReportCtrlItem& item);
    virtual void OnImagesChanged() {}
    virtual void OnDropTargetCleared() {}
    // Shows the menu for these items.
    virtual void OnContextMenu(const NQItemArray&, const NQPoint& /*screen*/) {}

    // Makes the item the drop target, or without TrackDropTarget selects it unless it is selected.
    void MarkItem(NQReportCtrlItem* item, NQReveal reveal, NQSelectMode mode = NQSelectMode::Replace);
    void ClearDropTarget();
    // The selected items, or the drop target alone when it is not one of them.
    [[nodiscard]] NQItemArray GetActedOnItems() const;

    // Room for an item that is never freed: it is taken back with all the others by DeleteAllItems.
    [[nodiscard]] void* AllocateItem(size_t size) { return m_itemPool.Allocate(static_cast<int64_t>(size)); }

    uint32_t m_changeMask = 0;  // Announced since the last paint.
    NQReportCtrlItem* m_anchor = nullptr;
    NQReportCtrlItem* m_focus = nullptr;

private:
    friend class NQReportCtrlItem;

    // Leads from an item to one of its children. Siblings may share a text.
    struct PathStep {
        NQString text;
        int32_t rank;  // Among the siblings with that text.
    };
    using ItemPath = std::vector<PathStep>;

    void DeleteTree();
    void CountItem(const NQReportCtrlItem& item, int32_t step);

    template <class Change>
    bool WatchingContentSize(Change change);
    bool ApplyExpansion(NQReportCtrlItem& item, bool expand, NQReveal reveal);
    [[nodiscard]] NQReportCtrlItem* OpenPath(const NQString& path);

    bool DeselectAllBut(const NQItemArray& items, NQReveal reveal);
    bool ApplySelection(const NQItemArray& items, NQSelectState state, NQReveal reveal, uint32_t flags);
    // Of the item in process.
    bool SelectItem(bool select, bool single, NQReveal reveal, uint32_t flags);
    void CollapseAutoExpanded();
    void AutoExpand();
    [[nodiscard]] static ItemPath GetRankedPath(const NQReportCtrlItem& item);
    [[nodiscard]] NQReportCtrlItem* ResolvePath(const ItemPath& path) const;

    CBlockDataContainer m_itemPool{sizeof(NQReportCtrlItem)};
    NQStringArray m_textPool;
    NQOwnedItem m_root;
    int32_t m_itemCount = 0;
    int32_t m_excludedCount = 0;
    bool m_resetting = false;
    NQCellStorage m_storage = NQCellStorage::Map;

    NQReportCtrlItem* m_dropTarget = nullptr;
    NQReportCtrlItem* m_itemInProcess = nullptr;  // Of SetSelection; null once a hook has removed it.
    bool m_selectionBusy = false;
    std::vector<ItemPath> m_autoExpanded;  // Paths, so that they outlast a refill.

    int32_t m_sortColumn = kNoColumn;
    NQCompareMode m_compareMode = NQCompareMode::Natural;
    bool m_ascending = true;

    bool m_singleSelection = false;
    bool m_autoCollapse = true;
    bool m_autoExpandSelection = true;
    bool m_horizontalKeyNavigation = false;
    bool m_checkBoxes = false;
    bool m_checkPropagation = false;
    bool m_selectNeighbourOnRemove = true;
    bool m_trackDropTarget = true;
    bool m_findInCollapsed = false;
    bool m_checkSelects = false;
};
