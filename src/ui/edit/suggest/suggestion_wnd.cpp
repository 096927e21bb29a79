#include "ui/edit/suggest/suggestion_wnd.h"

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "runtime/app/tools.h"
#include "ui/core/paint/font.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/suggest/suggestion_category.h"
#include "ui/edit/window/edit_ctrl.h"

namespace {

constexpr uint32_t kPopupExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_NOPARENTNOTIFY;
constexpr uint32_t kPopupStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr int32_t kHeaderHeightPercent = 120;
constexpr int32_t kHeaderWeight = 600;

// A category's name over its rows, or "Searching...". It can never be chosen.
class NQSuggestionReportCtrlHeaderItem final : public NQTreeReportCtrlItem {
public:
    NQSuggestionReportCtrlHeaderItem(NQReportCtrlData& model, const NQString& text, bool italic)
        : NQTreeReportCtrlItem(model), m_italic(italic) {
        SetCellText(text);
        SetFlag(kItemExcluded);
    }

    int32_t GetHeight() const override {
        return HasFlag(kItemSuppressed) ? 0 : ::MulDiv(GetModel().GetItemHeight(), kHeaderHeightPercent, 100);
    }
    void AdjustFont(const NQReportCtrlDraw& /*control*/, NQFontDescriptor& font) const override {
        if (m_italic)
            font.italic = true;
        else
            font.weight = kHeaderWeight;
    }

private:
    bool m_italic;
};

NQReportCtrlItem* AddHeader(NQReportCtrlData& list, const NQString& text, bool italic) {
    return list.InsertItem(NQOwnedItem(new NQSuggestionReportCtrlHeaderItem(list, text, italic)));
}

}  // namespace

NQSuggestionWnd::~NQSuggestionWnd() {
    Destroy();
}

bool NQSuggestionWnd::Create() {
    // The skin's option is off while the popup's window is made.
    const NQSkinOptionGuard skinOption(false);
    return NQControlsWnd::Create(kPopupExStyle, kPopupWindowClass, L"", kPopupStyle, {}, {});
}

void NQSuggestionWnd::OnInitialize() {
    NQPopupWnd::OnInitialize();
    auto list = std::make_unique<NQSuggestionReportCtrl>(m_owner);
    list->Create(this);
    list->SetIndentLeaves(true);
    list->GetTheme().style = NQListTheme::Style::Popup;
    list->GetTheme().shading = NQListTheme::ReadShadingSetting();
    list->SetBorder(true);
    list->SetHorizontalKeyNavigation(true);
    list->SetAutoExpandSelection(true);
    m_list = AdoptControl(std::move(list));
    SetTimer(kTimerCheckClose, kCheckCloseMs);
}

void NQSuggestionWnd::OnLayout(CLayoutHelper& helper) {
    NQPopupWnd::OnLayout(helper);
    PlaceFill(m_list, helper);
}

void NQSuggestionWnd::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerCheckClose:
        m_owner.CheckClose();  // May delete this window.
        return;
    case kTimerRefill:
        // New rows are laid out anew, which would make a press on an old one end as no click: they wait for the
        // release, and the timer asks again.
        if (m_list && m_list->IsPressed())
            return;
        KillTimer(kTimerRefill);
        m_owner.FillAndPositionWindow();
        return;
    default:
        NQPopupWnd::OnTimer(id);
    }
}

// Its style keeps the popup from being activated when it is shown, and Wine does not apply the style to a click. A
// click that activated it would take the focus from the edit control, and when the popup then went, the focus would
// come back only through the screen's focus events, which can arrive after the popup has gone and leave no window of
// the process active.
LRESULT NQSuggestionWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return NQPopupWnd::WindowProc(message, wParam, lParam);
}

void NQSuggestionWnd::OnCancel() {
    auto* edit = dynamic_cast<NQEditCtrl*>(m_owner.GetOwnerWindow().Get());
    if (!edit) {
        Close();
        return;
    }
    edit->EndEditing();
    edit->FireCallback(NQEditCtrlData::kEscapePressed);
}

