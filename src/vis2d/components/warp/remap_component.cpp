/*
 * Keeps the settings and equation state of a remap effect and turns them into the fade and add
 * words of a frame. A new rectangle or new properties only clear m_initialized; InitializeRemap
 * then compiles both equations again and sets it. ListenTo writes beat and impact into variables
 * that both equations share, so it has to run before EvaluateShading for the colours to follow the
 * current data.
 */
#include "vis2d/components/warp/remap_component.h"

#include "vis2d/paint_steps.h"
#include "vis2d/player_data.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_clock.h"

namespace {

constexpr const wchar_t* kColorFadeEquation = L"ColorFadeEquation";
constexpr const wchar_t* kColorAddEquation = L"ColorAddEquation";
constexpr const wchar_t* kClipAtBorders = L"ClipAtBorders";

// The outputs are read only after the run. An r of 0.5 at the fade's scale of 204 becomes the word
// 102.
ChannelWords EvaluateChannels(CMathEvaluator& equation, double scale) {
    equation.Evaluate();
    return ToChannelWords(equation.Variable(L"r"), equation.Variable(L"g"), equation.Variable(L"b"), scale);
}

}  // namespace

int CRemapVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    m_initialized = false;
    return kVisOk;
}

void CRemapVisComponent::GetColorProperties(CVisPropertyList& list) const {
    list.AddChoice(kColorFadeEquation, m_remapSettings.fadeEquation, kRemapFadePresets);
    list.AddChoice(kColorAddEquation, m_remapSettings.addEquation, kRemapAddPresets);
}

void CRemapVisComponent::GetClipProperty(CVisPropertyList& list) const {
    list.AddIntChoice(kClipAtBorders, m_remapSettings.edges == RemapEdges::Clip, kYesNoPresets);
}

void CRemapVisComponent::SetRemapProperties(const CVisPropertyList* list) {
    // Back to the defaults first, so a property missing from the list does not keep its earlier
    // value.
    m_remapSettings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kColorFadeEquation))
            m_remapSettings.fadeEquation = ChoiceToValue(record, kRemapFadePresets);
        else if (record.Is(kColorAddEquation))
            m_remapSettings.addEquation = ChoiceToValue(record, kRemapAddPresets);
        else if (record.Is(kClipAtBorders))
            m_remapSettings.edges = ChoiceToBool(record) ? RemapEdges::Clip : RemapEdges::Wrap;
    }
    m_initialized = false;
}

void CRemapVisComponent::InitializeRemap() {
    Restart(m_fade, m_remapSettings.fadeEquation);
    // Has to follow Restart, which clears the variables. A channel that the equation never assigns
    // then fades by 1.
    for (const wchar_t* channel : {L"r", L"g", L"b"})
        m_fade.Variable(channel) = 1;
    Restart(m_add, m_remapSettings.addEquation);
    SeedRandomFromClock();
    m_initialized = true;
}

void CRemapVisComponent::RestartVariables(CVariableTable& table) const {
    CMathEvaluator::ClearVariables(table);
    CMathEvaluator::LinkVariables(table, m_sharedVariables);
}

void CRemapVisComponent::Restart(CMathEvaluator& evaluator, const wchar_t* equation) const {
    RestartVariables(evaluator.Variables());
    evaluator.Compile(equation);
}

void CRemapVisComponent::ListenTo(ILegacyDataObject& data) {
    // m_beat and m_impact refer to entries of m_sharedVariables, so these assignments are all that
    // updates the table.
    m_beat = IsBeat(data);
    m_impact = IsImpact(data);
}

Shading CRemapVisComponent::EvaluateShading() {
    const PaintStep step(kEquationsStep);
    return {.fade = EvaluateChannels(m_fade, kFadeScale), .add = EvaluateChannels(m_add, kAddScale)};
}
