/*
 * Draws one dot per frame from two equations, one for its place and size and one for its colour.
 * SetProperties only stores the texts and clears m_initialized; the next Render then calls
 * Initialize, which compiles both equations and turns the blend text into a number. Render
 * evaluates both against the frame's data and hands the results to DrawPolarDot. A new text
 * therefore has no effect until Initialize has run.
 */
#include "vis2d/components/particle.h"

#include "core/convert/numbers.h"
#include "vis2d/polar.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr wchar_t kParticleEquation[] = L"ParticleEquation";
constexpr wchar_t kColorEquation[] = L"ColorEquation";
constexpr wchar_t kBlendMode[] = L"BlendMode";

// The default differs from the preset in one operator. Neither shows much, but stored scripts hold both.
constexpr wchar_t kDefaultParticle[] = L"r=r+(cos(t)/50);d=abssin(t)/4;t=t+0.01;cs=(0.02)>(beat*0.15);s=(s-0.01)>cs";
constexpr wchar_t kLightWhite[] = L"r=.05;g=.05;b=.05;";
constexpr wchar_t kAddBlend[] = L"1";

constexpr Preset kParticlePresets[] = {
    {L"Center Bounce", L"r=r+(cos(t)/50);d=abssin(t)/4;t=t+0.01;cs=(0.02)}(beat*0.15);s=(s-0.01)>cs"},
};
constexpr Preset kColorPresets[] = {{L"Light White", kLightWhite}};
constexpr Preset kBlendPresets[] = {
    {L"Replace", L"0"}, {L"Add", kAddBlend}, {L"Subtract", L"2"},
    {L"Average", L"3"}, {L"Multiply", L"4"},  // Draws nothing.
};

}  // namespace

int CParticleVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kParticleEquation, m_particleText, kParticlePresets);
    list.AddChoice(kColorEquation, m_colorText, kColorPresets);
    list.AddChoice(kBlendMode, m_blendText, kBlendPresets);
    return kVisOk;
}

// Every text goes back to its default before the records are read, so a property without a record
// does not keep its earlier value. The constructor relies on this when it passes null. If a
// property comes twice, the later record wins.
int CParticleVisComponent::SetProperties(const CVisPropertyList* list) {
    m_particleText = kDefaultParticle;
    m_colorText = kLightWhite;
    m_blendText = kAddBlend;
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kParticleEquation))
            m_particleText = ChoiceToValue(record, kParticlePresets);
        else if (record.Is(kColorEquation))
            m_colorText = ChoiceToValue(record, kColorPresets);
        else if (record.Is(kBlendMode))
            m_blendText = ChoiceToValue(record, kBlendPresets);
    }
    m_initialized = false;
    return kVisOk;
}

int CParticleVisComponent::Initialize() {
    m_particle.CompileAfresh(m_particleText);
    m_color.CompileAfresh(m_colorText);
    m_blend = PixelBlend{NQTextToInt(m_blendText)};
    m_initialized = true;
    return kVisOk;
}

int CParticleVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();
    // Both equations run before any variable is read. Each has its own `r`: the particle's goes to
    // the dot, the colour's into the pixel word.
    m_particle.Evaluate(data);
    m_color.Evaluate(data);

    // Used as a pixel word without swapping, so `r` sets blue and `b` sets red. Stored scripts count on it.
    const uint32_t color = PackEquationColor(m_color[L"r"], m_color[L"g"], m_color[L"b"]);
    DrawPolarDot(CVisBufferHelper(target), static_cast<float>(m_particle[L"d"]), static_cast<float>(m_particle[L"r"]),
                 static_cast<float>(m_particle[L"s"]), color, m_blend);
    return kVisOk;
}
