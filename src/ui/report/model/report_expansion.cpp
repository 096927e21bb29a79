// Expanding and collapsing, the paths that remember what was expanded, and the searches by text.
#include "core/text/tokenizer.h"
#include "runtime/app/tools.h"
#include "ui/report/model/report_data.h"

// Opens and closes items of the tree and finds items again by their texts. Expand decides whether
// anything would change, and ApplyExpansion does the work, calling hooks before and after it sets
// the flag. The bulk operations announce a repaint first, so that WatchingContentSize compares the
// content size once around the whole batch. Text paths can find items again after a refill, and
// ranked paths also tell apart siblings with equal texts. Path and typed searches can call
// OnBeforeExpand on a collapsed item, which lets it be filled without being expanded.
template <class Change>
bool NQReportCtrlData::WatchingContentSize(Change change) {
    const NQSize before = GetContentSize(Chrome::With);
    const bool changed = change();
    if (GetContentSize(Chrome::With) != before)
        OnContentSizeChanged();
    return changed;
}

bool NQReportCtrlData::Expand(NQReportCtrlItem* item, NQExpandMode mode, NQReveal reveal) {
    if (!item || !item->IsExpandable())
        return false;
    const bool expand = mode == NQExpandMode::Toggle ? !item->IsExpanded() : mode == NQExpandMode::Expand;
    // Toggle has become a plain direction by now, so asking for the state the item already has
    // ends here, before a hook runs.
    if (expand == item->IsExpanded())
        return false;
    // A repaint that is pending already changes the size, and only one notice of it is wanted.
    if (m_changeMask & kChangeRepaint)
        return ApplyExpansion(*item, expand, reveal);
    return WatchingContentSize([&] { return ApplyExpansion(*item, expand, reveal); });
}

bool NQReportCtrlData::ApplyExpansion(NQReportCtrlItem& item, bool expand, NQReveal reveal) {
    OnChange(m_changeMask);
    OnBeforeExpand(item, expand);
    // The veto comes after OnBeforeExpand, so a refused item may already have been filled.
    if (!CanExpand(item, expand))
        return false;
    // The siblings are closed through Expand with a collapse, which does not come back to this
    // step. If one of them held the selection, the opened item takes it over.
    if (expand && CollapseRowSiblings(item) && !item.IsSelected())
        SetSelectedItem(&item);
    item.SetFlag(kItemExpanded, expand);
    // An item that is still empty after OnBeforeExpand loses both flags. OnExpanded then hears
    // false although an expansion was asked for, and the result is still true.
    if (item.IsExpanded() && !item.HasChildren())
        item.SetFlag(kItemExpanded | kItemFillsOnDemand, false);

    OnChange(kChangeExpansion);
    OnExpanded(item, item.IsExpanded());
    if (expand && reveal == NQReveal::Yes)
        EnsureVisible(&item, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
    return true;
}

// Walks outwards from the item in both directions and stops at the first sibling of another row. A
// negative row means there is nothing to collapse.
bool NQReportCtrlData::CollapseRowSiblings(const NQReportCtrlItem& item) {
    if (item.GetRow() < 0)
        return false;
    bool heldSelection = false;
    const auto collapse = [&](NQReportCtrlItem* sibling) {
        heldSelection |= sibling->IsSelected() || HasSelectedDescendant(*sibling, NQNesting::Deepest);
        Expand(sibling, NQExpandMode::Collapse);
    };
    for (NQReportCtrlItem* sibling = item.GetPrevious(); sibling && sibling->SharesRowWith(item);
         sibling = sibling->GetPrevious())
        collapse(sibling);
    for (NQReportCtrlItem* sibling = item.GetNext(); sibling && sibling->SharesRowWith(item);
         sibling = sibling->GetNext())
        collapse(sibling);
    return heldSelection;
}

bool NQReportCtrlData::SetAllExpanded(bool expand) {
    // With the repaint flag pending, each Expand below skips its own size comparison, so one
    // notice at most covers the batch.
    OnChange(kChangeRepaint);
    return WatchingContentSize([&] {
        bool changed = false;
        for (NQReportCtrlItem* item : Items()) {
            if (item->IsExpanded() != expand)
                changed |= Expand(item, expand ? NQExpandMode::Expand : NQExpandMode::Collapse);
        }
        return changed;
    });
}

void NQReportCtrlData::ExpandSubtree(NQReportCtrlItem* item) {
    if (!item)
        return;
    OnChange(kChangeRepaint);
    WatchingContentSize([&] {
        const auto expandInside = [this](NQReportCtrlItem& parent, auto& self) -> void {
            // The child is expanded before the recursion, and the count is read again on each
            // pass, so children added by OnBeforeExpand are visited too.
            for (int32_t i = 0; i < parent.GetChildCount(); ++i) {
                NQReportCtrlItem* child = parent.GetChild(i);
                Expand(child);
                self(*child, self);
            }
        };
        expandInside(*item, expandInside);
        return true;
    });
}

void NQReportCtrlData::GetExpandedPaths(NQStringArray& paths, bool expanded) const {
    for (const NQReportCtrlItem* item : Items()) {
        if (!item->IsExpandable() || item->IsExpanded() != expanded)
            continue;
        // If a collapsed A holds an expanded B, asking for expanded items leaves out A\B because A
        // disagrees. Asking for collapsed ones gives A but not B.
        bool ancestorsAgree = true;
        for (const NQReportCtrlItem* parent = item->GetParent(); parent && !parent->IsRoot();
             parent = parent->GetParent())
            ancestorsAgree &= parent->IsExpanded() == expanded;
        if (ancestorsAgree)
            paths.Add(GetItemPath(item));
    }
}

void NQReportCtrlData::RestoreExpanded(std::span<const NQString> paths, bool expand) {
    OnChange(kChangeRepaint);
    // The opposite state is the baseline, so items without a path end up in it unless CanExpand
    // refuses. A path that no longer leads to an item is skipped.
    SetAllExpanded(!expand);
    for (const NQString& path : paths) {
        if (NQReportCtrlItem* item = OpenPath(path))
            Expand(item, expand ? NQExpandMode::Expand : NQExpandMode::Collapse);
    }
}

// For A\B\C, it finds A under the root, lets a collapsed A be filled, then looks for B inside it,
// and so on. C itself is not filled here. Among siblings with equal texts the first one is taken.
NQReportCtrlItem* NQReportCtrlData::OpenPath(const NQString& path) {
    NQStringArray parts;
    NQStringTokenizer(path.GetString(), L"\\").SplitInto(&parts);
    NQReportCtrlItem* item = m_root.get();
    for (const NQString& part : parts) {
        if (!item->IsRoot() && !item->IsExpanded())
            OnBeforeExpand(*item, true);
        item = FindChildByText(part, item);
        if (!item)
            return nullptr;
    }
    return item->IsRoot() ? nullptr : item;
}

NQReportCtrlItem* NQReportCtrlData::FindChildByText(const NQString& text, const NQReportCtrlItem* parent,
                                                    NQCase letterCase) const {
    if (!parent)
        parent = m_root.get();
    for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
        NQReportCtrlItem* child = parent->GetChild(i);
        if (child->GetCellText(0).Equals(text.GetString(), letterCase))
            return child;
    }
    return nullptr;
}

