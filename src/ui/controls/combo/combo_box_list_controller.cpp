/*
 * Holds the choices and selected values of a combo box and shows them in a list that exists only
 * around a drop-down. CreateHostedWindow builds the rows from the stored values, OnShown scrolls
 * to the selection and replays the opening key, and ApplyResult reads the rows back before
 * DestroyHostedWindow frees them. The list's own key and click handlers decide when the drop-down
 * ends, and whether its result is rejected.
 */
#include "ui/controls/combo/combo_box_list_controller.h"

#include "nq/skin.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/controls/combo/combo_box.h"
#include "ui/controls/combo/combo_box_list.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/paint/font.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kColumnWidth = 100;
constexpr int32_t kListMargin = 16;
constexpr int32_t kPlainScrollbarWidth = 16;
constexpr int32_t kMaxListHeight = 400;
constexpr int32_t kMaxWidthInComboWidths = 3;

int32_t GetScrollbarWidth() {
    INQSkin* skin = GetSkin();
    INQSkinPart* part = skin ? skin->GetPart(kSkinScrollVerticalBackground) : nullptr;
    // Without a usable skin part the plain width stands in.
    return part && part->IsUsable() ? part->GetNaturalSize().cx : kPlainScrollbarWidth;
}

}  // namespace

NQComboBoxListController::NQComboBoxListController() = default;

NQComboBoxListController::~NQComboBoxListController() {
    // The list refers back to this controller, so it goes first, while the members here are still
    // whole.
    m_list.reset();
}

NQStringArray NQComboBoxListController::GetChoiceValues() const {
    NQStringArray values;
    for (const NQComboBoxListChoice& choice : m_choices)
        values.Add(choice.value);
    return values;
}

NQStringArray NQComboBoxListController::GetChoiceTexts() const {
    NQStringArray texts;
    for (const NQComboBoxListChoice& choice : m_choices)
        texts.Add(choice.text);
    return texts;
}

bool NQComboBoxListController::SetValues(const NQStringArray* selected, const NQStringArray* choices,
                                         const NQStringArray* texts) {
    if (selected)
        m_selected = *selected;
    if (choices) {
        m_choices.clear();
        for (int32_t i = 0; i < choices->GetCount(); ++i) {
            // Texts are matched by position; a shorter list leaves the remaining choices with an
            // empty text.
            const bool hasText = texts && i < texts->GetCount();
            m_choices.push_back({(*choices)[i], hasText ? (*texts)[i] : NQString()});
        }
    }
    // New choices alone leave the combo box's text as it is; only a new selection rewrites it.
    if (NQComboBox* comboBox = GetComboBox(); comboBox && selected)
        comboBox->RefreshText();
    return true;
}

bool NQComboBoxListController::AddChoice(const NQString& value, const NQString& text) {
    m_choices.push_back({value, text});
    return true;
}

int32_t NQComboBoxListController::GetContentWidth() const {
    int32_t width = 0;
    if (const NQComboBox* comboBox = GetComboBox()) {
        if (INQFont* font = comboBox->GetFont().Get())
            width = comboBox->GetIdealWidth() * font->GetAverageCharWidth();
    }
    // The widest value wins over the ideal width in characters. It is the values that are
    // measured, since the rows show them and not the texts.
    for (const NQComboBoxListChoice& choice : m_choices)
        width = std::max(width, NQMeasureText(choice.value, GetDefaultFont()).cx);
    return width;
}

NQSize NQComboBoxListController::GetDropDownSize(const NQSizeRequest& request) {
    NQSize frame;
    if (NQComboBox* comboBox = GetComboBox(); comboBox && GetSkin()) {
        const NQRect insets = NQGetEditTextInsets();
        // The call names the base class on purpose: NQComboBox::GetIdealSize comes back to this
        // method, and would recurse without end.
        frame = {insets.left + insets.right, comboBox->NQEditCtrl::GetIdealSize(request).cy};
    }
    const bool heightOnly = request.wanted == NQSizeRequest::kHeight;
    // With insets of 6 in all and content 40 wide, the width is 46. Without a skin or a combo box
    // the frame adds nothing and the height is 0.
    return {heightOnly ? kNoSize : std::max(GetContentWidth(), frame.cx) + frame.cx, frame.cy};
}

bool NQComboBoxListController::OnMouseWheel(int32_t delta) {
    return m_list && m_list->ScrollByWheel(delta);
}

NQWndPtr NQComboBoxListController::CreateHostedWindow(const NQWndPtr& parent) {
    // Any earlier list is destroyed before its successor is made. m_list keeps ownership; the
    // caller gets only a window handle.
    m_list.reset();
    m_list.reset(new NQComboBoxList(*this));
    NQComboBoxList& list = *m_list;
    list.Create(parent, {});
    list.OnChange(kChangeRepaint);
    list.InsertColumn(NQColumnReportCtrl::kLastColumn, {}, kColumnWidth);
    list.SetHeaderVisible(false);
    list.SetCheckBoxes(m_multipleChoice);
    list.SetClickTogglesCheck(m_multipleChoice);
    list.SetFont(GetDefaultFont());
    if (m_multipleChoice)
        AddMultipleChoiceRows();
    else
        AddSingleChoiceRows();
    return &list;
}

void NQComboBoxListController::AddSingleChoiceRows() {
    NQReportCtrlItem* selected = nullptr;
    for (const NQComboBoxListChoice& choice : m_choices) {
        NQReportCtrlItem* row = m_list->AddItem(choice.value);
        // Of several equal choices the first is selected.
        if (!selected && IsSelected(choice.value))
            selected = row;
    }
    if (selected)
        m_list->SetSelectedItem(selected);
}

