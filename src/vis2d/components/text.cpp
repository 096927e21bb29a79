/*
 * Shows a text page by page, each for a set time and with an optional pause before the next.
 * Initialize splits the pages, compiles the two equations and makes the font; new settings or a
 * new area clear m_initialized, so the next Render does this again and starts at the first page.
 * In each frame TurnPages decides whether a page is due, and DrawPage fills in the track fields,
 * lets one equation place the result and the other colour it.
 */
#include "vis2d/components/text.h"

#include <algorithm>
#include <cmath>

#include "base/scope_guard.h"
#include "core/convert/numbers.h"
#include "runtime/thread/timer.h"
#include "vis2d/components/track_text.h"
#include "vis2d/pixel_math.h"
#include "vis2d/property_list.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr wchar_t kText[] = L"Text";
constexpr wchar_t kRenderDelay[] = L"RenderDelayMilliseconds";
constexpr wchar_t kRenderDuration[] = L"RenderDuration";
constexpr wchar_t kLocationEquation[] = L"TextLocationEquation";
constexpr wchar_t kFontName[] = L"FontName";
constexpr wchar_t kFontSize[] = L"FontSize";
constexpr wchar_t kColorEquation[] = L"TextColorEquation";
constexpr wchar_t kAlignment[] = L"TextAlignment";

// The value is a sum of two choices, 0, 1 or 2 across and 0, 4 or 8 down, so Center/Bottom is 1 +
// 8 = 9. It goes to measuring and drawing as their flags, without translation.
constexpr Preset kAlignmentPresets[] = {
    {L"Left/Top", L"0"},    {L"Center/Top", L"1"},    {L"Right/Top", L"2"},
    {L"Left/Center", L"4"}, {L"Center/Center", L"5"}, {L"Right/Center", L"6"},
    {L"Left/Bottom", L"8"}, {L"Center/Bottom", L"9"}, {L"Right/Bottom", L"10"},
};

// Only a bar alone on its line parts two pages; one within a line stays in the text.
constexpr wchar_t kPageSeparator[] = L"\r\n|\r\n";
constexpr double kMaxFontHeight = 4096;  // Pixels. Taller than any frame; larger glyphs only stall the font engine.

int CALLBACK AppendFontChoice(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD /*type*/, LPARAM choices) {
    *reinterpret_cast<NQString*>(choices) += NQString(font->lfFaceName) + L"|";
    // Any other value than zero keeps the enumeration going.
    return TRUE;
}

}  // namespace

NQString CTextVisComponent::ListFontChoices() {
    // The default comes first and does not depend on the screen, so the list has an entry even if
    // no device context can be had.
    NQString choices = NQString(kDefaultFontName) + L"|";
    if (const HDC screen = ::GetDC(nullptr)) {
        const ScopeGuard release([&] { ::ReleaseDC(nullptr, screen); });
        ::EnumFontFamiliesW(screen, nullptr, AppendFontChoice, reinterpret_cast<LPARAM>(&choices));
    }
    return choices;
}

int CTextVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddText(kText, m_settings.text, CVisPropertyType::MultiLineText, L"Edit");
    list.AddInt(kRenderDelay, m_settings.delayMs);
    list.AddInt(kRenderDuration, m_settings.durationMs);
    list.AddText(kLocationEquation, m_settings.locationText);
    list.AddText(kFontName, m_settings.fontName, CVisPropertyType::FixedChoice, ListFontChoices());
    list.AddFloat(kFontSize, m_settings.fontSize);
    list.AddText(kColorEquation, m_settings.colorText);
    list.AddIntChoice(kAlignment, m_settings.alignment, kAlignmentPresets);
    return kVisOk;
}

int CTextVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kText))
            m_settings.text = record.value;
        else if (record.Is(kRenderDelay))
            m_settings.delayMs = NQTextToInt(record.value);
        else if (record.Is(kRenderDuration))
            m_settings.durationMs = NQTextToInt(record.value);
        else if (record.Is(kLocationEquation))
            m_settings.locationText = record.value;
        else if (record.Is(kFontName))
            m_settings.fontName = record.value;
        else if (record.Is(kFontSize))
            m_settings.fontSize = TextToFloat(record.value);
        else if (record.Is(kColorEquation))
            m_settings.colorText = record.value;
        else if (record.Is(kAlignment))
            m_settings.alignment = ChoiceToInt(record, kAlignmentPresets);
    }
    m_initialized = false;
    return kVisOk;
}

int CTextVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    // The font's height comes from the area's diagonal and the measured size from its width, so
    // both have to be made again.
    m_initialized = false;
    return kVisOk;
}

