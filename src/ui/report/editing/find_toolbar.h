#pragma once

#include "ui/core/host/control_wnd.h"

class NQButton;
class NQEditCtrl;
class NQInPlaceFindReportCtrl;
class NQStatic;

// The strip below a report control's items in which the user types what to find.
class NQInPlaceFindToolbarWnd : public NQControlWnd {
public:
    explicit NQInPlaceFindToolbarWnd(NQInPlaceFindReportCtrl& owner) : m_owner(owner) {}

    void SetStatus(const NQString& text);
    [[nodiscard]] NQString GetStatus() const;
    void FocusField();

    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    void OnInitialize() override;
    void OnLayout(CLayoutHelper& helper) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;

private:
    // Each of these may delete the bar.
    void OnCloseClicked();
    void OnFindNextClicked();
    void OnFindPreviousClicked();
    void OnFindAllClicked();
    void OnFindTextChanged();

    NQInPlaceFindReportCtrl& m_owner;
    NQTypedWndPtr<NQButton> m_close;
    NQTypedWndPtr<NQEditCtrl> m_field;
    NQTypedWndPtr<NQButton> m_findNext;
    NQTypedWndPtr<NQButton> m_findPrevious;
    NQTypedWndPtr<NQButton> m_findAll;
    NQTypedWndPtr<NQStatic> m_status;
};
