#include "vis2d/components/oscilloscope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/convert/numbers.h"
#include "runtime/shell/geometry.h"
#include "vis2d/polar.h"
#include "vis2d/property_list.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_buffer.h"

namespace {

using Scope = COscilloscopeVisComponent;

constexpr wchar_t kLineEquation[] = L"LineEquation";
constexpr wchar_t kGradient[] = L"Gradient";
constexpr wchar_t kFillStyle[] = L"FillStyle";
constexpr wchar_t kDrawStyle[] = L"DrawStyle";
constexpr wchar_t kChannel[] = L"Channel";
constexpr wchar_t kMaxHeight[] = L"MaxHeight";

constexpr wchar_t kMiddleSpin[] = L"r1=0+t;d1=.5;r2=.5+t;d2=.5;t=t+0.01";

constexpr Preset kLinePresets[] = {
    {L"Middle Spin", kMiddleSpin},
    {L"Radar", L"r1=0;d1=0;r2=t;d2=1;t=t+0.01"},
    {L"Top-to-Bottom", L"x1=.5;y1=0;x2=.5;y2=1;"},
    {L"Slip Slidin'", L"x1=.5+d;y1=0;x2=.5+d;y2=1;d=d*.9+v;v=if(impact,randn(.1),v*.9);"},
    {L"Across Middle", L"x1=0;y1=.5;x2=1;y2=.5;"},
    {L"Across Top", L"x1=0;y1=.1;x2=1;y2=.1;"},
    {L"Across Bottom", L"x1=0;y1=.9;x2=1;y2=.9;"},
};
constexpr Preset kFillStylePresets[] = {
    {L"Solid", L"0"},
    {L"Gradient (top down)", L"1"},
    {L"Gradient (bottom up)", L"2"},
};
constexpr Preset kDrawStylePresets[] = {
    {L"Line", L"0"},       {L"Filled", L"1"},       {L"Mirrored", L"2"},
    {L"ABS (line)", L"4"}, {L"ABS (filled)", L"1"},  // Not 5: scripts that name it expect the look of "Filled".
};
constexpr Preset kChannelPresets[] = {{L"Center", L"0"}, {L"Left", L"1"}, {L"Right", L"2"}};

constexpr int kEdgeMargin = 4;  // Points farther out are drawn this many pixels inside the edges.
constexpr int kFullScaleSample = 128;
constexpr int64_t kMaxSteps = 65536;     // Only ends that are no real places lie farther apart.
constexpr float kVerticalSlope = 1e30F;  // Stands for the infinite one, so that the angle comes out a right angle.
constexpr int kTraceWidth = 2;

// Draws the waveform along one line.
class Trace {
public:
    // The colours span the amplitudes from 0 to the largest, in pixels.
    Trace(IVisBuffer& target, NQPoint from, NQPoint to, const Scope::Style& style, std::span<const uint32_t> colors)
        : m_image(target), m_style(style), m_colors(colors), m_from(from), m_to(to), m_start(from), m_end(to) {
        ClipLineToRect(NQRect::OfSize(m_image.GetSize()), m_start, m_end);
        const NQPoint run = m_start - m_end;
        const float slope = run.x == 0 ? kVerticalSlope : static_cast<float>(run.y) / static_cast<float>(run.x);
        const double angle = std::atan(static_cast<double>(slope));
        m_sine = static_cast<float>(std::sin(angle));
        m_cosine = static_cast<float>(std::cos(angle));
    }

    void Draw(const LEGACY_VIS_DATA& audio) const {
        const int64_t dx = int64_t{m_end.x} - m_start.x;
        const int64_t dy = int64_t{m_end.y} - m_start.y;
        const int64_t steps = std::max(std::abs(dx), std::abs(dy));
        if (steps > kMaxSteps)
            return;

        std::optional<int> previous;
        for (int64_t i = 0; i < steps; ++i) {
            const NQPoint point = m_start + NQPoint(static_cast<int>(i * dx / steps), static_cast<int>(i * dy / steps));
            const int amplitude = Amplitude(audio, SampleIndex(point));
            DrawSample(point, amplitude, previous.value_or(amplitude));
            previous = amplitude;
        }
    }

private:
    // The waveform spans the whole line, also where that leaves the image.
    [[nodiscard]] int SampleIndex(NQPoint point) const {
        const NQPoint line = m_to - m_from;
        const NQPoint along = point - m_from;
        const bool steep = std::abs(int64_t{line.x}) <= std::abs(int64_t{line.y});
        const float index = static_cast<float>(steep ? along.y : along.x) * kWaveformSamples /
                            static_cast<float>(steep ? line.y : line.x);
        return std::clamp(TruncateToInt(index), 0, kWaveformSamples - 1);
    }

