#pragma once

#include <algorithm>

#include "ui/controls/popup/ok_cancel_popup_wnd.h"

class C2DVisualizations;
class NQCheckbox;
class NQComboBox;
class NQNumberCtrl;

// "Visualization Settings": how the 2D host presents its frames, how long it shows each script while it cycles, and
// whether it draws the frame rate. Only OK writes them. It lives on the stack for one modal run.
class CVisSettingsDlg final : public NQFixedSizeOkCancelPopupWnd {
public:
    static constexpr int32_t kShortestCycleSeconds = 5;
    static constexpr int32_t kLongestCycleSeconds = 60;

    explicit CVisSettingsDlg(C2DVisualizations& host) : m_host(host) {}

    NQString GetTitle() const override;
    void AddControls(CLayoutHelper& layout) override;
    // Stores the settings, then ends the dialog.
    void OnOK() override;
    void OnApply() override;

    [[nodiscard]] NQComboBox* GetDrawMethodBox() const;
    [[nodiscard]] NQNumberCtrl* GetCycleTimeControl() const;
    [[nodiscard]] NQCheckbox* GetShowFpsBox() const;

private:
    void AddDrawMethodRow(CLayoutHelper& layout);
    void AddCycleTimeRow(CLayoutHelper& layout);
    void AddFrameRateRow(CLayoutHelper& layout);

    NQTypedWndPtr<NQComboBox> m_drawMethod;
    NQTypedWndPtr<NQNumberCtrl> m_cycleTime;
    NQTypedWndPtr<NQCheckbox> m_showFps;
    C2DVisualizations& m_host;
};

// The host stores the cycle time in milliseconds; the dialog shows seconds.
inline constexpr int32_t kMillisecondsPerSecond = 1000;

// The seconds that the dialog shows for a stored cycle time.
[[nodiscard]] constexpr int32_t CycleSecondsOf(int32_t milliseconds) {
    return std::clamp(milliseconds / kMillisecondsPerSecond, CVisSettingsDlg::kShortestCycleSeconds,
                      CVisSettingsDlg::kLongestCycleSeconds);
}
