/*
 * Runs two equations in every frame, turns their result into a displacement grid and remaps the
 * picture through it. Render initializes if needed, then takes in the sound data, evaluates the
 * motion and remaps, in that order.
 */
#include "vis2d/components/dynamic_transform.h"

#include "vis2d/paint_steps.h"
#include "vis2d/property_list.h"

namespace {

constexpr const wchar_t* kPixelEquation = L"PixelEquation";
constexpr const wchar_t* kFrameEquation = L"FrameEquation";

}  // namespace

int CDynamicTransformVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kPixelEquation, m_settings.pixelEquation, kRemapMotionPresets);
    list.AddChoice(kFrameEquation, m_settings.frameEquation, kRemapMotionPresets);
    GetColorProperties(list);
    GetClipProperty(list);
    return kVisOk;
}

int CDynamicTransformVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kPixelEquation))
            m_settings.pixelEquation = ChoiceToValue(record, kRemapMotionPresets);
        else if (record.Is(kFrameEquation))
            m_settings.frameEquation = ChoiceToValue(record, kRemapMotionPresets);
    }
    SetRemapProperties(list);
    return kVisOk;
}

int CDynamicTransformVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();

    ListenTo(data);
    EvaluateMotion();

    const std::optional<WarpFrame> frame = BeginRemap(target, AreaSize());
    // The equations have already run by now, so the motion goes on through frames that fail here.
    if (!frame || !m_grid)
        return kVisFailed;
    m_grid->Remap(*frame, Edges(), EvaluateShading());
    return kVisOk;
}

void CDynamicTransformVisComponent::EvaluateMotion() {
    const PaintStep step(kEquationsStep);
    // Runs first, so that the grid points see this frame's variables and not the last one's.
    m_frame.Evaluate();
    if (m_grid)
        m_grid->Update(m_pixel, GetMemoryBudget());
}

int CDynamicTransformVisComponent::Initialize() {
    // The old grid and its share of the budget go first, so that they do not count against the new
    // one.
    m_grid.reset();
    m_gridMemory.Release();
    if (!AreaSize().IsEmpty() && m_gridMemory.Hold(GetMemoryBudget(), DisplacementGrid::BytesFor(AreaSize())))
        m_grid.emplace(AreaSize());

    // Both evaluators get the same table before either text is compiled, so that a name means one
    // variable in both.
    m_frame.ShareVariables(m_motionVariables);
    m_pixel.ShareVariables(m_motionVariables);
    RestartVariables(m_motionVariables);
    m_frame.Compile(m_settings.frameEquation);
    m_pixel.Compile(m_settings.pixelEquation);
    InitializeRemap();
    return kVisOk;
}
