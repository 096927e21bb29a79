/*
 * Draws a feedback effect: a drawn frame warps the current image into the other one, fades it and,
 * with flipBuffer set, swaps the two, so the result becomes the next source. SetProperties and
 * SetRect only store their input and clear m_initialized, which has Render call Initialize before
 * it draws. MakeMap then builds the map in slices over as many frames as it needs, and Warp may
 * run only once it has answered true. The scroll, zoom and colour equations run once for each warp
 * and keep their variables in between.
 */
#include "vis2d/components/transform.h"

#include <algorithm>
#include <initializer_list>

#include "core/convert/numbers.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr const wchar_t* kTransformEquation = L"TransformEquation";
constexpr const wchar_t* kScrollEquation = L"ScrollEquation";
constexpr const wchar_t* kZoomEquation = L"ZoomEquation";
constexpr const wchar_t* kColorEquation = L"ColorEquation";
constexpr const wchar_t* kDrawFrequency = L"DrawFrequency";
constexpr const wchar_t* kFlipBuffer = L"FlipBuffer";
constexpr const wchar_t* kRadiusMode = L"RadiusMode";
constexpr const wchar_t* kClipAtMaxRadius = L"ClipAtMaxRadius";
constexpr const wchar_t* kCenterPoint = L"CenterPoint";
constexpr const wchar_t* kTransformRectangle = L"TransformRectangle";

// The fourth byte carries no colour, but groups compare whole pixel words with their transparent colour.
constexpr uint16_t kFourthByteFade = 127;

constexpr Preset kScrollPresets[] = {
    {L"(none)", L"x=0;y=0;"},
    {L"Impact Swerve (small)", L"x=v;y=v;v=if(impact,randn(.08),v*.9)"},
    {L"Impact Swerve (large)", L"x=v;y=v;v=if(impact,randn(.25),v*.9)"},
};

// SetProperty and Randomize cast these numbers straight to RadiusMode, so they must stay equal to
// its values.
constexpr Preset kRadiusModePresets[] = {
    {L"Smallest Dimension", L"0"},
    {L"Largest Dimension", L"1"},
    {L"Corner-to-Corner", L"2"},
    {L"Width", L"3"},
    {L"Height", L"4"},
};

// The equation's other variables keep their values.
void Compile(MusicEquation& equation, const wchar_t* text, std::initializer_list<const wchar_t*> outputs) {
    equation.Compile(text);
    // Without this, an output that the new text never assigns would go on holding what the text
    // before it left there.
    for (const wchar_t* output : outputs)
        equation[output] = 0;
}

// The equation's `x` and `y` are fractions of the shorter side.
NQPoint EvaluateShift(MusicEquation& equation, ILegacyDataObject& data, NQSize size) {
    equation.Evaluate(data);
    const int side = std::min(size.cx, size.cy);
    // One side serves both axes, so equal fractions move equally far: on 640 by 480, an `x` of 0.1
    // is 48 pixels. Less than a pixel becomes 0.
    return {TruncateToInt(equation[L"x"] * side), TruncateToInt(equation[L"y"] * side)};
}

// The image must have at least one row and one column, which Render checks before it gets here.
void BlackenBorder(const CVisBufferHelper& image) {
    std::fill_n(image.Row(0), image.Width(), 0);
    std::fill_n(image.Row(image.Height() - 1), image.Width(), 0);
    for (int y = 0; y < image.Height(); ++y) {
        image.Row(y)[0] = 0;
        image.Row(y)[image.Width() - 1] = 0;
    }
}

}  // namespace

int CTransformVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kTransformEquation, m_settings.transformEquation, kTransformMotionPresets);
    list.AddChoice(kScrollEquation, m_settings.scrollEquation, kScrollPresets);
    list.AddChoice(kZoomEquation, m_settings.zoomEquation, kTransformZoomPresets);
    list.AddChoice(kColorEquation, m_settings.colorEquation, kTransformColorPresets);
    list.AddInt(kDrawFrequency, m_settings.drawFrequency);
    list.AddIntChoice(kFlipBuffer, m_settings.flipBuffer, kYesNoPresets);
    list.AddIntChoice(kRadiusMode, static_cast<int>(m_settings.geometry.radiusMode), kRadiusModePresets);
    list.AddIntChoice(kClipAtMaxRadius, m_settings.geometry.clipAtMaxRadius, kYesNoPresets);
    list.AddText(kCenterPoint, PointToText(m_settings.geometry.center));
    list.AddText(kTransformRectangle, RectToText(m_settings.rectangle));
    return kVisOk;
}

int CTransformVisComponent::SetProperties(const CVisPropertyList* list) {
    // A property missing from the list thus gets its default, not its earlier value.
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list))
        SetProperty(record);
    m_initialized = false;
    return kVisOk;
}

