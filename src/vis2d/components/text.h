#pragma once

#include <cstdint>

#include "core/containers/string_array.h"
#include "ui/core/paint/font.h"
#include "vis2d/music_equation.h"
#include "vis2d/vis_component.h"

// Pages of text with the playing track's fields, placed and coloured by two equations.
class CTextVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int SetRect(const NQRect& area) override;
    int Initialize() override;

private:
    static constexpr wchar_t kDefaultFontName[] = L"DEFAULT";
    static constexpr int kNoPageYet = -1;

    struct Settings {
        NQString text = L"ARTIST - NAME";
        int delayMs = 0;     // From the start of one page to that of the next, if longer than the duration.
        int durationMs = 0;  // How long a page shows.
        NQString locationText = L"x1=0;y1=.4;x2=1;y2=.6";
        NQString fontName = kDefaultFontName;
        float fontSize = 0.012F;  // Half the font's height, as a fraction of the area's diagonal.
        NQString colorText = L"r=1;g=1;b=1;";
        int alignment = kTextCenter | kTextMiddle;
    };

    [[nodiscard]] static NQString ListFontChoices();
    void MakeFont();
    [[nodiscard]] bool TurnPages();
    void DrawPage(IVisBuffer& target, ILegacyDataObject& data);
    [[nodiscard]] NQSize MeasureText(const NQString& text, uint32_t flags);
    [[nodiscard]] NQRect PlaceText(const NQString& text, uint32_t flags, NQSize surface, ILegacyDataObject& data);

    Settings m_settings;
    NQRect m_area;
    MusicEquation m_location;
    MusicEquation m_color;
    NQFontHandle m_font;  // Empty without the image module: the default font.
    NQStringArray m_pages;
    int m_pageIndex = kNoPageYet;
    int64_t m_pageStartMs = 0;

    // Measuring lays out the whole text, which may run far beyond the picture. It is done only for an equation that
    // reads the size, and again only when the text changes.
    bool m_placeReadsSize = false;
    NQString m_measuredText;
    NQSize m_measuredSize;
    bool m_isMeasured = false;
};
