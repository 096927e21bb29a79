/*
 * Warps the picture through a stored map, whose making can be spread over several paints. Outside
 * a switch, Render evaluates the change equation and may start a new map; GoOnSwitching then
 * builds it slice by slice, and until it is complete the picture is left untouched. With a
 * complete map, the scroll, zoom and rotate equations are evaluated once for the frame and passed
 * to the remap along with the edges and the shading. Initialize must have made the map and
 * restarted the equations before any of this.
 */
#include "vis2d/components/super_transform.h"

#include <cstdlib>
#include <utility>

#include "expr/fast_trig.h"
#include "vis2d/paint_steps.h"
#include "vis2d/property_list.h"

namespace {

constexpr const wchar_t* kTransformEquation = L"TransformEquation";
constexpr const wchar_t* kZoomEquation = L"ZoomEquation";
constexpr const wchar_t* kScrollEquation = L"ScrollEquation";
constexpr const wchar_t* kRotateEquation = L"RotateEquation";
constexpr const wchar_t* kTransformChangeEquation = L"TransformChangeEquation";

// These equations keep their variables from frame to frame. In the swerves, an impact sets a
// random push, and both push and offset then keep nine tenths of their size in each frame, so the
// picture swings out and settles again.
constexpr Preset kScrollPresets[] = {
    {L"(none)", L""},
    {L"Impact Swerve (some)", L"x=x*.9+vx;y=y*.9+vy;vx=if(impact,randn(.01),vx*.9);vy=if(impact,randn(.01),vy*.9);"},
    {L"Impact Swerve (more)", L"x=x*.9+vx;y=y*.9+vy;vx=if(impact,randn(.05),vx*.9);vy=if(impact,randn(.05),vy*.9);"},
    {L"Sway", L"x=sin(t/11)/40;y=sin(t/17)/40;t=t+0.3;"},
    {L"Running Up", L"y=.03;"},
    {L"Running Down", L"y=-.03;"},
    {L"Running Right", L"x=.03;"},
    {L"Running Left", L"x=-.03;"},
};

constexpr Preset kRotatePresets[] = {
    {L"(none)", L""},
    {L"Cycle Spin", L"r=sin(t)/10;t=t+.01;"},
    {L"Roll Counter-Clockwise (slow)", L"r=.01;"},
    {L"Roll Counter-Clockwise (medium)", L"r=.05;"},
    {L"Roll Counter-Clockwise (crazy)", L"r=.5;"},
    {L"Roll Clockwise (slow)", L"r=-.01;"},
    {L"Roll Clockwise (medium)", L"r=-.05;"},
    {L"Roll Clockwise (crazy)", L"r=-.5;"},
    {L"Impact Roll", L"r=r*.9+vr;vr=if(impact,randn(.05),vr*.9);"},
};

int32_t ZoomToScale(double zoom) {
    // Zoom 0 gives kFractionOne, a scale of one; 0.25 gives three quarters of it, and a negative
    // zoom gives more than one.
    return TruncateToInt(kFractionOne - static_cast<float>(zoom) * kFractionOne);
}

}  // namespace

int CSuperTransformVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kTransformEquation, m_settings.transforms.Join(kTransformSeparator), kRemapMotionPresets);
    list.AddChoice(kZoomEquation, m_settings.zoomEquation, kRemapZoomPresets);
    list.AddChoice(kScrollEquation, m_settings.scrollEquation, kScrollPresets);
    list.AddChoice(kRotateEquation, m_settings.rotateEquation, kRotatePresets);
    GetColorProperties(list);
    list.AddText(kTransformChangeEquation, m_settings.changeEquation);
    GetClipProperty(list);
    return kVisOk;
}

int CSuperTransformVisComponent::SetProperties(const CVisPropertyList* list) {
    // Back to the defaults first, so an equation that the list does not name does not keep its
    // earlier text.
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kTransformEquation))
            m_settings.transforms = SplitText(ChoiceToValue(record, kRemapMotionPresets), kTransformSeparator);
        else if (record.Is(kZoomEquation))
            m_settings.zoomEquation = ChoiceToValue(record, kRemapZoomPresets);
        else if (record.Is(kScrollEquation))
            m_settings.scrollEquation = ChoiceToValue(record, kScrollPresets);
        else if (record.Is(kRotateEquation))
            m_settings.rotateEquation = ChoiceToValue(record, kRotatePresets);
        else if (record.Is(kTransformChangeEquation))
            m_settings.changeEquation = record.value;
    }
    SetRemapProperties(list);
    return kVisOk;
}

int CSuperTransformVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();

    // A frame whose map is being made goes on with it, and hears the music of the frame that began it.
    if (!m_isSwitching) {
        ListenTo(data);
        const bool changeRequested = EvaluateChange();
        // Uses the flag as the previous switch decision left it, so it must be read before the
        // next statement overwrites it. A single change is built in slices; a second one in the
        // next decision is built as whole work.
        const bool isFirstFrame = std::exchange(m_isFirstFrame, false);
        // A change in every frame is work for every frame, which cannot wait for later paints.
        const bool isWholeWork = changeRequested && m_switchedLastFrame;
        // Paints that only go on with a map skip this block and leave the flag alone, so a change
        // requested right after a sliced build also counts as one in a row.
        m_switchedLastFrame = isFirstFrame || changeRequested;
        if (m_switchedLastFrame)
            StartSwitch(isWholeWork ? kWholeWork : kMapSlice);
    }
    // Returning here also holds the motion equations still while the map is unfinished. The paint
    // that completes the map goes on and draws with it.
    if (!GoOnSwitching())
        return kVisOk;  // The picture stays as it was.

    const std::optional<WarpFrame> frame = BeginRemap(target, AreaSize());
    if (!frame || !m_map)
        return kVisFailed;
    const MapMotion motion = EvaluateMotion();  // Before the colours: both may draw random numbers.
    m_map->Remap(*frame, motion, Edges(), EvaluateShading());
    return kVisOk;
}

int CSuperTransformVisComponent::Initialize() {
    // The old map and its share go first, so that they do not count against the budget when room
    // for the new one is requested. Without that room there is no map, and Render fails.
    m_map.reset();
    m_mapMemory.Release();
    if (!AreaSize().IsEmpty() && m_mapMemory.Hold(GetMemoryBudget(), CenteredMap::BytesFor(AreaSize())))
        m_map.emplace(AreaSize());
    // Drawn again here, because an index from an earlier, longer list could lie beyond the present
    // one.
    DrawNextTransform();
    m_isFirstFrame = true;
    m_switchedLastFrame = false;
    m_isSwitching = false;
    m_mapSource.reset();

    Restart(m_zoom, m_settings.zoomEquation);
    Restart(m_scroll, m_settings.scrollEquation);
    Restart(m_rotate, m_settings.rotateEquation);
    Restart(m_change, m_settings.changeEquation);
    // A change equation that never assigns `c` therefore asks for a change in every frame.
    m_change.Variable(L"c") = 1;
    InitializeRemap();
    return kVisOk;
}

bool CSuperTransformVisComponent::EvaluateChange() {
    // A single equation is made into a map for the first frame only, and the change equation is
    // then not evaluated at all.
    if (m_settings.transforms.GetCount() <= 1)
        return false;
    const PaintStep step(kEquationsStep);
    m_change.Evaluate();
    // With the default equation, counting from t = 0, the 202nd evaluation finds t = 201, sets `c`
    // to 1 and puts t back to 0.
    return m_change.Variable(L"c") >= 1;
}

void CSuperTransformVisComponent::StartSwitch(const WorkSlice::Limits& slice) {
    if (m_settings.transforms.IsEmpty() || !m_map)
        return;
    m_switchingTo = {m_nextTransform, Beat(), Impact()};
    // Holds only if equation, beat and impact all match the finished map. An empty m_mapSource
    // equals nothing, so a map from random numbers is made again each time.
    if (m_mapSource == m_switchingTo) {
        DrawNextTransform();  // Making the same map again would change nothing.
        return;
    }
    // From here on the map is partly overwritten and no longer matches its old source.
    m_mapSource.reset();
    Restart(m_transform, m_settings.transforms[m_nextTransform]);
    m_map->Restart();
    m_switchSlice = slice;
    m_isSwitching = true;
}

bool CSuperTransformVisComponent::GoOnSwitching() {
    if (!m_isSwitching)
        return true;
    const PaintStep step(kEquationsStep);
    WorkSlice slice(m_switchSlice);
    // Each call spends one slice and the map keeps its progress, so false means that a later paint
    // has to call again.
    if (!m_map->Build(m_transform, slice, GetMemoryBudget()))
        return false;
    if (!m_transform.DrawsRandomNumbers())
        m_mapSource = m_switchingTo;
    m_isSwitching = false;
    DrawNextTransform();
    return true;
}

void CSuperTransformVisComponent::DrawNextTransform() {
    // The remainder needs a list that is not empty, and it keeps the index within it.
    if (!m_settings.transforms.IsEmpty())
        m_nextTransform = std::rand() % m_settings.transforms.GetCount();
}

MapMotion CSuperTransformVisComponent::EvaluateMotion() {
    const PaintStep step(kEquationsStep);
    m_scroll.Evaluate();
    m_zoom.Evaluate();
    m_rotate.Evaluate();
    const auto radians = static_cast<float>(m_rotate.Variable(L"r"));
    // The scroll is cut to whole pixels before it is put into subpixels: on an area 320 wide, x =
    // .03 gives 9.6 and so moves 9 pixels, while anything under 1/320 moves none.
    return {
        .sine = TruncateToInt(FastSin(radians) * kFractionOne),
        .cosine = TruncateToInt(FastCos(radians) * kFractionOne),
        .scaleX = ZoomToScale(m_zoom.Variable(L"x")),
        .scaleY = ZoomToScale(m_zoom.Variable(L"y")),
        .scrollRight = TruncateToInt(AreaSize().cx * m_scroll.Variable(L"x")) * kSubpixels,
        .scrollUp = TruncateToInt(AreaSize().cy * m_scroll.Variable(L"y")) * kSubpixels,
    };
}
