#include "ui/core/paint/draw_wnd.h"

#include "ui/core/display/units.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/paint/animation_helper.h"
#include "ui/core/paint/background.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr uint32_t kIdleReleaseMs = 2500;

}  // namespace

NQDrawWnd::NQDrawWnd() = default;
NQDrawWnd::~NQDrawWnd() = default;

void NQDrawWnd::OnTerminate() {
    ReleaseBuffers();
    NQSystemWnd::OnTerminate();
}

LRESULT NQDrawWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMessagePrint || message == kMessagePaintBackground)
        return wParam && AnswerPaintRequest(*reinterpret_cast<const NQPaintRequest*>(wParam));
    if (message == WM_ENABLE)
        Redraw();
    return NQSystemWnd::WindowProc(message, wParam, lParam);
}

void NQDrawWnd::OnTimer(uint32_t id) {
    if (m_fades && m_fades->OnTimer(id))
        return;
    if (id != kTimerReleaseBuffers) {
        NQSystemWnd::OnTimer(id);
        return;
    }
    KillTimer(kTimerReleaseBuffers);
    if (ReleasesWhenIdle())
        ReleaseBuffers();
}

void NQDrawWnd::OnPaint(HDC dc, const NQRect& invalid) {
    if (m_state != NQWndState::Running)
        return;

    const NQWndDeleteProbe probe(this);
    UpdateHotState(NQGetCursorPosInWindow(this));
    if (!probe.IsAlive())
        return;

    const RECT covered = invalid;
    ::ValidateRect(GetHwnd(), &covered);  // What the hot state has just invalidated here is painted now anyway.
    NQRect rect = NQPixelsToUnits(invalid);
    PaintIntoBuffer(dc, rect);
}

bool NQDrawWnd::PaintIntoBuffer(HDC dc, NQRect& rect) {
    const NQRect client = GetClientRect();
    if (!GetDrawBuffer().Create(client.Width(), client.Height()))
        return false;
    if (rect.IsEmpty())
        rect = client;

    const std::shared_ptr<CGDIBuffer> buffer = m_buffer;
    INQImage& surface = *buffer->GetSurface();
    const NQWndDeleteProbe probe(this);
    buffer->SaveState();
    surface.SetClip(rect);
    if (Draw(*buffer, client, NQGetCursorPosInWindow(this)) && probe.IsAlive()) {
        if (m_fades)
            m_fades->Draw(surface);
        if (dc)
            surface.DrawToDC(dc, rect, rect);
    }
    buffer->RestoreState();
    surface.SetClip({});

    if (!probe.IsAlive() || m_buffer != buffer)
        return false;
    if (ReleasesWhenIdle())
        SetTimer(kTimerReleaseBuffers, kIdleReleaseMs);
    return true;
}

bool NQDrawWnd::AnswerPaintRequest(const NQPaintRequest& request) {
    NQRect source = request.rect;
    if (!PaintIntoBuffer(nullptr, source))
        return false;

    INQImage& surface = *m_buffer->GetSurface();
    const NQRect target = NQRect::At(request.destination, source.Size());
    if (request.image) {
        const NQDrawModeScope copying(surface, NQDrawMode::Copy);
        surface.DrawToImage(request.image, target, source);
    } else {
        surface.DrawToDC(request.dc, target, source);
    }
    return true;
}

CGDIBuffer& NQDrawWnd::GetDrawBuffer() {
    if (!m_buffer)
        m_buffer = std::make_shared<CGDIBuffer>();
    return *m_buffer;
}

void NQDrawWnd::ReleaseBuffers() {
    m_buffer.reset();
    m_backgroundCache.reset();
}

NQWndAnimationHelper& NQDrawWnd::GetAnimationHelper() {
    if (!m_fades)
        m_fades = std::make_unique<NQWndAnimationHelper>(*this);
    return *m_fades;
}

bool NQDrawWnd::PaintToBuffer(int32_t milliseconds, const NQRect& area) {
    if (NQRect rect = area; PaintIntoBuffer(nullptr, rect))
        GetAnimationHelper().StartAnimation(m_buffer->GetSurface(), rect, milliseconds);
    return true;
}

void NQDrawWnd::StopTransitions() {
    m_fades.reset();
}

void NQDrawWnd::SetFont(INQFont* font, bool redraw) {
    m_font.Reset(font);
    NQSystemWnd::SetFont(font, redraw);
    if (redraw)
        Redraw();
}

void NQDrawWnd::DrawBackground(CGDIBuffer& buffer, const NQRect& rect) {
    INQSkinPart* part = NQGetSkinPart(kSkinDialogBack);
    if (part && (!m_backgroundCache || m_backgroundCache->GetSize() != rect.Size())) {
        m_backgroundCache = NQCreateImage(rect.Size());
        if (m_backgroundCache) {
            part->Draw(m_backgroundCache.get(), m_backgroundCache->GetBounds());
            m_backgroundCache->SetDrawMode(NQDrawMode::Copy);
        }
    }
    if (part && m_backgroundCache)
        m_backgroundCache->DrawAllToImage(buffer.GetSurface(), rect);
    else
        NQDrawDialogBackground(buffer, rect);
}

bool NQDrawWnd::DrawParentBackground(CGDIBuffer& buffer, const NQRect& rect, bool fallBack) {
    const bool painted = NQDrawAncestorBackground(*this, buffer, rect);
    if (!painted && fallBack)
        DrawBackground(buffer, rect);
    return painted;
}

void NQDrawWnd::DrawSkinPart(CGDIBuffer& buffer, const NQRect& rect, const NQSkinName& name, int32_t frame) {
    INQSkinPart* part = NQGetSkinPart(name);
    if (!part || part->HasGaps())
        DrawParentBackground(buffer, rect);
    if (part)
        part->Draw(buffer.GetSurface(), rect, frame);
}
