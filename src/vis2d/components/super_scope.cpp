/*
 * Turns one text of up to five small programs into a connected line for each frame. Initialize
 * splits and compiles the text, and the parts then share one table of variables, through which the
 * point count, the waveform sample and the coordinates pass. Render picks a colour, draws with the
 * variables as they stand, and only then runs the beat, impact and frame parts, so what these
 * change shows in the next frame at the earliest. SetProperties leaves the compiling to the next
 * Render.
 */
#include "vis2d/components/super_scope.h"

#include <algorithm>

#include "base/truncate.h"
#include "nq/color.h"
#include "vis2d/player_data.h"
#include "vis2d/property_list.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr const wchar_t* kScopeEquation = L"ScopeEquation";
constexpr const wchar_t* kGradient = L"Gradient";

// Parts are told apart by position alone, so an empty one keeps its place between the bars. In
// Funky Boxes the fourth part is empty, so its new `n` comes with an impact and not with a beat.
constexpr Preset kScopePresets[] = {
    {L"Funky Boxes",
     L"n=100;t=0;|r=i*3.14159*128+t;x=cos(r/64)*0.7+sin(r)*0.3;y=sin(r/"
     L"64)*0.7+cos(r)*0.3|t=t+0.01;||n=80+rand(120.0);"},
    {L"Boomerang", L"n=80;t=0.0;|r=i*3.14159*2; d=sin(r*3)+v*1.0; x=cos(t+r)*d; y=sin(t-r)*d|t=t+0.01"},
    {L"Slip Slidin'",
     L"n=100;t=0;tv=0.1;dt=1;|x=t+v*sin(i*3.14159)^2;y=i*2-1.0;|t=t*0.9+tv*0.1||tv=rand(1)*dt;dt=-dt;"},
    {L"Diagonal Scope", L"n=64;t=1;|sc=0.4*sin(i*3.14159);x=2*(i-0.5-v*sc)*t;y=2*(i-0.5+v*sc);|||t=-t;"},
    {L"Satellite Dish",
     L"n=200 | iz=1.3+sin(r+i*3.14159*2)*(v+0.5)*0.88; ix=cos(r+i*3.14159*2)*(v+0.5)*.88; iy=-0.3+abs(cos(v*3.14159)); "
     L"x=ix/iz;y=iy/iz;"},
    {L"Spinning Squiggle",
     L"n=100; dt=0.01; t=0; sc=1;|x=cos(2*i+t)*0.9*(v*0.5+0.5); y=sin(i*2+t)*0.9*(v*0.5+0.5);|t=t+dt;dt=0.9*dt+0.001; "
     L"t=if(above(t,3.14159*2),t-3.14159*2,t);||dt=sc;sc=-sc;"},
    {L"Pen Seizure", L"n=100|x=cos(i*ra)*0.9*(v*3+0.5); y=sin(i*rb)*0.9*(v*3+0.5);|||ra=rand(1000);rb=rand(1000)"},
};

constexpr const wchar_t* kDefaultEquation = kScopePresets[0].value;

constexpr int kMaxPoints = 65536;     // So that no script can stall the player.
constexpr size_t kUsualLines = 1024;  // Room from the first frame on, so that ordinary scripts never ask for more.
constexpr float kSampleRange = 128;

// The line's colour crosses the gradient's columns in this many frames, while the rows drift by.
constexpr uint32_t kColorSteps = 256;
// The row takes about 200 frames from 0 to 1, against 256 for the columns, so the two cycles shift
// against each other and the colours do not simply repeat every 256 frames.
constexpr double kGradientDriftPerFrame = 0.005;

// -1 is the left or top edge, 1 the opposite one.
int ToPixel(double coordinate, int center) {
    // With a center of 160, -1 gives 0, 0 gives 160 and 0.5 gives 240.
    const auto half = static_cast<float>(center);
    return TruncateToInt(static_cast<float>(coordinate) * half + half);
}

// Whether a line can touch the picture: it never leaves the rectangle that its ends span.
bool MayShow(NQPoint from, NQPoint to, NQSize picture) {
    // A slanted line that passes outside a corner can still meet this test. That costs one draw
    // call but loses no visible line.
    return std::max(from.x, to.x) >= 0 && std::min(from.x, to.x) < picture.cx && std::max(from.y, to.y) >= 0 &&
           std::min(from.y, to.y) < picture.cy;
}

}  // namespace

CSuperScopeVisComponent::CSuperScopeVisComponent() : m_equation(kDefaultEquation) {}

int CSuperScopeVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kScopeEquation, m_equation, kScopePresets);
    list.AddChoice(kGradient, m_gradient.ToText(), ScopeGradientPresets());
    return kVisOk;
}

