#include <algorithm>
#include <cmath>

#include "ui/core/host/composite_wnd.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr double kTallRowFactor = 1.5;  // Of the standard height: beyond it, a label fills its row.
constexpr int32_t kNotRecorded = -1;

}  // namespace

bool NQCompositeWnd::AttachLabel(const NQWndPtr& control, const NQWndPtr& label) {
    m_labels.push_back({control, label});
    return true;
}

void NQCompositeWnd::RemoveLabelsOf(const NQWnd* control) {
    for (;;) {
        const auto found =
            std::ranges::find_if(m_labels, [&](const auto& info) { return info.control.Get() == control; });
        if (found == m_labels.end())
            return;
        const NQWndPtr label = found->label;
        m_labels.erase(found);
        RemoveControl(label);
    }
}

bool NQCompositeWnd::MeasureAttachedLabels() {
    std::erase_if(m_labels, [](const NQControlAttachedLabelInfo& info) { return !info.control || !info.label; });

    int32_t widest = 0;
    for (NQControlAttachedLabelInfo& info : m_labels)
        info.columnWidth = 0;  // A label may have a label: measuring that must not start all over.
    for (const NQControlAttachedLabelInfo& info : m_labels)
        widest = std::max(widest, NQCompositeWnd::GetPreferredWidth(info.label));
    for (NQControlAttachedLabelInfo& info : m_labels)
        info.columnWidth = widest;
    return true;
}

void NQCompositeWnd::EnsureLabelsMeasured() {
    if (std::ranges::any_of(m_labels, [](const auto& info) { return info.columnWidth == kNoSize; }))
        MeasureAttachedLabels();
}

int32_t NQCompositeWnd::GetLabelsWidth(const NQWndPtr& control) {
    EnsureLabelsMeasured();
    int32_t width = 0;
    for (const NQControlAttachedLabelInfo& info : m_labels) {
        if (info.Labels(control))
            width += info.columnWidth + NQGetStandardGap();
    }
    return width;
}

int32_t NQCompositeWnd::GetPreferredWidth(const NQWndPtr& child) {
    return NQLayoutWnd::GetPreferredWidth(child) + GetLabelsWidth(child);
}

int32_t NQCompositeWnd::GetPreferredHeight(const NQWndPtr& child, int32_t width) {
    return NQLayoutWnd::GetPreferredHeight(child, width - GetLabelsWidth(child));
}

void NQCompositeWnd::SetChildRect(const NQWndPtr& child, CLayoutHelper& helper) {
    EnsureLabelsMeasured();
    for (size_t i = 0; i < m_labels.size(); ++i) {
        if (!m_labels[i].Labels(child))
            continue;
        const NQControlAttachedLabelInfo info = m_labels[i];
        const bool isTall = helper.remaining.Height() > std::lround(kTallRowFactor * NQGetStandardControlHeight());
        PlaceLeft(info.label, helper, kStandardGap, isTall ? NQVerticalPlace::Fill : NQVerticalPlace::Center);
        if (info.label)
            helper.remaining.left += std::max(info.columnWidth - info.label->GetRectInParent().Width(), 0);
    }
}

void NQCompositeWnd::OnLayoutBegin() {
    for (CControl* record : m_controls)
        record->moveCountBeforeLayout = record->control ? record->control->GetMoveCount() : kNotRecorded;
}

void NQCompositeWnd::OnLayout(CLayoutHelper&) {
    MeasureAttachedLabels();
}

void NQCompositeWnd::OnLayoutEnd() {
    if (m_hideUnplacedControls && IsLayoutEnabled())
        HideUnplacedControls();
}

void NQCompositeWnd::HideUnplacedControls() {
    for (int32_t i = 0; i < m_controls.GetCount(); ++i) {
        const int32_t movesBefore = std::exchange(m_controls[i]->moveCountBeforeLayout, kNotRecorded);
        NQWnd* control = GetControlAt(i);
        if (control && control->GetMoveCount() == movesBefore && control->IsVisible())
            control->Hide();
    }
}

bool NQCompositeWnd::NeedsLayout() const {
    return NQLayoutWnd::NeedsLayout() || std::ranges::any_of(m_controls, [](const CControl* record) {
               return record->control && record->control->NeedsLayout();
           });
}
