#include "image/face.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int32_t kLargestHeight = 2000;
constexpr int32_t kLargestSampledHeight = 24;
constexpr int32_t kSamples = 4;

UniqueFont CreateSystemFont(const FaceKey& key, int32_t magnification) {
    LOGFONTW font{};
    font.lfHeight = -key.height * magnification;
    font.lfWeight = key.weight;
    font.lfItalic = key.italic;
    font.lfStrikeOut = key.strikeout;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;  // Coloured fringes would be wrong on a texture.
    key.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont{::CreateFontIndirectW(&font)};
}

// The average of one pixel's samples.
uint32_t CoverageAt(const Pixels& mask, const NQPoint& pixel, int32_t samples) {
    uint32_t sum = 0;
    for (int32_t y = 0; y < samples; ++y) {
        for (const uint32_t sample : std::span(mask.Row(pixel.y * samples + y) + pixel.x * samples, samples))
            sum += sample & 0xFF;
    }
    return sum == 0 ? 0 : sum / (samples * samples);
}

}  // namespace

Face::Face(const FaceKey& key)
    : m_key(key),
      m_samples(key.height <= kLargestSampledHeight ? kSamples : 1),
      m_font(CreateSystemFont(key, 1)),
      m_maskFont(CreateSystemFont(key, m_samples)) {
    if (PrepareMask({1, 1}))
        ::GetTextMetricsW(m_mask.GetDC(), &m_metrics);
}

// Each advance is whole pixels, so that a text is as wide as its pieces together.
void Face::Measure(std::wstring_view text, std::span<int> advances) {
    NQCriticalSectionLock lock(m_lock);
    std::ranges::transform(MeasureInSamples(text), advances.begin(), [&](int samples) { return ToPixels(samples); });
}

void Face::Draw(const Canvas& canvas, const NQPoint& corner, std::wstring_view text, std::span<const int> advances,
                uint32_t pixel) {
    const NQSize size{std::reduce(advances.begin(), advances.end()), LineHeight()};
    const int32_t overhang = LineHeight() / 3;  // Slanted letters and accents reach outside their cells.
    const NQRect area = NQRect::At(corner, size).Inflated(overhang, overhang / 2).Intersection(canvas.clip);
    const NQSize maskSize{area.Width() * m_samples, area.Height() * m_samples};

    NQCriticalSectionLock lock(m_lock);
    if (area.IsEmpty() || text.empty() || !PrepareMask(maskSize))
        return;
    DrawMask(corner - area.TopLeft(), maskSize, text, advances);
    const Pixels mask = m_mask.GetPixels();
    ForEachPixel(canvas, area, [&](uint32_t& stored, int32_t x, int32_t y) {
        if (const uint32_t coverage = CoverageAt(mask, NQPoint{x, y} - area.TopLeft(), m_samples))
            canvas.Blend(stored, WithAlpha(pixel, MultiplyBytes(coverage, AlphaOf(pixel))));
    });
}

std::vector<int> Face::MeasureInSamples(std::wstring_view text) {
    std::vector<int> advances(text.size());
    SIZE whole;
    if (PrepareMask({1, 1}) && ::GetTextExtentExPointW(m_mask.GetDC(), text.data(), static_cast<int>(text.size()), 0,
                                                       nullptr, advances.data(), &whole)) {
        std::adjacent_difference(advances.begin(), advances.end(), advances.begin());
    }
    return advances;
}

// Centres each character in its cell, which halves the unevenness that rounding the advances brings.
void Face::DrawMask(const NQPoint& corner, const NQSize& size, std::wstring_view text, std::span<const int> advances) {
    const std::vector<int> natural = MeasureInSamples(text);
    const auto indent = [&](size_t i) { return i < text.size() ? (advances[i] * m_samples - natural[i]) / 2 : 0; };
    std::vector<int> steps(text.size());
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = advances[i] * m_samples - indent(i) + indent(i + 1);

    const RECT used = NQRect::OfSize(size);
    ::ExtTextOutW(m_mask.GetDC(), corner.x * m_samples + indent(0), (corner.y + Ascent()) * m_samples,
                  ETO_CLIPPED | ETO_OPAQUE, &used, text.data(), static_cast<UINT>(text.size()), steps.data());
}

bool Face::PrepareMask(const NQSize& size) {
    const NQSize present = m_mask.Size();
    if (size.cx <= present.cx && size.cy <= present.cy)
        return true;
    if (!m_mask.Create({std::max(size.cx, present.cx), std::max(size.cy, present.cy)}))
        return false;
    const HDC dc = m_mask.GetDC();
    ::SelectObject(dc, m_maskFont.Get());
    ::SetTextAlign(dc, TA_BASELINE);
    ::SetTextColor(dc, kColorWhite);
    ::SetBkColor(dc, kColorBlack);
    ::SetBkMode(dc, TRANSPARENT);
    return true;
}

std::shared_ptr<Face> FaceCache::Get(FaceKey key) {
    key.height = std::clamp(key.height, 1, kLargestHeight);
    key.weight = std::clamp(key.weight, 0, FW_HEAVY);

    NQCriticalSectionLock lock(m_lock);
    ++m_calls;
    if (const auto known = m_faces.find(key); known != m_faces.end()) {
        known->second.lastAsked = m_calls;
        return known->second.face;
    }
    while (m_faces.size() >= kCapacity && LetOneGo()) {
    }
    Entry& entry = m_faces[key];
    entry = {std::make_shared<Face>(key), m_calls};
    return entry.face;
}

bool FaceCache::LetOneGo() {
    auto oldest = m_faces.end();
    for (auto entry = m_faces.begin(); entry != m_faces.end(); ++entry) {
        if (entry->second.face.use_count() == 1 &&
            (oldest == m_faces.end() || entry->second.lastAsked < oldest->second.lastAsked))
            oldest = entry;
    }
    if (oldest == m_faces.end())
        return false;
    m_faces.erase(oldest);
    return true;
}