int CTextVisComponent::Initialize() {
    m_pages = SplitText(m_settings.text, kPageSeparator);
    m_pageIndex = kNoPageYet;

    NQString location = m_settings.locationText;
    location.MakeLower();  // As names are matched.
    // A plain search, so a longer name that contains one of the words also counts. That only costs
    // a measurement that the equation does not use.
    m_placeReadsSize = location.Find(L"width") >= 0 || location.Find(L"height") >= 0;
    // MeasureText compares nothing but the text. Font, flags and width change only by way of this
    // method, so it has to drop the old size.
    m_isMeasured = false;
    m_location.Compile(m_settings.locationText);
    // These stand for corners that the equation leaves out: the full width, and the middle fifth
    // of the height.
    m_location[L"x1"] = 0;
    m_location[L"y1"] = 0.4F;
    m_location[L"x2"] = 1;
    m_location[L"y2"] = 0.6F;

    m_color.Compile(m_settings.colorText);
    m_color[L"r"] = m_color[L"g"] = m_color[L"b"] = 1;

    MakeFont();
    m_initialized = true;
    return kVisOk;
}

void CTextVisComponent::MakeFont() {
    const float diagonal =
        std::sqrt(static_cast<float>(m_area.Width() * m_area.Width() + m_area.Height() * m_area.Height()));
    NQFontDescriptor font;
    // An area of 640 by 480 has a diagonal of 800; times 0.012 that is 9.6, cut to 9 and doubled
    // to 18 pixels. A negative size ends up as 0.
    font.height = std::clamp(2.0 * TruncateToInt(diagonal * m_settings.fontSize), 0.0, kMaxFontHeight);
    if (!m_settings.fontName.EqualsNoCase(kDefaultFontName))
        font.typeName = m_settings.fontName;
    m_font = font.CreateFont();
}

int CTextVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();
    // The order matters: TurnPages divides by the page count, so there must be a page, and before
    // its first call m_pageIndex is -1 and no valid index. An empty page takes up its time but
    // draws nothing.
    if (!m_pages.IsEmpty() && TurnPages() && !m_pages[m_pageIndex].IsEmpty())
        DrawPage(target, data);
    return kVisOk;
}

// Moves on to the page that is due. False in the pause between two pages.
bool CTextVisComponent::TurnPages() {
    const int64_t now = GetMonotonicMilliseconds();
    if (m_pageIndex != kNoPageYet) {
        const int64_t elapsed = static_cast<uint32_t>(now - m_pageStartMs);
        // With a duration of 2000 and a delay of 5000, a page shows up to 2000, nothing shows
        // until 5000, and then the next page begins. With a delay of 1000 there is no pause, and
        // the next page follows at 2001.
        if (elapsed <= m_settings.durationMs)
            return true;
        if (elapsed < m_settings.delayMs)
            return false;
    }
    // Turns the first call's -1 into 0 and goes from the last page back to the first. However long
    // ago the last paint was, it moves on by one page.
    m_pageIndex = (m_pageIndex + 1) % m_pages.GetCount();
    m_pageStartMs = now;
    return true;
}

void CTextVisComponent::DrawPage(IVisBuffer& target, ILegacyDataObject& data) {
    INQImage* image = target.GetImage(kCurrentImage);
    if (!image)
        return;

    // Filled in before placing, since the location equation may need the size of the finished
    // text.
    const NQString text = FillTrackFields(m_pages[m_pageIndex], data);
    const auto flags = static_cast<uint32_t>(m_settings.alignment);
    const NQRect place = PlaceText(text, flags, target.GetSize(), data);
    m_color.Evaluate(data);
    image->DrawText(text, place, PackEquationColor(m_color[L"r"], m_color[L"g"], m_color[L"b"]), m_font.Get(), flags);
    ::GdiFlush();
}

NQSize CTextVisComponent::MeasureText(const NQString& text, uint32_t flags) {
    // The flag is needed besides the comparison, because a filled text may be empty and would then
    // equal the initial m_measuredText.
    if (!m_isMeasured || text != m_measuredText) {
        m_measuredSize = NQMeasureText(text, m_font.Get(), flags, m_area.Width());
        m_measuredText = text;
        m_isMeasured = true;
    }
    return m_measuredSize;
}

NQRect CTextVisComponent::PlaceText(const NQString& text, uint32_t flags, NQSize surface, ILegacyDataObject& data) {
    // Must come before the evaluation, which reads these values. A text 160 wide on a surface of
    // 640 gives a width of 0.25, so x1 = .5 - width / 2 is 0.375, or pixel 240.
    if (m_placeReadsSize) {
        const NQSize textSize = MeasureText(text, flags);
        m_location[L"width"] = static_cast<float>(textSize.cx) / static_cast<float>(surface.cx);
        m_location[L"height"] = static_cast<float>(textSize.cy) / static_cast<float>(surface.cy);
    }
    m_location.Evaluate(data);
    return {TruncateToInt(surface.cx * m_location[L"x1"]), TruncateToInt(surface.cy * m_location[L"y1"]),
            TruncateToInt(surface.cx * m_location[L"x2"]), TruncateToInt(surface.cy * m_location[L"y2"])};
}
