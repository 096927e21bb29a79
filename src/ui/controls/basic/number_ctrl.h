#pragma once

#include "ui/core/host/control_wnd.h"

// The signed forms show a sign only when the range reaches below zero.
enum class NQNumberDisplay : int32_t {
    Integer = 0,
    SignedFactor = 1,  // "+1.50x"
    Format = 2,
    SignedFormat = 3,
};

// A slider with its value in a framed label beside it. After changing a setting, the owner calls UpdateDisplay.
class NQNumberCtrl : public NQControlWnd {
public:
    static constexpr char kClassName[] = "NQNumberCtrl";

    enum Callback : uint32_t {
        kValueChanged = 40,
        kValueSettled = 41,  // Once the changes pause.
    };
    enum class MoveSlider : bool { No, Yes };

    void SetRange(double minimum, double maximum);
    void SetValue(double value) { m_value = value; }
    [[nodiscard]] double GetValue() const { return m_value; }
    // Of StepUp and StepDown, and so of the arrow keys.
    void SetStep(double step) { m_step = step; }
    // Into how many equal parts the slider divides the range.
    void SetSliderRange(int32_t parts) { m_sliderRange = parts; }
    // Of the wheel, in those parts; 0 is a hundredth of the range.
    void SetSliderStep(double step) { m_sliderStep = step; }
    // The format is NQFormat's, and takes one double.
    void SetDisplayMode(NQNumberDisplay mode, const NQString& format = {});
    // Unless empty, it stands in for the value while the control is disabled.
    void SetDisabledText(const NQString& text) { m_disabledText = text; }
    // How many letters wide the label is.
    void SetLabelLetters(int32_t letters) { m_labelLetters = letters; }

    void UpdateDisplay(MoveSlider moveSlider = MoveSlider::Yes);
    void StepUp() { StepBy(m_step); }
    void StepDown() { StepBy(-m_step); }

    // Both exist while the control runs.
    [[nodiscard]] NQStatic* GetValueLabel() const;
    [[nodiscard]] NQSlider* GetSlider() const;

    void OnInitialize() override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnTimer(uint32_t id) override;
    void OnLButtonDown(const NQPoint& point) override;
    void Enable(bool enable) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQControlWnd::IsKindOf(name); }

private:
    [[nodiscard]] double ClampToRange(double value) const;
    [[nodiscard]] int32_t GetSliderPosition() const;
    [[nodiscard]] NQString GetDisplayText() const;
    void StepBy(double change);
    void OnSliderChanged();
    void ReportChange();

    NQTypedWndPtr<NQStatic> m_valueLabel;
    NQTypedWndPtr<NQSlider> m_slider;
    double m_value = 0.0;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    NQNumberDisplay m_displayMode = NQNumberDisplay::Integer;
    NQString m_format;
    NQString m_disabledText;
    int32_t m_sliderRange = 100;
    double m_sliderStep = 0.0;
    int32_t m_labelLetters = 8;
};
