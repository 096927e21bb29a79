#pragma once

#include <span>

#include "vis3d/engine/object.h"
#include "vis3d/scene/band_analyzer.h"

class CDXBuffer;
struct BoxShape;

// The spectrum as a row of bars with caps floating above them, repeated in depth.
class CDXSpectrumAnalyzer final : public CDXObject {
public:
    // Half of the extra rows stand in front of the middle one, and half behind.
    CDXSpectrumAnalyzer(CDXCore& core, int bands, int extraRows);

    void Update(float elapsedMs) override;
    bool Draw(DXPass pass) override;

private:
    void RefreshPictures();
    void DrawRows(std::span<const BoxShape> row, const CDXBuffer& picture, DXPass pass);

    CDXBandAnalyzer m_analyzer;
    CDXBuffer* m_barPicture;
    CDXBuffer* m_capPicture;
    int m_extraRows;
};
