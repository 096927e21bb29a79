#pragma once

#include <memory>
#include <optional>

#include "ui/controls/tooltip/tooltip_provider.h"
#include "ui/report/view/report_ctrl.h"

class NQReportCtrlTooltip;

struct NQTruncatedText {
    NQRect screenRect;
    bool multiValue = false;  // Its values, separated by ";", are shown one to a line.
};

// Adds two tooltips: the whole text of a cell that is cut off, laid over it, and whatever a subclass has to say about
// an item. A key's `item` is the item's address.
class NQTooltipReportCtrl : public NQReportCtrl {
public:
    NQTooltipReportCtrl();
    ~NQTooltipReportCtrl() override;

    // Nothing when the text fits.
    [[nodiscard]] virtual std::optional<NQTruncatedText> IsTextTruncated(const NQReportCtrlItem& item, int32_t column);
    // Null for a key without an item, or whose item is gone.
    [[nodiscard]] NQReportCtrlItem* GetTooltipItem(const NQTooltipKey& key) const;

    // The main tooltip, as ITooltipGetInfo asks for it.
    virtual bool GetTooltip(const NQTooltipKey&, NQString& /*text*/, NQTooltipPicture&, bool& /*slow*/) {
        return false;
    }
    virtual bool FetchTooltip(const NQTooltipKey&, NQString& /*text*/, NQTooltipPicture&) { return false; }
    [[nodiscard]] virtual int32_t GetTooltipDelay(const NQTooltipKey&) { return ITooltipGetInfo::kWindowsDelay; }

    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnInitialize() override;
    void OnTerminate() override;
    void DestroyTooltip() override;
    void OnChange(uint32_t changes) override;

private:
    std::unique_ptr<NQReportCtrlTooltip> m_mainTooltip;
    std::unique_ptr<NQReportCtrlTooltip> m_truncationTooltip;
};
