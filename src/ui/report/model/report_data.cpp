/*
 * Holds the tree of report items and carries out inserting, removing, walking, storing text and
 * comparing for sorting. Top-level items are children of an internal root, which the walks never
 * return. The model also remembers single items by address (drop target, anchor, focus, the one in
 * process), and these must be cleared when an item goes: OnItemRemoved does it for one item,
 * DeleteAllItems for the whole tree. Changes are announced through OnChange. Visibility is judged
 * by item rectangles, so the functions that move by visible items bring the layout up to date
 * first.
 */
#include "ui/report/model/report_data.h"

#include "core/containers/map.h"
#include "runtime/app/tools.h"

NQReportCtrlData::NQReportCtrlData() : m_root(new NQReportCtrlInternalRootItem(*this)) {}

NQReportCtrlData::~NQReportCtrlData() {
    // The items' destructors call back into this object, so they go first, and quietly.
    m_resetting = true;
    m_root.reset();
}

NQOwnedItem NQReportCtrlData::CreateItem() {
    return NQOwnedItem(new NQTreeReportCtrlItem(*this));
}

// Takes over the item; the tree owns it from here on. The index starts as the child count, so an
// unknown sibling, or sorting without a string service, ends in appending.
NQReportCtrlItem* NQReportCtrlData::InsertItem(NQOwnedItem owned, NQReportCtrlItem* parent, NQItemPosition position) {
    if (!owned)
        return nullptr;
    if (!parent)
        parent = m_root.get();
    OnChange(kChangeRepaint);

    NQReportCtrlItem* item = owned.release();
    const int32_t count = parent->GetChildCount();
    int32_t index = count;
    switch (position.kind) {
    case NQItemPosition::kLast:
        break;
    case NQItemPosition::kFirst:
        index = 0;
        break;
    case NQItemPosition::kSorted:
        if (INQStringService* strings = NQGetStringService()) {
            const NQString text = item->GetCellText(0);
            index = 0;
            // Equal texts go after the ones that are there.
            while (index < count && strings->Compare(parent->GetChild(index)->GetCellText(0).GetString(),
                                                     text.GetString(), NQCompareMode::Natural) <= 0)
                ++index;
        }
        break;
    case NQItemPosition::kAfter:
        for (int32_t i = 0; i < count; ++i) {
            if (parent->GetChild(i) == position.sibling)
                index = i + 1;
        }
        break;
    }
    parent->InsertChild(*item, index);

    OnChange(kChangeInserted);
    CountItem(*item, 1);
    return item;
}

NQReportCtrlItem* NQReportCtrlData::AddItem(const NQString& text, NQReportCtrlItem* parent, NQItemPosition position) {
    NQOwnedItem item = CreateItem();
    if (!item)
        return nullptr;
    // The text goes in before the insertion, because a sorted position compares the text of column
    // 0.
    SetCellText(*item, text, 0);
    return InsertItem(std::move(item), parent, position);
}

// The excluded flag is read at the moment of counting. Anything that changes it on an item already
// in the tree must correct m_excludedCount too, or removal takes off a different amount than
// insertion added.
void NQReportCtrlData::CountItem(const NQReportCtrlItem& item, int32_t step) {
    m_itemCount += step;
    if (item.IsExcluded())
        m_excludedCount += step;
}

bool NQReportCtrlData::RemoveItem(NQReportCtrlItem* item) {
    // The pointer may be out of date, so it is looked up in the tree before anything is read
    // through it.
    if (!ValidateItem(item) || item->IsRoot())
        return false;
    bool removed = false;
    // The selection moves on while the item is still in place, since its neighbours can no longer
    // be asked for afterwards. The next sibling is preferred, then the previous, then the parent.
    if (item->IsSelected() && m_selectNeighbourOnRemove) {
        // The root stands in for the parent of a top-level item: then nothing shows as selected.
        NQReportCtrlItem* neighbour = item->GetNext() ? item->GetNext() : item->GetPrevious();
        if (!neighbour)
            neighbour = item->GetParent();
        NQItemArray next;
        next.Add(neighbour);
        removed = SetSelection(next, NQSelectMode::Replace, NQSelectState::Select, NQReveal::Yes, 0);
        // Changing the selection can run other code that removes this very item. It is looked up
        // again, and if it is gone there is nothing left to do here.
        if (!ValidateItem(item))
            return removed;
    }
    if (NQReportCtrlItem* parent = item->GetParent()) {
        const NQItemArray* siblings = parent->GetChildArray();
        // Counting reads the item's flags, so it comes before the removal, which may destroy the
        // item.
        CountItem(*item, -1);
        parent->RemoveChildAt(siblings->IndexOf(item));
        OnChange(kChangeRemoved);
        removed = true;
    }
    if (removed)
        OnChange(kChangeRepaint);
    return removed;
}

bool NQReportCtrlData::RemoveAllChildren(NQReportCtrlItem* parent) {
    if (!parent)
        return false;
    OnChange(kChangeRepaint);
    if (const NQItemArray* children = parent->GetChildArray()) {
        // Counted off first, as the children cannot be read once they are removed.
        for (const NQReportCtrlItem* child : *children)
            CountItem(*child, -1);
        parent->RemoveAllChildren();
        OnChange(kChangeRemoved);
    }
    return true;
}

