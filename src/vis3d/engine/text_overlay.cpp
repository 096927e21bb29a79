/*
 * Gathers blocks of text and shows them through a buffer that is rendered again only after an
 * interval, while the last picture is drawn in the frames between. Lines must be set before Draw,
 * which does nothing without them.
 */
#include "vis3d/engine/text_overlay.h"

#include "runtime/app/images.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"

namespace {

constexpr double kRenderIntervalMs = 50;  // Rendering text is slow, and faster figures could not be read.
constexpr NQVector3 kTopLeft{8, 8, 0};
constexpr int kFontSizePercent = 130;
constexpr int kFontWeightPercent = 100;

}  // namespace

CDXText2D::CDXText2D(CDXCore& core) : m_core(core) {}

CDXText2D::~CDXText2D() = default;

void CDXText2D::SetLines(const NQStringArray& lines) {
    m_blocks.Add(lines.Join(L"\r\n"));
}

NQString CDXText2D::GetText() const {
    return m_blocks.Join(L"\r\n\r\n");
}

void CDXText2D::Draw() {
    if (m_blocks.IsEmpty())
        return;
    if (!m_buffer || m_sinceRendered.ElapsedMilliseconds() > kRenderIntervalMs)
        RenderText();
    m_buffer->DrawTree(DXPass::Main);
}

void CDXText2D::RenderText() {
    if (!m_buffer) {
        m_buffer = new CDXBuffer(m_core);
        m_buffer->GetPosition().position = kTopLeft;
    }
    // The services are asked for only while there is no font. If they are unavailable, the text is
    // drawn with a null font and the next rendering tries again.
    if (INQPaintingServices* services = m_font ? nullptr : GetImageServices())
        m_font = ComPtr<INQFont>::Adopt(services->CreateFont(kFontSizePercent, kFontWeightPercent, false));
    m_buffer->DrawText(GetText(), m_font.Get());
    m_sinceRendered.Start();
}
