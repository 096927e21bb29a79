#include "ui/report/editing/edit_report_ctrl.h"

#include "ui/core/native/window_utilities.h"
#include "ui/report/editing/universal_edit.h"

namespace {

// A second click on the same cell edits it when it comes this long after the first: sooner is a double click, later
// a new start.
constexpr double kSlowClickMinMs = 750;
constexpr double kSlowClickMaxMs = 3500;
constexpr int32_t kSlowClickReach = 20;
constexpr uint32_t kEditDelayMs = 250;  // Time for a double click to cancel the edit.

// How much of the items area an editor may take beyond its cell, in per cent.
constexpr int32_t kEditorWidthShare = 75;
constexpr int32_t kEditorHeightShare = 65;
constexpr int32_t kEditorMargin = 12;

[[nodiscard]] bool IsWithin(const NQPoint& a, const NQPoint& b, int32_t distance) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy <= int64_t{distance} * distance;
}

// Of a length that may grow beyond the cell's up to a share of the area, or to what the editor wants if less.
[[nodiscard]] int32_t EditorLength(int32_t cell, int32_t area, int32_t ideal, int32_t share) {
    const int32_t length = std::min(std::max(cell, area * share / 100), std::max(cell, ideal));
    return length < 0 ? cell : length;
}

}  // namespace

CUniversalEditCtrl* NQInPlaceEditReportCtrl::GetEditor() const {
    return m_editor.IsValid() ? m_editor.Get() : nullptr;
}

NQString NQInPlaceEditReportCtrl::GetCellText(const NQReportCtrlItem* item, int32_t column) const {
    return item ? item->GetCellText(column) : NQString();
}

bool NQInPlaceEditReportCtrl::IsEditing(Closing closing) const {
    return m_editedColumn != kNoColumn || (closing == Closing::Counts && m_closing);
}

bool NQInPlaceEditReportCtrl::OnItemClick(NQReportCtrlItem* item, const NQPoint& point) {
    KillTimer(kTimerEdit);
    int32_t column = kNoColumn;
    ItemFromPoint(point, &column);
    const bool sameCell = item && item == m_clickedItem && column == m_clickedColumn;
    RememberCell(point);
    if (!item)
        return NQInPlaceFindReportCtrl::OnItemClick(item, point);

    if (m_editOnFirstClick && column >= 0 && IsCellEditable(NQItemsOf(item), column)) {
        BeginEditCell(item, column);
        return true;
    }
    if (m_clickTogglesCheck) {
        SetItemCheck(item,
                     item->GetCheck() == NQCheckState::Unchecked ? NQCheckState::Checked : NQCheckState::Unchecked);
        return true;
    }
    if (sameCell && column >= 0 && IsSlowSecondClick(point))
        SetTimer(kTimerEdit, kEditDelayMs);
    return NQInPlaceFindReportCtrl::OnItemClick(item, point);
}

bool NQInPlaceEditReportCtrl::IsSlowSecondClick(const NQPoint& point) {
    const double sinceLast = GetMillisecondsSinceClick();
    return IsWithin(point, GetLastClickPoint(), kSlowClickReach) && sinceLast >= kSlowClickMinMs &&
           sinceLast <= kSlowClickMaxMs;
}

void NQInPlaceEditReportCtrl::RememberCell(const NQPoint& point) {
    int32_t column = kNoColumn;
    m_clickedItem = ItemFromPoint(point, &column);
    if (m_clickedItem)
        m_clickedColumn = column;
}

void NQInPlaceEditReportCtrl::OnTimer(uint32_t id) {
    if (id != kTimerEdit)
        return NQInPlaceFindReportCtrl::OnTimer(id);
    KillTimer(kTimerEdit);
    EditAfterSlowClick();
}

