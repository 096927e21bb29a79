#include "image/face.h"

#include <algorithm>
#include <numeric>

#include "image/shapes.h"

namespace {

constexpr int32_t kLargestHeight = 2000;
constexpr size_t kCachedFaces = 48;

UniqueFont CreateSystemFont(const FaceKey& key) {
    LOGFONTW font{};
    font.lfHeight = -key.height;
    font.lfWeight = key.weight;
    font.lfItalic = key.italic;
    font.lfStrikeOut = key.strikeout;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;  // Coloured fringes would be wrong on a texture.
    key.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont{::CreateFontIndirectW(&font)};
}

}  // namespace

Face::Face(const FaceKey& key) : m_key(key), m_font(CreateSystemFont(key)) {
    if (PrepareMask({1, 1}))
        ::GetTextMetricsW(m_mask.GetDC(), &m_metrics);
}

void Face::Measure(std::wstring_view text, std::span<int> advances) {
    NQCriticalSectionLock lock(m_lock);
    SIZE whole;
    if (PrepareMask({1, 1}) && ::GetTextExtentExPointW(m_mask.GetDC(), text.data(), static_cast<int>(text.size()), 0,
                                                       nullptr, advances.data(), &whole)) {
        std::adjacent_difference(advances.begin(), advances.end(), advances.begin());
    }
}

void Face::Draw(const Canvas& canvas, const NQPoint& corner, std::wstring_view text, std::span<const int> advances,
                uint32_t pixel) {
    const NQSize size{std::reduce(advances.begin(), advances.end()), LineHeight()};
    const int32_t overhang = LineHeight() / 2;  // Slanted letters and accents reach outside their cells.
    const NQRect area = NQRect::At(corner, size).Inflated(overhang, overhang / 2).Intersection(canvas.clip);

    NQCriticalSectionLock lock(m_lock);
    if (area.IsEmpty() || !PrepareMask(area.Size()))
        return;
    const RECT used = NQRect::OfSize(area.Size());
    ::ExtTextOutW(m_mask.GetDC(), corner.x - area.left, corner.y - area.top, ETO_CLIPPED | ETO_OPAQUE, &used,
                  text.data(), static_cast<UINT>(text.size()), advances.data());

    const Pixels mask = m_mask.GetPixels();
    ForEachPixel(canvas, area, [=](uint32_t& stored, int32_t x, int32_t y) {
        if (const uint32_t coverage = mask.Row(y - area.top)[x - area.left] >> 8 & 0xFF)
            canvas.Blend(stored, WithAlpha(pixel, MultiplyBytes(coverage, AlphaOf(pixel))));
    });
}

bool Face::PrepareMask(const NQSize& size) {
    const NQSize present = m_mask.Size();
    if (size.cx <= present.cx && size.cy <= present.cy)
        return true;
    if (!m_mask.Create({std::max(size.cx, present.cx), std::max(size.cy, present.cy)}))
        return false;
    const HDC dc = m_mask.GetDC();
    ::SelectObject(dc, m_font.Get());
    ::SetTextColor(dc, kColorWhite);
    ::SetBkColor(dc, kColorBlack);
    ::SetBkMode(dc, TRANSPARENT);
    return true;
}

std::shared_ptr<Face> FaceCache::Get(FaceKey key) {
    key.height = std::clamp(key.height, 1, kLargestHeight);
    key.weight = std::clamp(key.weight, 0, FW_HEAVY);

    NQCriticalSectionLock lock(m_lock);
    if (const auto known = m_faces.find(key); known != m_faces.end())
        return known->second;
    if (m_faces.size() >= kCachedFaces)
        std::erase_if(m_faces, [](const auto& entry) { return entry.second.use_count() == 1; });
    return m_faces[key] = std::make_shared<Face>(key);
}
