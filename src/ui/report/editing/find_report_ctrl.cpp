#include "ui/report/editing/find_report_ctrl.h"

#include "core/convert/format.h"
#include "runtime/app/tools.h"
#include "ui/report/editing/find_toolbar.h"

namespace {

// The last item in tree order, collapsed branches included.
[[nodiscard]] NQReportCtrlItem* GetDeepestLast(NQReportCtrlItem* item) {
    while (item && item->HasChildren())
        item = item->GetLastChild();
    return item;
}

[[nodiscard]] NQString DescribeMatches(int32_t count) {
    return NQFormat(TranslateText(L"Found %s"), NQFormatMatchCount(count));
}

}  // namespace

void NQInPlaceFindReportCtrl::ShowFindBar(bool show) {
    m_findBarShown = show;
    OnChange(kChangeRepaint);
    OnChange(kChangeWindowSize);
}

NQInPlaceFindToolbarWnd* NQInPlaceFindReportCtrl::GetFindBar() const {
    return m_findBar.IsValid() ? m_findBar.Get() : nullptr;
}

NQStringArray NQInPlaceFindReportCtrl::SplitSearchText(const NQString& text) const {
    NQStringArray words;
    int32_t start = 0;
    for (int32_t blank = text.Find(L' '); blank >= 0; blank = text.Find(L' ', start)) {
        words.Add(text.Mid(start, blank - start));
        start = blank + 1;
    }
    words.Add(text.Mid(start));
    return words;
}

bool NQInPlaceFindReportCtrl::ItemMatchesFindText(const NQReportCtrlItem& item, const NQString& text) {
    return MatchesTypedText(text, item);
}

void NQInPlaceFindReportCtrl::LayoutDecorations(CLayoutHelper& helper) {
    if (!m_findBarShown) {
        if (m_findBar)
            RemoveControl(m_findBar);
        return;
    }
    if (!m_findBar) {
        auto bar = std::make_unique<NQInPlaceFindToolbarWnd>(*this);
        if (!bar->Create(this))
            return;
        m_findBar = AdoptControl(std::move(bar));
    }
    PlaceBottom(m_findBar, helper, 0);
}

// Over all items, collapsed or not. Running off an end starts over once at the other.
NQReportCtrlItem* NQInPlaceFindReportCtrl::FindStep(const NQReportCtrlItem* item, NQFindMode mode,
                                                    bool& wrapped) const {
    NQReportCtrlItem* next = nullptr;
    if (mode == NQFindMode::Previous) {
        if (!item)
            next = GetRoot()->GetLastChild();
        else if (item->GetPrevious())
            next = GetDeepestLast(item->GetPrevious());
        else if (!item->GetParent()->IsRoot())
            next = item->GetParent();
    } else {
        next = GetNextItem(item, NQItemWalk::All);
    }
    if (next || wrapped || mode == NQFindMode::All)
        return next;
    wrapped = true;
    return mode == NQFindMode::Previous ? GetDeepestLast(GetRoot()->GetLastChild()) : GetRoot()->GetChild(0);
}

NQReportCtrlItem* NQInPlaceFindReportCtrl::GetFindStart(NQFindMode mode, bool& wrapped) const {
    NQReportCtrlItem* start = mode == NQFindMode::All ? nullptr : GetFirstSelectedItem(NQItemWalk::Displayed);
    if (start && (mode == NQFindMode::Next || mode == NQFindMode::Previous))
        start = FindStep(start, mode, wrapped);
    if (start)
        return start;
    return mode == NQFindMode::Previous ? GetDeepestLast(GetRoot()->GetLastChild()) : GetRoot()->GetChild(0);
}

NQItemArray NQInPlaceFindReportCtrl::CollectMatches(NQFindMode mode, bool& wrapped) {
    NQItemArray matches;
    NQReportCtrlItem* const start = GetFindStart(mode, wrapped);
    for (NQReportCtrlItem* item = start; item;) {
        if (ItemMatchesFindText(*item, m_findText)) {
            matches.Add(item);
            if (mode != NQFindMode::All)
                break;
        }
        item = FindStep(item, mode, wrapped);
        if (item == start)
            break;
    }
    return matches;
}

void NQInPlaceFindReportCtrl::FindItem(NQFindMode mode) {
    if (m_findText.IsEmpty()) {
        ClearSelection();
        m_searchWords.RemoveAll();
        SetFindStatus({});
        Redraw();
        return;
    }
    bool wrapped = false;
    m_searchWords = SplitSearchText(m_findText);
    const NQItemArray matches = CollectMatches(mode, wrapped);
    OnFindFinished();
    SetSelection(matches, NQSelectMode::Replace, NQSelectState::Select, NQReveal::No);
    if (!matches.IsEmpty())
        RevealMatch(matches[0]);

    if (matches.IsEmpty())
        SetFindStatus(TranslateText(L"No matches found"));
    else if (wrapped && mode == NQFindMode::Previous)
        SetFindStatus(TranslateText(L"Reached top of list, continued from bottom"));
    else if (wrapped)
        SetFindStatus(TranslateText(L"Reached end of list, continued from top"));
    else
        SetFindStatus(matches.GetCount() > 1 ? DescribeMatches(matches.GetCount()) : NQString());
    Redraw();
}

// A match that is out of sight brings its parent to the top first, so that its neighbours show too.
void NQInPlaceFindReportCtrl::RevealMatch(NQReportCtrlItem* item) {
    RecalcLayout();
    if (!IsRectInView(item->GetRect()) && !item->GetParent()->IsRoot())
        EnsureVisible(item->GetParent(), NQChildren::Without, NQScrollPlacement::Start, NQScrollMotion::Smooth);
    EnsureVisible(item, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
}

void NQInPlaceFindReportCtrl::SetFindStatus(const NQString& text) {
    if (NQInPlaceFindToolbarWnd* bar = GetFindBar())
        bar->SetStatus(text);
}
