#include "ui/report/editing/find_toolbar.h"

#include "runtime/app/tools.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/basic/label.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/window/edit_ctrl.h"
#include "ui/report/editing/find_report_ctrl.h"

namespace {

constexpr int32_t kInset = 4;
constexpr int32_t kFieldWidth = 220;
constexpr int32_t kFieldGap = 8;  // After the field, before the buttons.
constexpr int32_t kTextPaddingTop = 4;
constexpr int32_t kTextPaddingBottom = 6;

}  // namespace

void NQInPlaceFindToolbarWnd::OnInitialize() {
    NQControlWnd::OnInitialize();
    m_close = AddButton(TranslateText(L"Close"));
    m_field = AddEditCtrl();
    AddAttachedLabel(m_field, TranslateText(L"Find:"));
    m_findNext = AddButton(TranslateText(L"Find Next (F3)"));
    m_findPrevious = AddButton(TranslateText(L"Find Previous"));
    m_findAll = AddButton(TranslateText(L"Find All"));
    m_status = AddStatic({});

    m_close->AddCallback(this, NQButton::kClicked, &NQInPlaceFindToolbarWnd::OnCloseClicked);
    m_findNext->AddCallback(this, NQButton::kClicked, &NQInPlaceFindToolbarWnd::OnFindNextClicked);
    m_findPrevious->AddCallback(this, NQButton::kClicked, &NQInPlaceFindToolbarWnd::OnFindPreviousClicked);
    m_findAll->AddCallback(this, NQButton::kClicked, &NQInPlaceFindToolbarWnd::OnFindAllClicked);
    m_field->AddCallback(this, NQEditCtrl::kTextChanged, &NQInPlaceFindToolbarWnd::OnFindTextChanged);
}

void NQInPlaceFindToolbarWnd::SetStatus(const NQString& text) {
    if (m_status)
        m_status->SetText(text);
}

NQString NQInPlaceFindToolbarWnd::GetStatus() const {
    return m_status ? m_status->GetText() : NQString();
}

void NQInPlaceFindToolbarWnd::FocusField() {
    if (m_field)
        m_field->SetFocus();
}

NQSize NQInPlaceFindToolbarWnd::GetIdealSize(const NQSizeRequest& /*request*/) {
    const int32_t field = NQMeasureText(L"").cy + Scale(kTextPaddingTop) + Scale(kTextPaddingBottom);
    return {kNoSize, std::max(NQGetSmallestButtonSize().cy, field) + 2 * kInset};
}

void NQInPlaceFindToolbarWnd::OnLayout(CLayoutHelper& helper) {
    NQControlWnd::OnLayout(helper);
    CLayoutHelper row(GetClientRect().Deflated(kInset, kInset), helper.gap);
    PlaceLeft(m_close, row);
    const int32_t fieldWidth = Scale(kFieldWidth);
    const int32_t gap = Scale(kFieldGap);
    NQRect field = row.remaining;
    field.right = fieldWidth < 0 ? field.right : std::min(field.right, field.left + fieldWidth);
    PlaceChild(m_field, field);
    row.remaining.left = field.right + (gap == kHelperGap ? row.gap : gap);
    PlaceLeft(m_findNext, row);
    PlaceLeft(m_findPrevious, row);
    PlaceLeft(m_findAll, row);
    row.remaining.left += row.gap;
    PlaceFill(m_status, row);
}

bool NQInPlaceFindToolbarWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    if (INQSkinPart* part = NQGetSkinPart(kSkinFindToolbar))
        part->Draw(buffer.GetSurface(), area);
    DrawControls(buffer, area, cursor);
    return true;
}

void NQInPlaceFindToolbarWnd::OnCloseClicked() {
    NQInPlaceFindReportCtrl& owner = m_owner;  // The relayout deletes this bar.
    owner.ShowFindBar(false);
    owner.RecalcLayout(true);
    if (owner.IsFindBarShown()) {
        if (NQInPlaceFindToolbarWnd* bar = owner.GetFindBar())
            bar->FocusField();
    }
}

void NQInPlaceFindToolbarWnd::OnFindNextClicked() {
    m_owner.FindItem(NQFindMode::Next);
}

void NQInPlaceFindToolbarWnd::OnFindPreviousClicked() {
    m_owner.FindItem(NQFindMode::Previous);
}

void NQInPlaceFindToolbarWnd::OnFindAllClicked() {
    m_owner.FindItem(NQFindMode::All);
}

void NQInPlaceFindToolbarWnd::OnFindTextChanged() {
    m_owner.SetFindText(m_field->GetText());
    m_owner.FindItem(NQFindMode::AsYouType);
}
