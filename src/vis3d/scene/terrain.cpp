#include "vis3d/scene/terrain.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/images.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"

namespace {

constexpr float kSideLength = 20;
constexpr NQVector3 kCorner{-10, -5, -10};

// From band 0 at the centre to band `cells` at the corners.
std::vector<int> MapVerticesToBands(int cells) {
    const int middle = cells / 2;
    const auto distance = [](int across, int along) { return std::sqrt(across * across + along * along); };
    const double farthest = distance(middle, middle);

    std::vector<int> bands;
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column)
            bands.push_back(
                std::min(static_cast<int>(distance(column - middle, row - middle) * cells / farthest), cells));
    return bands;
}

}  // namespace

CDXTerrain::CDXTerrain(CDXCore& core, int cellsPerSide)
    : CDXObject(core),
      m_picture(AddNewChild<CDXBuffer>()),
      m_mesh(AddNewChild<CDXMesh>()),
      m_cellsPerSide(cellsPerSide),
      m_analyzer(cellsPerSide + 1),
      m_bands(MapVerticesToBands(cellsPerSide)),
      m_heights(m_bands.size()) {}

void CDXTerrain::Update(float elapsedMs) {
    IDXCoreDataSource& source = m_core.GetDataSource();
    if (m_mesh->IsEmpty() || source.HasFileChanged())
        m_picture->SetImage(LoadPicture().get());

    m_analyzer.Compute(source.GetVisData(), elapsedMs);
    std::ranges::transform(m_bands, m_heights.begin(), [&](int band) { return m_analyzer.GetBarHeight(band); });
    m_mesh->BuildHeightGrid({kSideLength, kSideLength, m_cellsPerSide, m_cellsPerSide, kCorner, m_heights});
}

NQOwned<INQImage> CDXTerrain::LoadPicture() const {
    NQOwned<INQImage> picture = CreateImage();
    if (!picture)
        return nullptr;

    // At the size of the picture before it; the first one has its own.
    if (const NQString file = m_core.GetPlaylist().TakeNext(); !file.IsEmpty())
        picture->LoadByName(file, m_picture->GetSize().cx, m_picture->GetSize().cy);
    if (INQImage* cover = picture->IsValid() ? nullptr : m_core.GetDataSource().GetImage())
        picture->CopyFrom(cover);
    if (!picture->IsValid())
        picture->LoadByName(FindLogoFile());
    return picture;
}

bool CDXTerrain::Draw(DXPass pass) {
    const CDXTextureScope texture(m_picture);
    return m_mesh->DrawTree(pass);
}