    // In pixels, positive to the left of the direction of travel.
    [[nodiscard]] int Amplitude(const LEGACY_VIS_DATA& audio, int index) const {
        const int sample = MixChannels(m_style.channel, audio.waveform[0][index], audio.waveform[1][index]);
        const int amplitude = sample * (static_cast<int>(m_colors.size()) - 1) / kFullScaleSample;
        if (m_style.draw & Scope::kAbsolute)
            return std::abs(amplitude);
        return m_end.x < m_start.x ? -amplitude : amplitude;
    }

    void DrawSample(NQPoint point, int amplitude, int previous) const {
        int otherEnd = previous;
        if (m_style.draw & Scope::kMirrored)
            otherEnd = -amplitude;
        else if (m_style.draw & Scope::kFilled)
            otherEnd = 0;

        // The heights are drawn upwards, those on the line and below it first.
        const int lowest = std::min(otherEnd, amplitude);
        const int highest = std::max(otherEnd, amplitude);
        DrawHeights(point, amplitude, lowest, std::min(highest, 0));
        DrawHeights(point, amplitude, std::max(lowest, 1), highest);
    }

    // On one side of the line the place of a height moves steadily away as the height grows, and stops where the
    // band holds it. Of the heights that land on one place one after the other, only the last one drawn shows, so
    // the others are passed over: a height far beyond the image costs nothing.
    void DrawHeights(NQPoint point, int amplitude, int first, int last) const {
        NQPoint place = Place(point, first);
        for (int height = first; height <= last; ++height) {
            NQPoint next = height < last ? Place(point, height + 1) : place;
            if (height < last && next == place) {
                height = LastHeightAt(point, place, height + 1, last);
                next = height < last ? Place(point, height + 1) : place;
            }
            Plot(place, Color(std::abs(amplitude), std::abs(height)));
            place = next;
        }
    }

    // The largest height up to `last` that lands on `place`, as `height` does: a gallop, then halving.
    [[nodiscard]] int LastHeightAt(NQPoint point, NQPoint place, int height, int last) const {
        int same = height;
        int other = last + 1;
        for (int stride = 1; stride < other - same; stride *= 2) {
            if (Place(point, same + stride) != place) {
                other = same + stride;
                break;
            }
            same += stride;
        }
        while (other - same > 1) {
            const int middle = same + (other - same) / 2;
            (Place(point, middle) == place ? same : other) = middle;
        }
        return same;
    }

    [[nodiscard]] uint32_t Color(int amplitude, int height) const {
        if (m_style.fill == Scope::FillStyle::FromTip)
            return m_colors[std::max(amplitude - height, 0)];
        return m_colors[m_style.fill == Scope::FillStyle::FromLine ? height : amplitude];
    }

    // Positive heights lie to the left of the direction of travel. On a surface too small for both margins, the
    // right and lower ones hold.
    [[nodiscard]] NQPoint Place(NQPoint point, int height) const {
        const auto reach = static_cast<float>(std::abs(height));
        const NQPoint offset(TruncateToInt(m_sine * reach + 0.5F), -TruncateToInt(m_cosine * reach + 0.5F));
        const NQPoint place = height > 0 ? point + offset : point - offset;
        return {std::min(std::max(place.x, kEdgeMargin), m_image.Width() - kEdgeMargin),
                std::min(std::max(place.y, kEdgeMargin), m_image.Height() - kEdgeMargin)};
    }

    void Plot(NQPoint place, uint32_t color) const { std::fill_n(m_image.Row(place.y) + place.x, kTraceWidth, color); }

