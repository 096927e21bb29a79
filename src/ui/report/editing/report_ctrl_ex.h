#pragma once

#include "ui/report/editing/edit_report_ctrl.h"

// The complete tree control. It adds the lasso, a hook for dragging the selected items, and type-ahead in the column
// that was clicked last.
class NQReportCtrlEx : public NQInPlaceEditReportCtrl {
public:
    // With the right button, and if allowed also with the left from an item that is not selected.
    void SetLassoEnabled(bool on) { m_lassoEnabled = on; }
    void SetLeftButtonLasso(bool on) { m_leftButtonLasso = on; }

    void OnTimer(uint32_t id) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnRButtonDown(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    // The dragged items on a picture of the client area's size. The area's corner is where the mouse holds it.
    bool GetWindowImage(NQOwned<INQImage>& image, NQRect& area) override;

    bool IsLassoActive() const override { return m_lassoActive; }
    bool MatchesTypedText(const NQString& text, const NQReportCtrlItem& item) override;

protected:
    virtual bool BeginDrag(const NQItemArray&, const NQPoint&) { return false; }
    [[nodiscard]] virtual bool CanStartLasso(const NQPoint& pressPoint);
    virtual void RememberCellUnderCursor();

    void PaintOverlay(CGDIBuffer& buffer, const NQRect& itemsArea, const NQRect& clip) override;

private:
    void StartLassoOrDrag(const NQPoint& point);
    [[nodiscard]] NQPoint ToLassoPoint(const NQPoint& point) const;
    [[nodiscard]] NQRect GetLassoRect() const;
    void UpdateLasso(const NQPoint& point);
    void EndLasso();

    NQItemArray m_dragItems;

    bool m_lassoEnabled = false;
    bool m_leftButtonLasso = false;
    bool m_lassoActive = false;
    NQSelectMode m_lassoMode = NQSelectMode::Replace;
    NQPoint m_lassoAnchor;  // These two are in content coordinates.
    NQPoint m_lassoCorner;
};