bool NQSuggestionWnd::FillList() {
    NQSuggestionReportCtrl* list = m_list.Get();
    if (!list)
        return false;
    list->OnChange(kChangeRepaint);
    list->DeleteAllItems();
    m_shownResults.clear();

    bool filled = false;
    bool searching = false;
    bool headers = false;
    for (const int32_t index : m_owner.GetShownCategories()) {
        const NQSuggestionCategory& category = *m_owner.GetCategory(index);
        const NQSuggestionCategory::Snapshot snapshot = category.GetSnapshot();
        m_shownResults.push_back(snapshot.results);
        searching = searching || !snapshot.ready;
        const NQSuggestionResultArray& results = *snapshot.results;
        if (results.IsEmpty() && !category.ShowsWhenEmpty())
            continue;

        bool italic = false;
        const NQString headerText = category.GetHeaderText(!snapshot.ready, results.GetCount(), italic);
        NQReportCtrlItem* parent = nullptr;
        if (!headerText.IsEmpty()) {
            parent = AddHeader(*list, headerText, italic);
            headers = true;
        }
        AddCategoryRows(category, index, results, parent);
        if (parent)
            list->Expand(parent);
        filled = true;
    }
    FinishList(searching, headers);
    return filled;
}

// A category that shows its top results lists those, and all of them under a row of their own when there are more.
void NQSuggestionWnd::AddCategoryRows(const NQSuggestionCategory& category, int32_t index,
                                      const NQSuggestionResultArray& results, NQReportCtrlItem* parent) {
    if (!category.ShowsTopResults()) {
        for (int32_t i = 0; i < results.GetCount(); ++i)
            AddResultRow(results[i], index, parent);
        return;
    }
    const NQSuggestionResultArray::TopThree top = results.GetTopThree();
    for (const int32_t result : top) {
        if (result != NQSuggestionResultArray::kNone)
            AddResultRow(results[result], index, parent);
    }
    if (results.GetCount() > std::ssize(top)) {
        const wchar_t* format = results.IsIncomplete() ? L"See first %d results" : L"See all %d results";
        NQReportCtrlItem* seeAll = m_list->AddItem(NQFormat(TranslateText(format), results.GetCount()), parent);
        for (int32_t i = 0; i < results.GetCount(); ++i)
            AddResultRow(results[i], index, seeAll);
    }
}

void NQSuggestionWnd::FinishList(bool searching, bool headers) {
    NQSuggestionReportCtrl& list = *m_list;
    if (list.GetRowCount() == 0 && searching)
        AddHeader(list, TranslateText(L"Searching..."), false);

    list.SetShowTopLevelExpandButtons(!headers);
    list.SetIndentLeaves(headers);
    list.SetScrollPosition(kKeepScroll, 0, NQScrollMotion::Jump);
    if (m_owner.PreselectsFirstRow()) {
        NQReportCtrlItem* first = list.GetFirstVisibleItem();
        list.SetSelectedItem(first ? first : list.GetRoot()->GetChild(0));
    } else {
        list.ClearSelection();
    }
}

void NQSuggestionWnd::AddResultRow(const NQSuggestionResult& result, int32_t category, NQReportCtrlItem* parent) {
    NQSuggestionReportCtrl& list = *m_list;
    NQOwnedItem row = list.CreateItem();
    row->SetCellText(result.text, 0);
    row->SetCellText(NQString(category), NQSuggestionReportCtrl::kCategoryColumn);
    row->SetIcon(kNoIcon);
    row->SetUserData(reinterpret_cast<uintptr_t>(&result));
    list.InsertItem(std::move(row), parent);
}

NQReportCtrlItem* NQSuggestionReportCtrl::GetChosenRow() const {
    for (NQReportCtrlItem* item : Items(NQItemWalk::Displayed)) {
        if (item->IsSelected())
            return item;
    }
    return nullptr;
}

NQReportCtrlItem* NQSuggestionReportCtrl::GetLastRow() const {
    NQReportCtrlItem* last = nullptr;
    for (NQReportCtrlItem* item : Items(NQItemWalk::Displayed))
        last = item;
    return last;
}

bool NQSuggestionReportCtrl::ActivateResultRow(NQReportCtrlItem* row) {
    if (!row)
        return false;
    NQSuggestionCategory* category = m_owner.GetCategory(NQTextToInt(row->GetCellText(kCategoryColumn)));
    const auto* result = reinterpret_cast<const NQSuggestionResult*>(row->GetUserData());
    if (!category || !result)
        return false;
    // The popup, and this list with it, goes while the result is applied.
    const std::unique_ptr<NQSuggestionResult> copy = result->Clone();
    category->Accept(*copy);
    return true;
}

bool NQSuggestionReportCtrl::OnItemClick(NQReportCtrlItem* item, const NQPoint& point) {
    return ActivateResultRow(item) || NQReportCtrlEx::OnItemClick(item, point);
}

void NQSuggestionReportCtrl::OnItemActivate(NQReportCtrlItem* item, const NQPoint& point, bool fromKeyboard) {
    if (!ActivateResultRow(item))
        NQReportCtrlEx::OnItemActivate(item, point, fromKeyboard);
}
