#include "ui/controls/basic/number_ctrl.h"

#include <cmath>

#include "base/truncate.h"
#include "core/convert/format.h"
#include "ui/controls/basic/label.h"
#include "ui/controls/basic/slider.h"

namespace {

constexpr uint32_t kTimerSettle = 1;
constexpr uint32_t kSettleMs = 50;
constexpr wchar_t kMeasuringLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

void NQNumberCtrl::OnInitialize() {
    NQControlWnd::OnInitialize();
    m_valueLabel = AddStaticWithMargin({});
    m_valueLabel->ModifyTextFlags(0, kTextCenter | kTextMiddle);
    m_slider = AddSlider(m_sliderRange, NQOrientation::Horizontal, this);
    m_slider->AddCallback(this, NQSlider::kValueChanged, &NQNumberCtrl::OnSliderChanged);
    UpdateDisplay();
}

void NQNumberCtrl::OnLayout(CLayoutHelper& helper) {
    NQControlWnd::OnLayout(helper);
    const int32_t labelWidth = NQMeasureText(NQString(kMeasuringLetters).Left(m_labelLetters)).cx;
    PlaceChild(m_valueLabel, NQRect::At(helper.remaining.TopLeft(), {labelWidth, helper.remaining.Height()}));
    helper.remaining.left += labelWidth + NQGetStandardGap();
    PlaceFill(m_slider, helper);
}

NQStatic* NQNumberCtrl::GetValueLabel() const {
    return m_valueLabel.Get();
}

NQSlider* NQNumberCtrl::GetSlider() const {
    return m_slider.Get();
}

void NQNumberCtrl::SetRange(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void NQNumberCtrl::SetDisplayMode(NQNumberDisplay mode, const NQString& format) {
    m_displayMode = mode;
    m_format = format;
}

void NQNumberCtrl::Enable(bool enable) {
    NQControlWnd::Enable(enable);
    ForEachNestedWindow([enable](NQWnd& child) { child.Enable(enable); });
    UpdateDisplay();
}

double NQNumberCtrl::ClampToRange(double value) const {
    return std::min(std::max(value, m_minimum), m_maximum);
}

int32_t NQNumberCtrl::GetSliderPosition() const {
    const double range = m_maximum - m_minimum;
    return range == 0.0 ? 0 : TruncateToInt(m_sliderRange / range * (ClampToRange(m_value) - m_minimum));
}

NQString NQNumberCtrl::GetDisplayText() const {
    if (!IsEnabled() && !m_disabledText.IsEmpty())
        return m_disabledText;

    const wchar_t* sign = L"";
    if (m_minimum < 0.0)
        sign = m_value < 0.0 ? L"-" : L"+";
    switch (m_displayMode) {
    case NQNumberDisplay::SignedFactor:
        return NQFormat(L"%s%.2fx", sign, std::abs(m_value));
    case NQNumberDisplay::Format:
        return NQFormat(m_format, m_value);
    case NQNumberDisplay::SignedFormat:
        return sign + NQFormat(m_format, std::abs(m_value));
    default:
        return NQString(TruncateToInt64(std::round(m_value)));
    }
}

void NQNumberCtrl::UpdateDisplay(MoveSlider moveSlider) {
    if (!IsValid() || !m_slider || !m_valueLabel)
        return;
    if (moveSlider == MoveSlider::Yes) {
        m_slider->SetRange(0.0, m_sliderRange);
        m_slider->SetValue(GetSliderPosition());
        m_slider->SetStep(m_sliderStep);
    }
    m_valueLabel->SetText(GetDisplayText());
    Redraw();
}

void NQNumberCtrl::StepBy(double change) {
    const double value = ClampToRange(m_value + change);
    if (value == m_value)
        return;
    m_value = value;
    UpdateDisplay();
    ReportChange();
}

void NQNumberCtrl::OnSliderChanged() {
    const int32_t position = std::max(std::min(TruncateToInt(m_slider->GetShownValue()), m_sliderRange), 0);
    m_value = m_minimum + (m_sliderRange == 0 ? 0.0 : position * (m_maximum - m_minimum) / m_sliderRange);
    UpdateDisplay(MoveSlider::No);
    ReportChange();
}

void NQNumberCtrl::ReportChange() {
    SetTimer(kTimerSettle, kSettleMs);
    FireCallback(kValueChanged);
}

void NQNumberCtrl::OnTimer(uint32_t id) {
    if (id != kTimerSettle) {
        NQControlWnd::OnTimer(id);
        return;
    }
    KillTimer(kTimerSettle);
    FireCallback(kValueSettled);
}

void NQNumberCtrl::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnLButtonDown(point);
    constexpr bool kUseCapture = false;
    if (probe.IsAlive() && !ControlFromPoint(point, NQHitPurpose::Geometry, kUseCapture, NQNesting::Direct))
        SetFocus();
}