NQString NQReportCtrlData::GetItemPath(const NQReportCtrlItem* item) const {
    NQStringArray texts;
    // The texts are gathered from the item upwards, so the join has to reverse them to put the
    // top-level item first. Null and the root contribute no text.
    for (; item && !item->IsRoot(); item = item->GetParent())
        texts.Add(item->GetCellText(0));
    return texts.Join(L"\\", true);
}

NQReportCtrlData::ItemPath NQReportCtrlData::GetRankedPath(const NQReportCtrlItem& item) {
    ItemPath path;
    for (const NQReportCtrlItem* step = &item; step && !step->IsRoot(); step = step->GetParent()) {
        const NQString text = step->GetCellText(0);
        int32_t rank = 0;
        // The rank counts earlier siblings with the same text: among A, B, A the last one gets
        // rank 1.
        for (const NQReportCtrlItem* before = step->GetPrevious(); before; before = before->GetPrevious())
            rank += before->GetCellText(0) == text ? 1 : 0;
        path.insert(path.begin(), PathStep{text, rank});
    }
    return path;
}

NQReportCtrlItem* NQReportCtrlData::ResolvePath(const ItemPath& path) const {
    NQReportCtrlItem* item = m_root.get();
    for (const PathStep& step : path) {
        NQReportCtrlItem* found = nullptr;
        int32_t rank = step.rank;
        for (int32_t i = 0; i < item->GetChildCount() && !found; ++i) {
            NQReportCtrlItem* child = item->GetChild(i);
            // The rank is counted down on matching texts only. With rank 1 the first match lowers
            // it to 0 and the second is taken; too few matches give null.
            if (child->GetCellText(0) == step.text && rank-- == 0)
                found = child;
        }
        if (!found)
            return nullptr;
        item = found;
    }
    return item->IsRoot() ? nullptr : item;
}

bool NQReportCtrlData::MatchesTypedText(const NQString& text, const NQReportCtrlItem& item) {
    const NQString itemText = item.GetCellText(0);
    if (INQStringService* strings = NQGetStringService())
        return strings->MatchTypedText(itemText.GetString(), text.GetString());
    return itemText.StartsWith(text.GetString(), NQCase::Ignore);
}

NQReportCtrlItem* NQReportCtrlData::FindTypedItem(const NQString& text, NQReportCtrlItem* start) {
    const NQItemWalk walk = m_findInCollapsed ? NQItemWalk::All : NQItemWalk::Displayed;
    const auto step = [&](NQReportCtrlItem* item) {
        if (m_findInCollapsed && item && !item->IsExpanded() && item->IsExpandable())
            OnBeforeExpand(*item, true);
        return GetNextItem(item, walk);
    };
    NQReportCtrlItem* first = step(nullptr);
    // A single character starts after the present item, so pressing the same key again moves on.
    // Longer text starts at the item itself, which may stay the match while more is typed.
    NQReportCtrlItem* begin = !start ? first : text.GetLength() == 1 ? step(start) : start;
    const int32_t level = start ? start->GetLevel() : 0;

    NQReportCtrlItem* deeper = nullptr;
    NQReportCtrlItem* shallower = nullptr;
    // Begin is null when a single character is typed on the last item. The search then starts at
    // the top and counts as wrapped already, so it ends after one pass.
    bool wrapped = !begin;
    for (NQReportCtrlItem* item = begin ? begin : first; item;) {
        if (MatchesTypedText(text, *item)) {
            const int32_t itemLevel = item->GetLevel();
            if (itemLevel == level)
                return item;
            // A match on the start's level wins at once; others are remembered, the first of each
            // kind. From level 1, matches on levels 0 and 2 alone give the one on level 2.
            NQReportCtrlItem*& kept = itemLevel > level ? deeper : shallower;
            if (!kept)
                kept = item;
        }
        item = step(item);
        if (!item && !wrapped) {
            wrapped = true;
            item = first;
        }
        if (item == begin)
            break;
    }
    return deeper ? deeper : shallower;
}