    CVisBufferHelper m_image;
    const Scope::Style& m_style;
    std::span<const uint32_t> m_colors;
    NQPoint m_from;  // The ends as the equation placed them...
    NQPoint m_to;
    NQPoint m_start;  // ...and clipped to the image.
    NQPoint m_end;
    float m_sine = 0;
    float m_cosine = 0;
};

}  // namespace

int COscilloscopeVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kLineEquation, m_lineText, kLinePresets);
    list.AddChoice(kGradient, m_gradient.ToText(), ScopeGradientPresets());
    list.AddIntChoice(kFillStyle, static_cast<int>(m_style.fill), kFillStylePresets);
    list.AddIntChoice(kDrawStyle, m_style.draw, kDrawStylePresets);
    list.AddIntChoice(kChannel, static_cast<int>(m_style.channel), kChannelPresets);
    list.AddFloat(kMaxHeight, m_style.maxHeight);
    return kVisOk;
}

// The gradient stays unless the list names it.
int COscilloscopeVisComponent::SetProperties(const CVisPropertyList* list) {
    m_lineText = kMiddleSpin;
    m_style = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kLineEquation))
            m_lineText = ChoiceToValue(record, kLinePresets);
        else if (record.Is(kGradient))
            m_gradient.FromText(ChoiceToValue(record, ScopeGradientPresets()));
        else if (record.Is(kFillStyle))
            m_style.fill = FillStyle{ChoiceToInt(record, kFillStylePresets)};
        else if (record.Is(kDrawStyle))
            m_style.draw = ChoiceToInt(record, kDrawStylePresets);
        else if (record.Is(kChannel))
            m_style.channel = AudioChannel{ChoiceToInt(record, kChannelPresets)};
        else if (record.Is(kMaxHeight))
            m_style.maxHeight = TextToFloat(record.value);
    }
    m_initialized = false;
    return kVisOk;
}

// The new equation takes effect at the next Initialize.
int COscilloscopeVisComponent::Randomize() {
    m_lineText = PickRandomPreset(kLinePresets);
    m_style = {};
    m_style.fill = FillStyle{NQTextToInt(PickRandomPreset(kFillStylePresets))};
    m_style.draw = NQTextToInt(PickRandomPreset(kDrawStylePresets));
    m_gradient.FromText(PickRandomPreset(ScopeGradientPresets()));
    m_cartesian = false;
    return kVisOk;
}

int COscilloscopeVisComponent::Initialize() {
    m_line.CompileAfresh(m_lineText);
    // The two letters count wherever they stand, even inside other names.
    m_cartesian = m_lineText.Find(L'x') >= 0 && m_lineText.Find(L'y') >= 0;
    m_initialized = true;
    return kVisOk;
}

int COscilloscopeVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();
    m_line.Evaluate(data);
    m_cyclePosition = NextCyclePosition(m_cyclePosition);

    const NQSize size = target.GetSize();
    const int shorterSide = std::min(size.cx, size.cy);
    const int maxAmplitude = TruncateToInt(static_cast<float>(shorterSide) * m_style.maxHeight);
    if (maxAmplitude < 0 || shorterSide < kEdgeMargin)
        return kVisOk;

    const NQPoint from = PlaceEnd(size, {L"x1", L"y1", L"r1", L"d1"});
    const NQPoint to = PlaceEnd(size, {L"x2", L"y2", L"r2", L"d2"});
    const auto colors = m_gradient.BuildTable(m_cyclePosition, std::min(maxAmplitude, kMaxGradientSpan) + 1);
    Trace(target, from, to, m_style, colors).Draw(*data.GetVisData());
    return kVisOk;
}

NQPoint COscilloscopeVisComponent::PlaceEnd(NQSize surface, const EndVariables& names) {
    if (m_cartesian) {
        return PixelPosition{static_cast<float>(surface.cx * m_line[names.x]),
                             static_cast<float>(surface.cy * m_line[names.y])}
            .Rounded();
    }
    return PolarToPixel(surface, static_cast<float>(m_line[names.distance]), static_cast<float>(m_line[names.turns]))
        .Rounded();
}