void NQReportCtrlData::DeleteAllItems() {
    if (!m_root->HasChildren())
        return;
    if (m_dropTarget && m_trackDropTarget) {
        m_dropTarget = nullptr;
        OnChange(kChangeRepaint);
        OnChange(kChangeSelection);
    }
    m_dropTarget = nullptr;
    OnDropTargetCleared();
    OnBeforeDeleteAll();
    // The hooks above run while the items still exist. What follows runs without them.
    DeleteTree();
    m_itemCount = m_excludedCount = 0;
    // OnItemRemoved does nothing during DeleteTree, so the remembered items have to be cleared by
    // hand.
    m_itemInProcess = m_anchor = m_focus = nullptr;
    // Items with pooled text refer to this pool, so it is emptied only after they are gone.
    m_textPool.RemoveAll();
    OnChange(kChangeRemoved);
}

void NQReportCtrlData::DeleteTree() {
    // Keeps the destructors' callbacks from working on a tree that is half taken down. The order
    // matters: first the items are destroyed, then the pool under them is reset, and last a new
    // root is made, so that m_root is never null for callers afterwards.
    m_resetting = true;
    m_root.reset();
    m_itemPool.Reset(true);
    m_root.reset(new NQReportCtrlInternalRootItem(*this));
    m_resetting = false;
}

void NQReportCtrlData::OnItemRemoved(NQReportCtrlItem& item) {
    if (m_resetting)
        return;
    if (m_dropTarget == &item) {
        // The hook runs here while m_dropTarget still names the item, whereas DeleteAllItems
        // clears it beforehand. An override must manage with both.
        OnDropTargetCleared();
        m_dropTarget = nullptr;
    }
    if (m_itemInProcess == &item)
        m_itemInProcess = nullptr;
    // Only compared later, but a new item may be given the same address.
    if (m_anchor == &item)
        m_anchor = nullptr;
    if (m_focus == &item)
        m_focus = nullptr;
    item.Unlink();
}

// Compares addresses and reads nothing through the pointer, so an item that no longer exists may
// be passed. It proves only that some live item has this address. The walk covers the tree until
// it finds a match, which makes it costly in loops; a pointer that is not found is set to null for
// the caller.
bool NQReportCtrlData::ValidateItem(NQReportCtrlItem*& item) const {
    if (!item)
        return false;
    if (item == m_root.get())
        return true;
    for (const NQReportCtrlItem* candidate : Items()) {
        if (candidate == item)
            return true;
    }
    item = nullptr;
    return false;
}

void NQReportCtrlData::RemoveStaleItems(NQItemArray& items) const {
    // The tree is walked once into a set, in place of one walk for each entry as ValidateItem
    // would need.
    NQUniqueList<const NQReportCtrlItem*> tree;
    for (const NQReportCtrlItem* item : Items())
        tree.Add(item);
    // Backwards, so that removing an entry does not shift those still to be checked.
    for (int32_t i = items.GetCount() - 1; i >= 0; --i) {
        if (!tree.Exists(items[i]))
            items.RemoveAt(i);
    }
}

// Goes parent first, then children, then the next sibling. For A with children B and C, followed
// by D, it gives A, B, C, D and then null; with A collapsed, a visible walk goes from A to D. Null
// as the start means the first item, so a caller that passes the final null back in starts over.
NQReportCtrlItem* NQReportCtrlData::GetNextItem(const NQReportCtrlItem* item, NQItemWalk walk) const {
    do {
        if (!item) {
            item = m_root->GetChild(0);
        } else if (item->HasChildren() && (walk == NQItemWalk::All || item->IsExpanded())) {
            item = item->GetChild(0);
        } else {
            // Climbs until an ancestor has a next sibling; running out of parents means the end of
            // the tree.
            while (item && !item->GetNext())
                item = item->GetParent();
            item = item ? item->GetNext() : nullptr;
        }
    } while (item && walk == NQItemWalk::Visible && !IsItemVisible(item));
    return const_cast<NQReportCtrlItem*>(item);
}

// The exact reverse of GetNextItem: from D back to C, B, A and then null. Null as the start means
// the last item of the walk.
NQReportCtrlItem* NQReportCtrlData::GetPrevItem(const NQReportCtrlItem* item, NQItemWalk walk) const {
    const auto descends = [walk](const NQReportCtrlItem* at) {
        return at->HasChildren() && (walk == NQItemWalk::All || at->IsExpanded());
    };
    do {
        const NQReportCtrlItem* before = item ? item->GetPrevious() : m_root->GetLastChild();
        if (before) {
            // The item just before a sibling is the last one deep inside the branch of the
            // previous sibling, not that sibling itself, unless it is childless or closed to this
            // walk.
            while (descends(before))
                before = before->GetLastChild();
            item = before;
        } else {
            item = item ? item->GetParent() : nullptr;
            if (item && item->IsRoot())
                item = nullptr;
        }
    } while (item && walk == NQItemWalk::Visible && !IsItemVisible(item));
    return const_cast<NQReportCtrlItem*>(item);
}