int CSuperScopeVisComponent::SetProperties(const CVisPropertyList* list) {
    // Reset before the records are read, so a list that names no equation brings back the default.
    m_equation = kDefaultEquation;
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kScopeEquation))
            m_equation = ChoiceToValue(record, kScopePresets);
        else if (record.Is(kGradient))
            m_gradient.FromText(ChoiceToValue(record, ScopeGradientPresets()));
    }
    m_initialized = false;
    return kVisOk;
}

int CSuperScopeVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();

    // Taken even in a frame without audio data, so the colours keep their pace.
    const uint32_t color = NextColor();
    if (const LEGACY_VIS_DATA* audio = data.GetVisData())
        DrawPoints(target, *audio, color);
    if (IsBeat(data))
        m_sections[kOnBeat].Evaluate();
    if (IsImpact(data))
        m_sections[kOnImpact].Evaluate();
    m_sections[kPerFrame].Evaluate();
    return kVisOk;
}

int CSuperScopeVisComponent::Initialize() {
    const NQStringArray texts = SplitText(m_equation, L"|");
    // Cleared before any part runs, so that nothing the earlier equation computed reaches the new
    // one. The start part runs after all are compiled and sets what the others read, such as `n`.
    CMathEvaluator::ClearVariables(m_variables);
    for (int section = 0; section < kSectionCount; ++section) {
        m_sections[section].ShareVariables(m_variables);
        m_sections[section].Compile(texts.GetAt(section));
    }
    m_sections[kAtStart].Evaluate();

    m_frameCount = 0;
    m_gradientPosition = 0;
    m_initialized = true;
    return kVisOk;
}

uint32_t CSuperScopeVisComponent::NextColor() {
    // Frame 64 gives 64 / 256 = 0.25. The counter wraps at a multiple of 256, so the column does
    // not jump when it overflows.
    const float column = static_cast<float>(m_frameCount++ % kColorSteps) / kColorSteps;
    const uint32_t color = m_gradient.GetColorAt(column, m_gradientPosition);
    m_gradientPosition = static_cast<float>(m_gradientPosition + kGradientDriftPerFrame);
    if (m_gradientPosition > 1)
        m_gradientPosition = 0;
    return color;
}

void CSuperScopeVisComponent::DrawPoints(IVisBuffer& target, const LEGACY_VIS_DATA& audio, uint32_t color) {
    // Emptied before the early returns, so that LinesDrawn gives 0 when one of them is taken.
    m_lines.clear();
    CMathEvaluator& equation = m_sections[kPerPoint];
    // Read once, so a point part that assigns `n` does not change the length of the loop that is
    // running it.
    const int count = std::min(TruncateToInt(equation.Variable(L"n")), kMaxPoints);
    INQImage* image = target.GetImage(kCurrentImage);
    if (count < 2 || !image)
        return;
    // 100 points make 99 lines, which fit the usual 1024. The count is at least 2 here, so the
    // subtraction cannot go below 1. The budget is asked before the memory is taken, and a refusal
    // leaves the frame without lines.
    const size_t room = std::max<size_t>(kUsualLines, count - 1);
    if (room > m_lines.capacity()) {
        if (!m_lineMemory.Hold(GetMemoryBudget(), static_cast<int64_t>(room * sizeof(Line))))
            return;
        m_lines.reserve(room);
    }

    double& progress = equation.Variable(L"i");
    double& sample = equation.Variable(L"v");
    const double& x = equation.Variable(L"x");
    const double& y = equation.Variable(L"y");
    const CVisBufferHelper surface(target);
    NQPoint previous;
    for (int index = 0; index < count; ++index) {
        // Written anew for each point, so an equation that overwrites `i` or `v` does not disturb
        // the next point. `i` stops short of 1: with 100 points the last one gets 0.99.
        progress = static_cast<float>(index) / static_cast<float>(count);
        // Spreads the points over the whole waveform. As index is below count, the result stays
        // below kWaveformSamples.
        const int sampleIndex = index * kWaveformSamples / count;
        sample = audio.waveform[0][sampleIndex] / kSampleRange;
        equation.Evaluate();
        const NQPoint point{ToPixel(x, surface.CenterX()), ToPixel(y, surface.CenterY())};
        if (index > 0 && MayShow(previous, point, surface.GetSize()))
            m_lines.push_back({previous.x, previous.y, point.x, point.y});
        previous = point;
    }

    // The lines of a frame share one opaque colour, so a line drawn again changes nothing, and the order is free.
    std::ranges::sort(m_lines);
    // std::unique drops only equal neighbours, so it depends on the sort. A line drawn from its
    // other end counts as a different one and stays.
    m_lines.erase(std::unique(m_lines.begin(), m_lines.end()), m_lines.end());
    for (const auto& [fromX, fromY, toX, toY] : m_lines)
        image->DrawLine({fromX, fromY}, {toX, toY}, NQSwapRedBlue(color));
}