// Only the one selected item that was pressed, and only a leaf: a click on a branch is about its children.
void NQInPlaceEditReportCtrl::EditAfterSlowClick() {
    if (!m_editingEnabled || !m_editOnSlowSecondClick)
        return;
    const NQItemArray selected = GetSelectedItems();
    if (selected.GetCount() == 1 && selected[0] == m_press.item && !selected[0]->IsExpandable())
        BeginEditCell(selected[0], kClickedColumn);
}

void NQInPlaceEditReportCtrl::OnLButtonDblClk(const NQPoint& point) {
    KillTimer(kTimerEdit);
    m_clickedItem = nullptr;
    NQInPlaceFindReportCtrl::OnLButtonDblClk(point);
}

bool NQInPlaceEditReportCtrl::InterceptContextMenu() {
    if (!NQIsKeyDown(VK_LBUTTON))
        return false;
    int32_t column = kNoColumn;
    NQReportCtrlItem* item = ItemFromPoint(NQGetCursorPosInWindow(this), &column);
    if (!item || column < 0)
        return false;
    ResetClickCount();
    BeginEditCell(item->IsSelected() ? nullptr : item, column);
    return true;
}

void NQInPlaceEditReportCtrl::OnFocusLeftControl() {
    m_clickedItem = nullptr;
    NQInPlaceFindReportCtrl::OnFocusLeftControl();
}

bool NQInPlaceEditReportCtrl::ProcessKey(uint32_t key, KeyKind kind) {
    return !GetEditor() && NQInPlaceFindReportCtrl::ProcessKey(key, kind);
}

void NQInPlaceEditReportCtrl::OnChange(uint32_t changes) {
    if ((changes & kChangeScroll) && !m_starting)
        OnBeforeDeleteAll();
    NQInPlaceFindReportCtrl::OnChange(changes);
}

void NQInPlaceEditReportCtrl::OnBeforeDeleteAll() {
    if (IsEditing())
        EndEdit();
}

void NQInPlaceEditReportCtrl::OnTerminate() {
    RemoveEditor();
    NQInPlaceFindReportCtrl::OnTerminate();
}

bool NQInPlaceEditReportCtrl::Notify(CUniversalEditCtrl& editor, Reason reason, uint32_t key) {
    if (!GetEditor())
        return false;
    switch (reason) {
    case Reason::Navigate:
        MoveEdit(key);
        break;
    case Reason::EndedByKey:
    case Reason::FocusLeft:
        EndEdit(editor.GetEndReason());
        break;
    default:
        break;
    }
    return true;
}

bool NQInPlaceEditReportCtrl::CommitEdit(const NQItemArray& items, int32_t column, const NQString& text) {
    for (NQReportCtrlItem* item : items)
        item->SetCellText(text, column);
    return true;
}

NQRect NQInPlaceEditReportCtrl::GetCellEditRect(const NQItemArray& items, int32_t /*column*/) {
    if (items.IsEmpty() || !items[0])
        return {};
    return ClientToContent(items[0]->LayoutParts(*this).row);
}

std::unique_ptr<CUniversalEditCtrl> NQInPlaceEditReportCtrl::BeginEdit(const NQItemArray& items, int32_t column) {
    auto editor = std::make_unique<CUniversalEditCtrl>();
    if (editor->CreateEdit(this))
        editor->SetValue(GetCellText(items.IsEmpty() ? nullptr : items[0], column));
    return editor;
}

bool NQInPlaceEditReportCtrl::BeginEditCell(NQReportCtrlItem* item, int32_t column) {
    if (!item)
        return OpenEditor(GetSelectedItems(), column);
    EnsureVisible(item, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Jump);
    MarkItem(item, NQReveal::Yes);
    return OpenEditor(NQItemsOf(item), column);
}

