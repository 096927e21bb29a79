#pragma once

#include <atomic>
#include <memory>

#include "ui/core/host/control_wnd.h"
#include "ui/core/paint/background.h"
#include "ui/report/model/report_layout.h"
#include "ui/report/view/list_theme.h"

class NQRedrawThread;

// Joins the model to a windowless control and paints it: font and colours, the items in view, and the frames of a
// smooth scroll.
class NQReportCtrlDraw : public NQControlWnd, public NQReportCtrlLayout {
public:
    NQReportCtrlDraw();
    ~NQReportCtrlDraw() override;

    using NQReportCtrlLayout::RecalcLayout;

    // The control draws with its own copy of the font. Null is the default font.
    void SetFont(INQFont* font);
    void SetFont(NQFontHandle font, bool redraw = false) override;
    NQFontHandle GetFont() const override;
    int32_t GetTextHeight() const override { return m_textHeight; }
    int32_t GetAverageCharWidth() const override { return m_averageCharWidth; }

    // Reads the colours again and goes back to the default font.
    virtual void ApplyTheme();
    [[nodiscard]] NQListTheme& GetTheme() { return m_theme; }
    [[nodiscard]] const NQListTheme& GetTheme() const { return m_theme; }
    // A strip from which icons are drawn in place of the list painter's.
    void SetIconImages(NQOwned<INQImage> strip);
    [[nodiscard]] INQImage* GetIconImages() const { return m_iconImages.get(); }

    [[nodiscard]] bool ShowTopLevelExpandButtons() const { return m_showTopLevelExpandButtons; }
    void SetShowTopLevelExpandButtons(bool on) { m_showTopLevelExpandButtons = on; }
    // Lines leaves up with their siblings that have an expand button.
    [[nodiscard]] bool IndentLeaves() const { return m_indentLeaves; }
    void SetIndentLeaves(bool on) { m_indentLeaves = on; }
    [[nodiscard]] bool ReserveIconSpace() const { return m_reserveIconSpace; }
    void SetReserveIconSpace(bool on) { m_reserveIconSpace = on; }

    // Whether the selection is drawn as that of the focused control.
    [[nodiscard]] virtual bool HasFocusWithin() const { return HasFocus(NQFocusScope::SelfOrInside); }
    virtual void PaintCheckBox(NQCheckState state, CGDIBuffer& buffer, const NQRect& rect);
    virtual void PaintIcon(int32_t icon, CGDIBuffer& buffer, const NQRect& rect);
    virtual bool PaintItem(const NQReportPaintPass& pass, NQReportCtrlItem& item, CGDIBuffer& buffer);
    void RedrawItem(const NQReportCtrlItem* item);

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void UpdateHotState(const NQPoint& cursor) override;
    void AdjustRedrawRect(NQRect& rect) override;
    void OnInitialize() override;
    void OnTerminate() override;

    void OnChange(uint32_t changes) override;
    NQWnd* GetWindow() override { return this; }

protected:
    // How many threads may paint items at once.
    [[nodiscard]] virtual int32_t GetWorkerCount() const { return 1; }
    // Before a paint that shows another part of the content than the last.
    virtual void OnScrolled() {}
    virtual void PaintBackground(CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip, bool disabled);
    virtual void PaintOverlay(CGDIBuffer&, const NQRect& /*itemsArea*/, const NQRect& /*clip*/) {}

    void OnAfterLayout() override;
    void StartSmoothScroll() override;
    void StopSmoothScroll() override;

    [[nodiscard]] NQReportPaintPass MakePaintPass(const NQPoint& cursor);

private:
    class Worker;

    void PaintContent(CGDIBuffer& buffer, const NQRect& clip, const NQReportPaintPass& pass);
    void PaintItems(CGDIBuffer& buffer, const NQRect& clip, NQReportPaintPass pass);
    void PaintBorder(CGDIBuffer& buffer);
    // The item's rectangle and the space below it, down to `next`.
    [[nodiscard]] NQRect GetPaintArea(const NQReportCtrlItem& item, const NQReportCtrlItem* next);
    void ReleaseFont();

    NQListTheme m_theme;
    NQOwned<INQImage> m_iconImages;
    NQBackground m_background;
    NQFontHandle m_ownFont;  // Lent to the window base, so released only after that has let go.
    int32_t m_textHeight = kDefaultTextHeight;
    int32_t m_averageCharWidth = kDefaultCharWidth;
    bool m_showTopLevelExpandButtons = true;
    bool m_indentLeaves = false;
    bool m_reserveIconSpace = false;

    bool m_repaintRequested = false;
    NQPoint m_lastPaintedScroll = kNoPoint;
    std::atomic<bool> m_stepping = false;            // A paint is about to follow, so nothing need ask for one.
    std::unique_ptr<NQRedrawThread> m_redrawThread;  // While a smooth scroll runs.
};