void NQComboBoxListController::AddMultipleChoiceRows() {
    const NQComboBox* comboBox = GetComboBox();
    const bool selectedFirst = comboBox && comboBox->ListsSelectedFirst() && !m_selected.IsEmpty();
    // Selected values come first in their own order, even those that are not choices. Selected "c"
    // and "x" with choices "a", "b" and "c" give the rows c, x, a, b.
    if (selectedFirst) {
        for (const NQString& value : m_selected)
            m_list->SetItemCheck(m_list->AddItem(value), NQCheckState::Checked);
    }
    for (const NQComboBoxListChoice& choice : m_choices) {
        const bool isSelected = IsSelected(choice.value);
        // Already listed above; a second row would return the value twice in ApplyResult.
        if (selectedFirst && isSelected)
            continue;
        NQReportCtrlItem* row = m_list->AddItem(choice.value);
        m_list->SetItemCheck(row, isSelected ? NQCheckState::Checked : NQCheckState::Unchecked);
    }
}

NQSize NQComboBoxListController::GetIdealSize() {
    const NQComboBox* comboBox = GetComboBox();
    int32_t width = GetContentWidth() + kListMargin + GetScrollbarWidth();
    // For a combo box 100 wide, content that needs 382 is cut to 300.
    if (comboBox)
        width = std::min(width, kMaxWidthInComboWidths * comboBox->GetWindowRect().Width());
    const int32_t height = m_list ? std::min(m_list->GetIdealSize().cy, kMaxListHeight) : 0;
    return {std::max(width, 0), height};
}

void NQComboBoxListController::OnShown() {
    if (!m_list)
        return;
    // Scrolling and focusing can both end the drop-down and delete the list, so the probe is asked
    // after each.
    const NQWndDeleteProbe probe(m_list.get());
    if (NQReportCtrlItem* selected = m_list->GetFirstSelectedItem())
        m_list->EnsureVisible(selected);
    if (probe.IsAlive() && GetInitialKey() != kNoInitialKey) {
        // The key press goes to whatever has the focus, so the list must have it first.
        m_list->SetFocus();
        if (probe.IsAlive())
            NQSendKeyPress(static_cast<uint32_t>(GetInitialKey()));
    }
}

void NQComboBoxListController::ApplyResult() {
    if (!m_list)
        return;
    if (!m_multipleChoice) {
        // With no row selected the earlier value stays.
        if (const NQReportCtrlItem* row = m_list->GetFirstSelectedItem()) {
            m_selected.RemoveAll();
            m_selected.Add(row->GetCellText());
        }
        return;
    }
    // The selection is rebuilt from the rows, so it takes on their order. Any state other than
    // unchecked counts as selected.
    m_selected.RemoveAll();
    for (NQReportCtrlItem* row : m_list->Items(NQItemWalk::Displayed)) {
        if (row->GetCheck() != NQCheckState::Unchecked)
            m_selected.Add(row->GetCellText());
    }
}

void NQComboBoxListController::DestroyHostedWindow() {
    m_list.reset();
}

// Each way out but Esc keeps what the list shows. Ending the drop-down deletes this list: return at once.
bool NQComboBoxList::ProcessKey(uint32_t key, KeyKind kind) {
    // Characters and other ordinary keys go to the base class, but not while a cell is being
    // edited.
    if (kind == KeyKind::Character)
        return !IsEditing() && NQListReportCtrl::ProcessKey(key, kind);

    switch (key) {
    case VK_ESCAPE:
        // Rejecting comes first, because closing deletes this list and m_controller with it.
        m_controller.Reject();
        m_controller.CloseDropDown();
        return true;
    case VK_RETURN:
    case VK_LEFT:
        m_controller.CloseDropDown();
        return true;
    case VK_TAB:
        m_controller.CloseDropDown();
        // Sent after closing, so that the list is no longer there to take it. This is a free
        // function and needs no member.
        NQSendKeyPress(VK_TAB);  // On to the control after the combo box.
        return true;
    case VK_RIGHT:
        ToggleSelectedRow();
        return true;
    case VK_DELETE:
        // Swallowed, so the base class never sees Delete.
        return true;
    default:
        return !IsEditing() && NQListReportCtrl::ProcessKey(key, kind);
    }
}

void NQComboBoxList::ToggleSelectedRow() {
    if (NQReportCtrlItem* row = GetFirstSelectedItem()) {
        // Only a fully checked row is unchecked; any other state becomes checked.
        const bool checked = row->GetCheck() == NQCheckState::Checked;
        SetItemCheck(row, checked ? NQCheckState::Unchecked : NQCheckState::Checked);
    }
}

bool NQComboBoxList::OnItemClick(NQReportCtrlItem* item, const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    const bool onRow = NQListReportCtrl::OnItemClick(item, point);
    // One click settles a single choice. With multiple choice the list stays open for further
    // checks. The result is kept in a local, as the list may be gone by the return.
    if (probe.IsAlive() && item && !m_controller.m_multipleChoice)
        m_controller.CloseDropDown();
    return onRow;
}

void NQComboBoxList::UpdateHotState(const NQPoint& cursor) {
    // Set ahead of the base class's update, so that it already works with the popup style.
    GetTheme().style = NQListTheme::Style::Popup;
    NQListReportCtrl::UpdateHotState(cursor);
}