bool NQInPlaceEditReportCtrl::OpenEditor(NQItemArray items, int32_t column) {
    OnBeforeDeleteAll();
    if (column == kClickedColumn)
        column = m_clickedColumn;
    if (!IsCellEditable(items, column))
        return false;

    m_starting = true;
    SetFocus();
    RemoveEditor();
    m_closing = false;
    m_editItems = std::move(items);
    m_editedColumn = m_clickedColumn = column;
    m_clickedItem = m_editItems.IsEmpty() ? nullptr : m_editItems[0];
    ValidateItem(m_clickedItem);
    if (!m_clickedItem || !AdoptEditor(BeginEdit(m_editItems, column))) {
        m_starting = false;
        m_editedColumn = kNoColumn;
        m_editItems.RemoveAll();
        return false;
    }

    const NQRect rect = MakeRoomForEditor();
    DestroyTooltip();
    CUniversalEditCtrl* editor = GetEditor();
    editor->MoveWindow(rect);
    editor->SetVisible(true);
    editor->SetFocus();
    const NQWndDeleteProbe probe(this);
    if (editor->GetKind() == CUniversalEditCtrl::Kind::EditableCombo ||
        editor->GetKind() == CUniversalEditCtrl::Kind::PickOnlyCombo) {
        editor->ShowDropDown();  // A modal loop, after which neither the editor nor this control need exist.
        if (!probe.IsAlive())
            return false;
    }
    Redraw();
    m_starting = false;
    return true;
}

bool NQInPlaceEditReportCtrl::AdoptEditor(std::unique_ptr<CUniversalEditCtrl> editor) {
    if (!editor || !editor->IsValid())
        return false;
    m_editor = AdoptControl(std::move(editor));
    m_editor->SetNotificationTarget(this);
    m_valueAtOpening = m_editor->GetValue();
    return true;
}

// Answers the editor's rectangle in client coordinates, having scrolled it into view.
NQRect NQInPlaceEditReportCtrl::MakeRoomForEditor() {
    const NQRect cell = GetCellEditRect(m_editItems, m_editedColumn);
    const NQSize ideal = GetEditor()->GetIdealSize();
    const NQRect area = GetItemsArea();
    const int32_t width = EditorLength(cell.Width(), area.Width(), ideal.cx, kEditorWidthShare);
    const int32_t height = EditorLength(cell.Height(), area.Height(), ideal.cy, kEditorHeightShare);
    int32_t top = cell.top;
    if (height < 2 * cell.Height())
        top += (cell.Height() - height) / 2;
    NQRect rect{cell.left, top, cell.left + width, top + height};
    ScrollRectIntoView(rect, NQScrollPlacement::KeepStart, kEditorMargin, NQScrollMotion::Jump);

    if (!rect.IsEmpty())
        rect = ContentToClient(rect);
    if (rect.bottom > area.bottom)
        rect = rect.Moved({0, -std::min(rect.bottom - area.bottom, std::max(rect.top, 0))});
    return rect.Intersection(area);
}

void NQInPlaceEditReportCtrl::RemoveEditor() {
    if (m_editor)
        RemoveControl(m_editor);
}

void NQInPlaceEditReportCtrl::EndEdit(NQEditEndReason reason) {
    if (m_closing)
        return;
    m_closing = true;
    RemoveStaleItems(m_editItems);
    bool commit = false;
    NQString value;
    if (const CUniversalEditCtrl* editor = GetEditor();
        editor && !m_editItems.IsEmpty() && reason != NQEditEndReason::Escape) {
        value = editor->GetValue();
        commit =
            value.Compare(m_valueAtOpening) != 0 || reason == NQEditEndReason::Enter || CommitUnchangedValue(value);
    }
    const NQItemArray items = std::move(m_editItems);
    const int32_t column = m_editedColumn;
    RemoveEditor();
    ClearDropTarget();
    m_editItems.RemoveAll();
    m_editedColumn = kNoColumn;
    m_clickedItem = nullptr;
    ResetClickCount();

    if (commit) {
        const NQWndDeleteProbe probe(this);
        const bool stored = CommitEdit(items, column, value);
        if (!probe.IsAlive() || !IsValid())
            return;
        if (stored)
            OnChange(kChangeEdited);
    }
    m_closing = false;
    SetFocus();
}
