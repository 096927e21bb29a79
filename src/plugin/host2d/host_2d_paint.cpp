// How the host renders a frame and brings it to the screen.

#include "plugin/host2d/dx_surface.h"
#include "plugin/host2d/host_2d.h"
#include "plugin/host2d/render_size.h"
#include "ui/core/native/redraw_thread.h"
#include "vis2d/paint_steps.h"

namespace {

void FillBlack(HDC dc, const RECT& area) {
    ::SetBkColor(dc, kColorBlack);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

}  // namespace

void C2DVisualizations::ApplyDisplayQuality() {
    m_renderSize = ComputeRenderSize(GetWindowRect().Size(), m_quality);
    m_script.Layout(NQRect::OfSize(m_renderSize));
    if (m_drawMethod != DrawMethod::DirectDraw)
        m_surface.reset();
}

void C2DVisualizations::OnPaint(HDC dc, const NQRect& /*invalid*/) {
    if (m_loadPending)
        StartShowing();
    // Left without an answer, the redraw thread slows down to its time-out for as long as nothing can be seen.
    if (!IsVisible(NQScope::WithAncestors))
        return;

    if (m_script.RenderFrame(NQRect::OfSize(m_renderSize), m_showFps) != kVisOk || !PresentFrame(dc))
        FillBlack(dc, GetClientRect());
    if (m_redrawThread)
        m_redrawThread->SignalPaintDone();
}

void C2DVisualizations::StartShowing() {
    KillTimer(kRelayoutTimer);
    ApplyDisplayQuality();
    LoadScript(ReadScriptChoice());
    m_loadPending = false;
}

// False when the window should be black instead.
bool C2DVisualizations::PresentFrame(HDC dc) {
    const PaintStep step(kPresentingStep);
    const IVisBuffer& frame = m_script.GetRootGroup().GetSurface();
    switch (m_drawMethod) {
    case DrawMethod::DirectDraw:
        return PresentWithDirectDraw(frame);
    case DrawMethod::Gdi:
        if (INQImage* image = frame.GetImage(kCurrentImage))
            image->DrawToDC(dc, GetClientRect(), image->GetBounds());
        return true;
    }
    return false;
}

bool C2DVisualizations::PresentWithDirectDraw(const IVisBuffer& frame) {
    if (!m_surface)
        m_surface = std::make_unique<CDXSurface>(GetHwnd());
    const uint32_t* pixels = frame.GetBits(kCurrentImage);
    const BITMAPINFO* description = frame.GetBitmapInfo();
    return pixels && description && m_surface->Present(pixels, *description);
}
