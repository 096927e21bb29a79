/*
 * Turns the analyzer's settings and gradient into a list of named properties, and reads such a
 * list back into them. Both directions share the property names and presets, and the plain numbers
 * also share two tables of references into the settings, so that one entry there serves both.
 * Reading starts from the defaults, takes the records one by one and leaves those without a branch
 * of their own to the number tables. It ends by clearing the initialized flag, upon which the next
 * frame works out the main rectangle, the bars and the picture afresh.
 */
#include <array>
#include <type_traits>

#include "vis2d/components/spectrum_analyzer.h"
#include "vis2d/property_list.h"

namespace {

constexpr wchar_t kDrawSource[] = L"DrawSource";
constexpr wchar_t kChannels[] = L"Channels";
constexpr wchar_t kDrawPeaks[] = L"DrawPeaks";
constexpr wchar_t kDrawBars[] = L"DrawBars";
constexpr wchar_t kMirrored[] = L"Mirrored";
constexpr wchar_t kImageFile[] = L"ImageFile";
constexpr wchar_t kPeakColor[] = L"PeakColor";
constexpr wchar_t kGradient[] = L"Gradient";
constexpr wchar_t kMainRectangle[] = L"MainRectangle";

constexpr Preset kDrawSourcePresets[] = {{L"Gradient", L"0"}, {L"Image", L"1"}};
constexpr Preset kChannelPresets[] = {{L"Middle", L"0"}, {L"Left", L"1"}, {L"Right", L"2"}};
// Taken off the velocity in each frame, in 1/256 of a height unit. With 1024, a bar at rest keeps
// its height in the first frame, then falls by 4 units and by 8, out of a full height of 1000.
constexpr Preset kGravityPresets[] = {
    {L"Ultra-Low", L"128"}, {L"Low", L"512"}, {L"Normal", L"1024"}, {L"High", L"2048"}, {L"Ultra-High", L"8192"},
};
constexpr Preset kTerminalVelocityPresets[] = {{L"(none)", L"0"}};
// Multiplies the height by which a bar overtakes its peak: 15 and a jump of 100 units give a
// velocity of 1500, which lifts the peak by 5 units in the next frame.
constexpr Preset kThrowForcePresets[] = {{L"(none)", L"0"}, {L"Some", L"15"}, {L"More", L"35"}, {L"Crazy", L"100"}};
constexpr Preset kElementCountPresets[] = {{L"All", L"512"}, {L"Ignore Highest Frequencies", L"400"}};
// The exponent of a bar's position. Halfway along, 512 elements give an end bin of 256 with 1 but
// of 64 with 3; a bar whose share is used up already still moves on by one bin.
constexpr Preset kFrequencyScalePresets[] = {
    {L"Linear", L"1"},
    {L"Squish Highs (some)", L"3"},
    {L"Squish Highs (more)", L"5"},
    {L"Squish Highs (a lot)", L"8"},
};
constexpr Preset kTopWeightPresets[] = {
    {L"Don't Amplify Highs", L"0"},
    {L"Amplify Highs (some)", L"5"},
    {L"Amplify Highs (more)", L"10"},
    {L"Amplify Highs (a lot)", L"15"},
};
// An exponent in hundredths, applied to a loudness from 0 to 1, so smaller values lift more: with
// 50, a quarter of the full loudness reads as a half.
constexpr Preset kUpScalePresets[] = {
    {L"(none)", L"100"},
    {L"Raise Bars (some)", L"80"},
    {L"Raise Bars (more)", L"50"},
    {L"Raise Bars (a lot)", L"30"},
};
// A fraction of the surface's width, cut to whole pixels but at least one: 0.01 of 250 pixels
// gives 2, and 0 still gives 1.
constexpr Preset kBarWidthPresets[] = {
    {L"Ultra-Thin", L"0"}, {L"Thin", L"0.005"}, {L"Medium", L"0.01"}, {L"Thick", L"0.02"}, {L"Ultra-Thick", L"0.1"},
};
constexpr Preset kBarSpacingPresets[] = {{L"(none)", L"0"}, {L"Some", L"0.003"}, {L"Too Thick", L"0.1"}};
constexpr Preset kPeakHeightPresets[] = {{L"Thin", L"0"}, {L"Medium", L"0.008"}};

// Ties a property's name and presets to the setting itself: assigning to `value` changes the
// settings, so a table must not outlive them.
template <typename Number>
struct NumberProperty {
    const wchar_t* name;
    Number& value;
    PresetTable presets;
};

// The two tables point into the settings, which may be const.
template <typename Settings>
auto IntegerProperties(Settings& settings) {
    // Binds by the order of declaration in SpectrumPhysics: swapping its two motions there would
    // swap bars and peaks here without an error.
    auto& [bars, peaks, throwForce] = settings.physics;
    // The doubled parentheses make decltype keep the constness of `settings`, which gives const
    // int for GetProperties and int for SetNumberProperty.
    return std::to_array<NumberProperty<std::remove_reference_t<decltype((settings.scale.upScale))>>>({
        {L"PeakGravity", peaks.gravity, kGravityPresets},
        {L"BarGravity", bars.gravity, kGravityPresets},
        {L"PeakTerminalVelocity", peaks.terminalVelocity, kTerminalVelocityPresets},
        {L"BarTerminalVelocity", bars.terminalVelocity, kTerminalVelocityPresets},
        {L"PeakThrowForce", throwForce, kThrowForcePresets},
        {L"FFTElements", settings.scale.elementCount, kElementCountPresets},
        {L"FrequencyScale", settings.scale.frequencyScale, kFrequencyScalePresets},
        {L"TopWeight", settings.scale.topWeight, kTopWeightPresets},
        {L"UpScale", settings.scale.upScale, kUpScalePresets},
    });
}

template <typename Settings>
auto FloatProperties(Settings& settings) {
    return std::to_array<NumberProperty<std::remove_reference_t<decltype((settings.barWidth))>>>({
        {L"BarWidth", settings.barWidth, kBarWidthPresets},
        {L"BarSpacing", settings.barSpacing, kBarSpacingPresets},
        {L"PeakHeight", settings.peakHeight, kPeakHeightPresets},
    });
}

}  // namespace

int CSpectrumAnalyzerVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddIntChoice(kDrawSource, static_cast<int>(m_settings.drawSource), kDrawSourcePresets);
    list.AddIntChoice(kChannels, static_cast<int>(m_settings.scale.channels), kChannelPresets);
    list.AddIntChoice(kDrawPeaks, m_settings.drawPeaks, kYesNoPresets);
    list.AddIntChoice(kDrawBars, m_settings.drawBars, kYesNoPresets);
    list.AddIntChoice(kMirrored, m_settings.mirrored, kYesNoPresets);
    list.AddText(kImageFile, m_settings.imageFile);
    for (const auto& [name, value, presets] : IntegerProperties(m_settings))
        list.AddIntChoice(name, value, presets);
    for (const auto& [name, value, presets] : FloatProperties(m_settings))
        list.AddFloatChoice(name, value, presets);
    list.AddText(kPeakColor, ColorToText(m_settings.peakColor));
    list.AddChoice(kGradient, m_gradient.ToText(), GradientPresets());
    list.AddChoice(kMainRectangle, RectToText(m_settings.mainRectangle), kRectanglePresets);
    return kVisOk;
}

int CSpectrumAnalyzerVisComponent::SetProperties(const CVisPropertyList* list) {
    // A property that the list leaves out goes back to its default, the gradient included; of two
    // records with one name, the later wins.
    m_settings = {};
    m_gradient.FromText(kDefaultGradientText);
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        // The number is not checked against the presets: another one is kept as it is, and
        // GetProperties hands it out again.
        if (record.Is(kDrawSource))
            m_settings.drawSource = DrawSource{ChoiceToInt(record, kDrawSourcePresets)};
        else if (record.Is(kChannels))
            m_settings.scale.channels = AudioChannel{ChoiceToInt(record, kChannelPresets)};
        else if (record.Is(kDrawPeaks))
            m_settings.drawPeaks = ChoiceToBool(record);
        else if (record.Is(kDrawBars))
            m_settings.drawBars = ChoiceToBool(record);
        else if (record.Is(kMirrored))
            m_settings.mirrored = ChoiceToBool(record);
        else if (record.Is(kImageFile))
            m_settings.imageFile = record.value;
        else if (record.Is(kPeakColor))
            m_settings.peakColor = TextToColor(record.value);
        else if (record.Is(kGradient))
            m_gradient.FromText(ChoiceToValue(record, GradientPresets()));
        else if (record.Is(kMainRectangle))
            TextToRect(ChoiceToValue(record, kRectanglePresets), m_settings.mainRectangle);
        else
            SetNumberProperty(record);
    }
    m_initialized = false;
    return kVisOk;
}

void CSpectrumAnalyzerVisComponent::SetNumberProperty(const CVisPropertyRecord& record) {
    // The const covers the table's entry, not the setting that `value` refers to, so the
    // assignment reaches m_settings. A name found in neither table changes nothing.
    for (const auto& [name, value, presets] : IntegerProperties(m_settings)) {
        if (record.Is(name))
            value = ChoiceToInt(record, presets);
    }
    for (const auto& [name, value, presets] : FloatProperties(m_settings)) {
        if (record.Is(name))
            value = ChoiceToFloat(record, presets);
    }
}
