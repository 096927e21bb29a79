#include "editor/settings_dialog.h"

#include <cmath>

#include "plugin/host2d/host_2d.h"
#include "runtime/app/tools.h"
#include "ui/controls/basic/checkbox.h"
#include "ui/controls/basic/number_ctrl.h"
#include "ui/controls/combo/combo_box.h"

namespace {

// In the order of their values, which are those of DrawMethod.
constexpr const wchar_t* kDrawMethodNames[] = {L"Standard", L"DirectX"};

}  // namespace

NQString CVisSettingsDlg::GetTitle() const {
    return TranslateText(L"Visualization Settings");
}

void CVisSettingsDlg::AddControls(CLayoutHelper& layout) {
    AddDrawMethodRow(layout);
    AddCycleTimeRow(layout);
    AddFrameRateRow(layout);
}

void CVisSettingsDlg::AddDrawMethodRow(CLayoutHelper& layout) {
    m_drawMethod = AddComboBox(NQComboStyle::PickOnly);
    if (NQComboBoxController* choices = m_drawMethod->GetController()) {
        for (const wchar_t* name : kDrawMethodNames)
            choices->AddChoice(TranslateText(name));
    }
    // Any other stored value selects nothing.
    m_drawMethod->SetSelectedIndex(static_cast<int32_t>(m_host.GetDrawMethod()));
    AddAttachedLabel(m_drawMethod, TranslateText(L"Draw Method:"));
    PlaceTop(m_drawMethod, layout);
}

void CVisSettingsDlg::AddCycleTimeRow(CLayoutHelper& layout) {
    auto cycleTime = std::make_unique<NQNumberCtrl>();
    cycleTime->SetRange(kShortestCycleSeconds, kLongestCycleSeconds);
    cycleTime->SetSliderRange(kLongestCycleSeconds - kShortestCycleSeconds);  // A step of one second.
    cycleTime->SetDisplayMode(NQNumberDisplay::Format, TranslateText(L"%.0f sec"));
    cycleTime->SetValue(CycleSecondsOf(m_host.GetScriptCycleMs()));
    cycleTime->Create(this);
    m_cycleTime = AdoptControl(std::move(cycleTime));
    m_cycleTime->UpdateDisplay();
    AddAttachedLabel(m_cycleTime, TranslateText(L"Script Cycle:"));
    PlaceTop(m_cycleTime, layout);
}

void CVisSettingsDlg::AddFrameRateRow(CLayoutHelper& layout) {
    m_showFps = AddCheckbox(TranslateText(L"Show FPS in visualization"),
                            m_host.GetShowFps() ? NQCheckState::Checked : NQCheckState::Unchecked);
    AddAttachedLabel(m_showFps, TranslateText(L"Other:"));
    PlaceTop(m_showFps, layout);
}

void CVisSettingsDlg::OnOK() {
    OnApply();
    NQFixedSizeOkCancelPopupWnd::OnOK();
}

// The order matters to the host: ApplyDisplayQuality comes after the last setter.
void CVisSettingsDlg::OnApply() {
    m_host.SetDrawMethod(DrawMethod{m_drawMethod->GetSelectedIndex()});
    m_host.SetScriptCycleMs(static_cast<int32_t>(std::trunc(m_cycleTime->GetValue() * kMillisecondsPerSecond)));
    m_host.SetShowFps(m_showFps->IsChecked());
    m_host.ApplyDisplayQuality();
}

NQComboBox* CVisSettingsDlg::GetDrawMethodBox() const {
    return m_drawMethod.Get();
}

NQNumberCtrl* CVisSettingsDlg::GetCycleTimeControl() const {
    return m_cycleTime.Get();
}

NQCheckbox* CVisSettingsDlg::GetShowFpsBox() const {
    return m_showFps.Get();
}