// Scroll and zoom fall back to their defaults, which are not drawn at random. As m_initialized is
// left alone, the compiled equations run on, but Render reads drawFrequency and flipBuffer from
// the settings and follows them at once.
int CTransformVisComponent::Randomize() {
    m_settings = {};
    m_settings.transformEquation = PickRandomPreset(kTransformMotionPresets);
    m_settings.geometry.radiusMode = RadiusMode{NQTextToInt(PickRandomPreset(kRadiusModePresets))};
    m_settings.colorEquation = PickRandomPreset(kTransformColorPresets);
    m_settings.drawFrequency = 1;
    return kVisOk;
}

int CTransformVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();
    // A frame whose map is being made waits for it, and so do the frames after it.
    if (!IsMakingMap() && ++m_frameCount % std::max(m_settings.drawFrequency, 1) != 0)
        return kVisOk;
    if (m_area.IsEmpty() || target.GetSize().IsEmpty())
        return kVisOk;
    if (!MakeMap(target.GetSize()))
        return kVisOk;  // The picture stays as it was.

    Warp(target, data);
    if (m_settings.flipBuffer)
        target.Advance();
    // The helper is made after the flip, so that it sees the buffer as Advance leaves it.
    BlackenBorder(CVisBufferHelper(target));
    return kVisOk;
}

int CTransformVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    m_initialized = false;
    return kVisOk;
}

int CTransformVisComponent::Initialize() {
    // MakeMap compares only sizes and would keep a map made from the old equation or geometry.
    m_map.reset();
    Compile(m_scroll, m_settings.scrollEquation, {L"x", L"y"});
    Compile(m_zoom, m_settings.zoomEquation, {L"x", L"y"});
    Compile(m_color, m_settings.colorEquation, {L"r", L"g", L"b"});
    m_region = m_settings.rectangle.ToPixels(m_area);
    m_initialized = true;
    return kVisOk;
}

void CTransformVisComponent::SetProperty(const CVisPropertyRecord& record) {
    if (record.Is(kTransformEquation))
        m_settings.transformEquation = ChoiceToValue(record, kTransformMotionPresets);
    else if (record.Is(kScrollEquation))
        m_settings.scrollEquation = ChoiceToValue(record, kScrollPresets);
    else if (record.Is(kZoomEquation))
        m_settings.zoomEquation = ChoiceToValue(record, kTransformZoomPresets);
    else if (record.Is(kColorEquation))
        m_settings.colorEquation = ChoiceToValue(record, kTransformColorPresets);
    else if (record.Is(kDrawFrequency))
        m_settings.drawFrequency = NQTextToInt(record.value);
    else if (record.Is(kFlipBuffer))
        m_settings.flipBuffer = ChoiceToBool(record);
    else if (record.Is(kRadiusMode))
        m_settings.geometry.radiusMode = RadiusMode{ChoiceToInt(record, kRadiusModePresets)};
    else if (record.Is(kClipAtMaxRadius))
        m_settings.geometry.clipAtMaxRadius = ChoiceToBool(record);
    else if (record.Is(kCenterPoint))
        TextToPoint(record.value, m_settings.geometry.center);
    else if (record.Is(kTransformRectangle))
        TextToRect(record.value, m_settings.rectangle);
}

bool CTransformVisComponent::IsMakingMap() const {
    // Without a map this is false, so the first one waits for a counted frame. With a frequency of
    // 4 and a map of three slices, frames 4, 5 and 6 each run a slice and frame 6 is drawn; the
    // count stood still at 4 meanwhile, so frame 10 is next.
    return m_map && !m_map->IsDone();
}

bool CTransformVisComponent::MakeMap(NQSize size) {
    if (!m_map || m_map->GetSize() != size) {
        // The old map goes before room for the new one is asked for. If that is refused, no map is
        // left, and the next counted frame tries again.
        m_map.reset();
        if (!m_mapMemory.Hold(GetMemoryBudget(), TransformMap::BytesFor(size)))
            return false;
        m_map.emplace(size, m_settings.transformEquation, m_settings.geometry);
    }
    WorkSlice slice(kMapSlice);
    return m_map->Build(slice, GetMemoryBudget());
}

void CTransformVisComponent::Warp(IVisBuffer& target, ILegacyDataObject& data) {
    const NQSize size = target.GetSize();
    m_color.Evaluate(data);
    ChannelWords fade = ToChannelWords(m_color[L"r"], m_color[L"g"], m_color[L"b"], kFadeScale);
    fade.fourth = kFourthByteFade;
    const TransformShift shift{EvaluateShift(m_scroll, data, size), EvaluateShift(m_zoom, data, size)};
    // Source and destination are different images, so no pixel takes its colour from one already
    // written in this pass.
    m_map->Apply({target.GetBits(kCurrentImage), target.GetBits(kOtherImage), size}, m_region, shift, fade);
}
