#include "vis3d/scene/spectrum_analyzer.h"

#include <vector>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"

namespace {

constexpr float kPictureScale = 0.5f;
constexpr float kRowSpacing = 3;
constexpr float kCapHeight = 0.1f;  // Also the gap below a cap that rests on its bar.

}  // namespace

CDXSpectrumAnalyzer::CDXSpectrumAnalyzer(CDXCore& core, int bands, int extraRows)
    : CDXObject(core),
      m_analyzer(bands),
      m_barPicture(AddNewChild<CDXBuffer>()),
      m_capPicture(AddNewChild<CDXBuffer>()),
      m_extraRows(extraRows) {}

void CDXSpectrumAnalyzer::Update(float elapsedMs) {
    m_analyzer.Compute(m_core.GetDataSource().GetVisData(), elapsedMs);
}

bool CDXSpectrumAnalyzer::Draw(DXPass pass) {
    RefreshPictures();

    // Off centre, so that the camera looks at the livelier low bands.
    const int bandAtOrigin = m_analyzer.GetBandCount() / 4;
    std::vector<BoxShape> bars, caps;
    for (int band = 0; band < m_analyzer.GetBandCount(); ++band) {
        const auto x = static_cast<float>(band - bandAtOrigin);
        bars.push_back({.size = {1, m_analyzer.GetBarHeight(band), 1}, .corner = {x, 0, 0}});
        caps.push_back({.size = {1, kCapHeight, 1}, .corner = {x, m_analyzer.GetPeakHeight(band) + kCapHeight, 0}});
    }
    DrawRows(bars, *m_barPicture, pass);
    DrawRows(caps, *m_capPicture, pass);
    return true;
}

void CDXSpectrumAnalyzer::RefreshPictures() {
    const bool newTrack = m_core.GetDataSource().HasFileChanged();
    if (newTrack || !m_barPicture->HasTexture())
        m_barPicture->LoadLogo(kPictureScale);
    if (newTrack || !m_capPicture->HasTexture())
        m_capPicture->PickPicture(kPictureScale);
}

void CDXSpectrumAnalyzer::DrawRows(std::span<const BoxShape> row, const CDXBuffer& picture, DXPass pass) {
    const DXRef<CDXMesh> mesh = new CDXMesh(m_core);
    mesh->BuildBoxes(row);
    mesh->ShareTexture(picture.GetTexture());

    CPosition place;
    for (int index = -(m_extraRows / 2); index <= m_extraRows / 2; ++index) {
        place.position.z = index * kRowSpacing;
        DrawAt(*mesh, place, pass);
    }
}
