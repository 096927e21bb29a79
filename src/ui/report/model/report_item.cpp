/*
 * Keeps the links between an item and its parent, siblings and children, and answers for its
 * texts, check state and measurements. The child array and the sibling pointers describe the same
 * order, so insertion and removal must update both. Texts, fonts and default heights come through
 * the model, which also hears when an item is destroyed or its images change. Tree items add an
 * ideal width, either measured or estimated.
 */
#include "ui/report/model/report_item.h"

#include <cmath>

#include "ui/report/model/report_layout.h"

namespace {

constexpr int32_t kIndentPerLevel = 14;
constexpr int32_t kIndentBesideRightButton = 4;
constexpr int32_t kIconGap = 4;
constexpr int32_t kButtonGap = 1;
constexpr int32_t kTreeItemChrome = 44;  // Room for the button, the icon and the paddings.
constexpr int32_t kTreeItemMaxWidth = 640;
constexpr double kEstimatedWidthFactor = 1.1;  // Estimates err on the wide side.

}  // namespace

NQReportCtrlItem::~NQReportCtrlItem() {
    // Children go first, so the model hears of descendants before it hears of this item, whose
    // members are still alive during the call.
    RemoveAllChildren();
    m_model.OnItemRemoved(*this);
}

int32_t NQReportCtrlItem::GetLevel() const {
    int32_t level = 0;
    // The root is not counted, so a top-level item has level 0.
    for (const NQReportCtrlItem* parent = m_parent; parent && !parent->IsRoot(); parent = parent->m_parent)
        ++level;
    return level;
}

// An item contains itself, and null is contained in nothing.
bool NQReportCtrlItem::Contains(const NQReportCtrlItem* item) const {
    for (; item; item = item->m_parent) {
        if (item == this)
            return true;
    }
    return false;
}

const NQItemArray* NQReportCtrlItem::GetChildArray(NQCreate create, int32_t reserve) {
    if (!m_children && create == NQCreate::IfMissing)
        m_children = std::make_unique<NQItemArray>();
    if (m_children && reserve > m_children->GetCount())
        m_children->Reserve(reserve);
    return m_children.get();
}

NQReportCtrlItem* NQReportCtrlItem::GetChild(int32_t index) const {
    return m_children && m_children->IsValidIndex(index) ? (*m_children)[index] : nullptr;
}

bool NQReportCtrlItem::RemoveChildAt(int32_t index) {
    NQReportCtrlItem* child = GetChild(index);
    if (!child)
        return false;
    // The child leaves the array before it is deleted, so the array holds no pointer to a dying
    // item. An array that becomes empty is dropped, as an item without children needs none.
    m_children->RemoveAt(index);
    child->Delete();
    if (m_children->IsEmpty())
        m_children.reset();
    return true;
}

void NQReportCtrlItem::RemoveAllChildren() {
    // Each child unlinks itself from the next as it goes, so the array is emptied only at the end.
    if (std::unique_ptr<NQItemArray> children = std::move(m_children)) {
        for (NQReportCtrlItem* child : *children)
            child->Delete();
    }
}

void NQReportCtrlItem::InsertChild(NQReportCtrlItem& child, int32_t index) {
    GetChildArray(NQCreate::IfMissing);
    // The neighbours are looked up around the index that InsertAt returns, not the one passed in.
    // At either end GetChild answers null for the index out of range, which leaves that link
    // empty.
    index = m_children->InsertAt(index, &child);
    child.m_parent = this;
    child.m_previous = GetChild(index - 1);
    child.m_next = GetChild(index + 1);
    if (child.m_previous)
        child.m_previous->m_next = &child;
    if (child.m_next)
        child.m_next->m_previous = &child;
}

// Joins the two neighbours to each other. The parent pointer and the parent's array are left as
// they are.
void NQReportCtrlItem::Unlink() {
    if (m_next)
        m_next->m_previous = m_previous;
    if (m_previous)
        m_previous->m_next = m_next;
    m_next = m_previous = nullptr;
}

NQString NQReportCtrlItem::GetCellText(int32_t column) const {
    // The map can hold a text for any column, and a column without one gives an empty text. The
    // other forms of storage hold column 0 alone.
    if (const auto* map = std::get_if<std::unique_ptr<CellMap>>(&m_cells)) {
        NQString text;
        (*map)->Lookup(column, text);
        return text;
    }
    if (column != 0)
        return {};
    if (const auto* text = std::get_if<NQString>(&m_cells))
        return *text;
    if (const auto* pooled = std::get_if<PooledText>(&m_cells))
        return m_model.m_textPool.GetAt(pooled->index);
    return {};
}

void NQReportCtrlItem::SetCellText(const NQString& text, int32_t column) {
    m_model.SetCellText(*this, text, column);
}

NQCheckState NQReportCtrlItem::GetCheck() const {
    return static_cast<NQCheckState>((m_flags & kItemCheckMask) >> kItemCheckShift);
}

void NQReportCtrlItem::SetCheck(NQCheckState state) {
    // Replaces the check bits and keeps the other flags. Nothing is announced or propagated from
    // here.
    m_flags = (m_flags & ~kItemCheckMask) | ((static_cast<uint32_t>(state) << kItemCheckShift) & kItemCheckMask);
}

void NQReportCtrlItem::SetImages(NQNumberArray<int32_t> images) {
    m_images = std::move(images);
    m_model.OnImagesChanged();
}

int32_t NQReportCtrlItem::GetHeight() const {
    return HasFlag(kItemSuppressed) ? 0 : m_model.GetItemHeight();
}

int32_t NQReportCtrlItem::GetIndent(const NQReportCtrlLayout& layout) const {
    // A button at the right takes precedence over the layout's override, which in turn replaces
    // the default indent.
    if (layout.HasExpandButtonAtRight(*this))
        return kIndentBesideRightButton;
    const int32_t indent = layout.GetIndentOverride();
    return indent != NQReportCtrlLayout::kNone ? indent : kIndentPerLevel;
}

int32_t NQReportCtrlItem::GetIconGap() const {
    return kIconGap;
}

int32_t NQReportCtrlItem::GetButtonGap() const {
    return kButtonGap;
}

bool NQReportCtrlItem::HitTest(NQReportCtrlLayout& layout, const NQPoint& point) const {
    return layout.GetItemViewRect(*this).Contains(point);
}

int32_t NQTreeReportCtrlItem::GetIdealWidth(uint32_t flags) const {
    int32_t width = MeasureText((flags & kWidthExact) != 0);
    if (!(flags & kWidthBare))
        width += kTreeItemChrome;
    // The limit applies after the extra room is added. At 10 pixels a character, 10 characters are
    // estimated at 110 and give 154 with that room, while 60 characters come to 704 and are cut to
    // 640.
    return std::clamp(width, 0, kTreeItemMaxWidth);
}

int32_t NQTreeReportCtrlItem::MeasureText(bool exact) const {
    const NQString text = GetCellText(0);
    if (exact)
        return text.IsEmpty() ? 0 : NQMeasureText(text.GetString(), GetModel().GetFont().Get()).cx;
    // The estimate needs just the length and the average character width, so no text is measured.
    return static_cast<int32_t>(
        std::lround(text.GetLength() * GetModel().GetAverageCharWidth() * kEstimatedWidthFactor));
}
