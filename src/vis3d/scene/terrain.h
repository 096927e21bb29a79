#pragma once

#include <vector>

#include "nq/module_boundary.h"
#include "vis3d/engine/object.h"
#include "vis3d/scene/band_analyzer.h"

class CDXBuffer;
class CDXMesh;
class INQImage;

// A square sheet draped with a picture. The music raises it in rings: bass in the middle, treble at the corners.
class CDXTerrain final : public CDXObject {
public:
    CDXTerrain(CDXCore& core, int cellsPerSide);

    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

private:
    // The playlist's next one, else the playing track's, else the logo.
    [[nodiscard]] NQOwned<INQImage> LoadPicture() const;

    CDXBuffer* m_picture;
    CDXMesh* m_mesh;
    int m_cellsPerSide;
    CDXBandAnalyzer m_analyzer;
    std::vector<int> m_bands;  // The band that moves each vertex, row by row.
    std::vector<float> m_heights;
};