// Stops at the last visible item it can reach: from the second of three, a count of 5 ends on the
// third. With a null item, a count of 1 gives the first visible item and -1 the last.
NQReportCtrlItem* NQReportCtrlData::MoveVisible(NQReportCtrlItem* item, int32_t count) {
    RecalcLayout();
    for (; count > 0; --count) {
        NQReportCtrlItem* next = GetNextItem(item, NQItemWalk::Visible);
        if (!next)
            break;
        item = next;
    }
    for (; count < 0; ++count) {
        NQReportCtrlItem* previous = GetPrevItem(item, NQItemWalk::Visible);
        if (!previous)
            break;
        item = previous;
    }
    return item;
}

NQReportCtrlItem* NQReportCtrlData::MoveByRows(NQReportCtrlItem* item, int32_t count) {
    RecalcLayout();
    if (!item)
        return MoveVisible(item, count);
    const bool forward = count > 0;
    for (int32_t steps = std::abs(count); steps > 0; --steps) {
        NQReportCtrlItem* candidate = item;
        // One step passes over the rest of the own row and then everything outside the own column.
        // In a grid of three columns, going down from the item of ordinal 4 skips 5 (same row) and
        // 6 (column 0) and takes 7. If no further row has an item in this column, the current item
        // stays.
        do
            candidate =
                forward ? GetNextItem(candidate, NQItemWalk::Visible) : GetPrevItem(candidate, NQItemWalk::Visible);
        while (candidate && (candidate->SharesRowWith(*item) || candidate->GetColumn() != item->GetColumn()));
        if (!candidate)
            break;
        item = candidate;
    }
    return item;
}

NQReportCtrlItem* NQReportCtrlData::GetFirstVisibleItem(NQReportCtrlItem* from) {
    RecalcLayout();
    // The start itself counts. The walk goes forward only, so null can also mean that the visible
    // items lie before it.
    for (NQReportCtrlItem* item = from ? from : GetNextItem(nullptr, NQItemWalk::All); item;
         item = GetNextItem(item, NQItemWalk::All)) {
        if (IsItemVisible(item))
            return item;
    }
    return nullptr;
}

// Relies on the rectangles of the last layout; after a change, call RecalcLayout before trusting
// the answer.
bool NQReportCtrlData::IsItemVisible(const NQReportCtrlItem* item) const {
    return item && !item->HasFlag(kItemExcluded | kItemSuppressed) && !item->GetRect().IsEmpty();
}

void NQReportCtrlData::SetCellText(NQReportCtrlItem& item, const NQString& text, int32_t column) {
    using CellMap = NQReportCtrlItem::CellMap;
    auto& cells = item.m_cells;
    if (m_storage == NQCellStorage::Map) {
        auto* held = std::get_if<std::unique_ptr<CellMap>>(&cells);
        if (text.IsEmpty()) {
            // When the last text of the row goes, the map goes too, so the row is back to holding
            // no text and not an empty map.
            if (held && (*held)->Remove(column) && (*held)->GetCount() == 0)
                cells = std::monostate{};
            return;
        }
        if (!held)
            held = &cells.emplace<std::unique_ptr<CellMap>>(std::make_unique<CellMap>());
        (**held)[column] = text;
        return;
    }
    // The other kinds of storage have room for one text, that of column 0; a text for another
    // column is dropped without notice.
    if (column != 0)
        return;
    if (text.IsEmpty())
        cells = std::monostate{};
    else if (m_storage == NQCellStorage::Single)
        cells = text;
    else
        cells = NQReportCtrlItem::PooledText{m_textPool.Add(text)};
}

int NQReportCtrlData::Compare(NQReportCtrlItem* const& a, NQReportCtrlItem* const& b) {
    const NQString textA = a->GetCellText(m_sortColumn);
    const NQString textB = b->GetCellText(m_sortColumn);
    INQStringService* strings = NQGetStringService();
    // Without a string service the comparison ignores case and m_compareMode has no effect.
    int result = strings ? strings->Compare(textA.GetString(), textB.GetString(), m_compareMode)
                         : textA.CompareNoCase(textB.GetString());
    if (!m_ascending)
        result = -result;
    // Equal texts keep their present order, in both directions, because the sign is turned before
    // this tie is broken: ordinals 2 and 5 give -3 either way. The ordinals must not change while
    // a sort is running.
    return result != 0 ? result : a->GetOrdinal() - b->GetOrdinal();
}

// Just records what Compare will use; the items are not moved here.
void NQReportCtrlData::SetSortOrder(int32_t column, bool ascending) {
    m_sortColumn = column;
    m_ascending = ascending;
}

int32_t NQReportCtrlData::GetItemHeight() const {
    constexpr int32_t kRowPadding = 3;
    // The text height is taken as it is and only the padding is scaled: a text 16 high gives 19 at
    // a scale of 1.
    return GetTextHeight() + Scale(kRowPadding);
}
