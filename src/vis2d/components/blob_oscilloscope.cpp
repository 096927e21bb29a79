#include "vis2d/components/blob_oscilloscope.h"

#include <algorithm>
#include <cmath>

#include "expr/fast_trig.h"
#include "vis2d/polar.h"
#include "vis2d/property_list.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr wchar_t kGradient[] = L"Gradient";
constexpr wchar_t kMaxDeltaRadius[] = L"MaxDeltaRadius";
constexpr wchar_t kBaseRadius[] = L"BaseRadius";
constexpr wchar_t kLocationEquation[] = L"LocationEquation";

constexpr double kFullCircle = 6.2831852;
constexpr int kRaysPerPixelOfRadius = 4;
// A blob that reaches farther past its centre than this many times the distance to the picture's farthest corner
// casts the rays of one that reaches just so far: they fill the picture as densely, and more would only take longer.
constexpr int kLargestRayRadiusPerReach = 4;
constexpr double kFullScaleSample = 128;

int RadiusInPixels(float fraction, int surfaceWidth) {
    return std::min(TruncateToInt(static_cast<float>(surfaceWidth) * fraction), kMaxGradientSpan);
}

// The left channel runs over one half of the circle and back over the other.
double SampleAt(const LEGACY_VIS_DATA& audio, double angle) {
    const double turns = angle / kFullCircle;
    const double folded = turns < 0.5 ? turns : 1 - turns;
    return audio.waveform[0][TruncateToInt(2 * folded * (kWaveformSamples - 1))] / kFullScaleSample;
}

// How far a ray from `center` can go and still meet a pixel of the picture, in steps of one pixel. None can from
// farther out than one pixel beyond an edge: a ray ends at its first step outside.
int64_t RayReach(NQPoint center, NQSize picture) {
    const int64_t right = int64_t{picture.cx} - 1;
    const int64_t bottom = int64_t{picture.cy} - 1;
    if (center.x < -1 || center.x > right + 1 || center.y < -1 || center.y > bottom + 1)
        return 0;
    const auto across = static_cast<double>(std::max(center.x - int64_t{0}, right - center.x));
    const auto down = static_cast<double>(std::max(center.y - int64_t{0}, bottom - center.y));
    return static_cast<int64_t>(std::ceil(std::sqrt(across * across + down * down))) + 1;
}

// Ends early at the edge of the image.
void DrawRay(const CVisBufferHelper& image, NQPoint center, double angle, double length,
             std::span<const uint32_t> colors) {
    const double stepX = FastCos(angle);
    const double stepY = FastSin(angle);
    const double lastColumn = image.Width() - 1;
    const double lastRow = image.Height() - 1;
    const int lastColor = static_cast<int>(colors.size()) - 1;
    double x = center.x;
    double y = center.y;
    for (int drawn = 0; drawn < length; ++drawn) {
        x += stepX;
        y += stepY;
        if (x < 0 || x > lastColumn || y < 0 || y > lastRow)
            return;
        image.Row(TruncateToInt(y))[TruncateToInt(x)] = colors[std::min(drawn, lastColor)];
    }
}

}  // namespace

int CBlobOscilloscopeVisComponent::GetProperties(CVisPropertyList& list) const {
    list.AddChoice(kGradient, m_gradient.ToText(), GradientPresets());
    list.AddFloat(kMaxDeltaRadius, m_settings.maxDeltaRadius);
    list.AddFloat(kBaseRadius, m_settings.baseRadius);
    list.AddText(kLocationEquation, m_settings.locationText);
    return kVisOk;
}

// The gradient stays unless the list names it.
int CBlobOscilloscopeVisComponent::SetProperties(const CVisPropertyList* list) {
    m_settings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kGradient))
            m_gradient.FromText(ChoiceToValue(record, GradientPresets()));
        else if (record.Is(kMaxDeltaRadius))
            m_settings.maxDeltaRadius = TextToFloat(record.value);
        else if (record.Is(kBaseRadius))
            m_settings.baseRadius = TextToFloat(record.value);
        else if (record.Is(kLocationEquation))
            m_settings.locationText = record.value;
    }
    m_initialized = false;
    return kVisOk;
}

int CBlobOscilloscopeVisComponent::Initialize() {
    m_cyclePosition = 0;
    m_location.CompileAfresh(m_settings.locationText);
    m_initialized = true;
    return kVisOk;
}

int CBlobOscilloscopeVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Initialize();
    m_location.Evaluate(data);
    m_cyclePosition = NextCyclePosition(m_cyclePosition);
    m_raysCast = 0;

    const CVisBufferHelper image(target);
    const int deltaRadius = RadiusInPixels(m_settings.maxDeltaRadius, image.Width());
    const int baseRadius = RadiusInPixels(m_settings.baseRadius, image.Width());
    if (int64_t{baseRadius} + deltaRadius <= 0)
        return kVisOk;

    const int fullRadius = baseRadius + deltaRadius;
    const NQPoint center =
        PolarToPixel(image.GetSize(), static_cast<float>(m_location[L"d"]), static_cast<float>(m_location[L"r"]))
            .Truncated();
    const int rayRadius = std::min<int64_t>(fullRadius, kLargestRayRadiusPerReach * RayReach(center, image.GetSize()));
    if (rayRadius == 0)
        return kVisOk;
    const std::span<const uint32_t> colors = m_gradient.BuildTable(m_cyclePosition, fullRadius + 1);
    const LEGACY_VIS_DATA& audio = *data.GetVisData();
    const double step = kFullCircle / (kRaysPerPixelOfRadius * rayRadius);
    for (double angle = 0; angle < kFullCircle; angle += step) {
        DrawRay(image, center, angle, SampleAt(audio, angle) * deltaRadius + baseRadius, colors);
        ++m_raysCast;
    }
    return kVisOk;
}
