#pragma once

#include <cstdint>
#include <memory>

#include "nq/image.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/components/spectrum_bars.h"
#include "vis2d/gradient.h"
#include "vis2d/memory_budget.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_component.h"
#include "vis2d/vis_files.h"

struct CVisPropertyRecord;

// The spectrum as a row of bars with falling peak markers, painted with a gradient or cut out of a picture.
class CSpectrumAnalyzerVisComponent final : public CVisComponent {
public:
    ~CSpectrumAnalyzerVisComponent() override { CPictureLoader::Retire(std::move(m_loader)); }

    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int SetRect(const NQRect& area) override;
    int Reset() override;

private:
    // Stored in scripts. Any other value paints the bars with the gradient and no peaks.
    enum class DrawSource : int32_t { Gradient = 0, Image = 1 };

    struct Settings {
        DrawSource drawSource = DrawSource::Gradient;
        bool drawPeaks = true;
        bool drawBars = true;
        bool mirrored = true;
        NQString imageFile = kCoverArtPlaceholder;
        SpectrumScale scale;
        SpectrumPhysics physics;
        float barWidth = 0.01F;     // Of the surface's width.
        float barSpacing = 0.003F;  // Likewise.
        float peakHeight = 0;       // Of the surface's height; used only when mirrored.
        uint32_t peakColor = 0xFFFFFF;
        FractionRect mainRectangle;
    };

    // Where the bars stand in this frame, in pixels.
    struct Columns {
        [[nodiscard]] NQRect Rect(int index, int top, int bottom) const {
            return {first + index * step, top, first + index * step + width, bottom};
        }

        int count = 0;
        int first = 0;
        int step = 0;   // Negative when the bars run leftwards.
        int width = 0;  // Likewise.
    };

    void SetNumberProperty(const CVisPropertyRecord& record);
    void Restart(ILegacyDataObject& data);
    void LoadPicture(ILegacyDataObject& data);
    [[nodiscard]] bool TakeLoadedPicture();
    [[nodiscard]] Columns PlaceColumns(int surfaceWidth) const;
    [[nodiscard]] int BaseRow() const;
    [[nodiscard]] int Rise(int height) const;
    void DrawBars(IVisBuffer& target, const Columns& columns);
    void DrawPeaks(IVisBuffer& target, const Columns& columns) const;
    void DrawPicturePart(IVisBuffer& target, const NQRect& rect) const;

    Settings m_settings;
    CGradientEx m_gradient;
    float m_cyclePosition = 0;
    NQRect m_area;
    NQRect m_mainRect;
    SpectrumBars m_bars;
    NQOwned<INQImage> m_picture;
    CVisMemoryShare m_pictureMemory;  // Of the script's budget; a picture that it has no room for is let go.
    NQString m_wantedPath;            // The picture to load next, scaled to the main rectangle; empty for none.
    NQSize m_wantedSize;
    std::unique_ptr<CPictureLoader> m_loader;  // Null when none is at work.
    NQString m_loadingPath;
    NQSize m_loadingSize;
    NQString m_unreachableAddress;  // Not tried again at a restart: it has cost a download's whole wait once already.
};
