#include "vis2d/components/spectrum_analyzer.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "base/truncate.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr int kUnmirroredPeakThickness = 2;  // Pixels, whatever "PeakHeight" says.

int64_t Distance(int a, int b) {
    return std::abs(int64_t{a} - b);
}

NQRect Normalized(const NQRect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

// Columns outside the image are drawn on its nearest edge.
void FillRow(const CVisBufferHelper& image, int y, const NQRect& rect, uint32_t color) {
    if (rect.left == rect.right)
        return;
    const auto column = [&](int x) { return image.Row(y) + std::clamp(x, 0, image.Width() - 1); };
    std::fill(column(std::min(rect.left, rect.right)), column(std::max(rect.left, rect.right) - 1) + 1, color);
}

int NearestRow(const CVisBufferHelper& image, int y) {
    return std::clamp(y, 0, image.Height() - 1);
}

// A bar's colours run from its base, `bar.bottom`, to its tip, `bar.top`; both rows are drawn. Rows beyond the image
// land on its edge, where the one drawn last shows.
void FillBar(const CVisBufferHelper& image, const NQRect& bar, std::span<const uint32_t> colors) {
    const int baseRow = NearestRow(image, bar.bottom);
    const int tipRow = NearestRow(image, bar.top);
    for (int y = std::min(baseRow, tipRow); y <= std::max(baseRow, tipRow); ++y) {
        const int64_t fromBase = Distance(y == tipRow ? bar.top : y, bar.bottom);
        FillRow(image, y, bar, colors[std::min(fromBase, std::ssize(colors) - 1)]);
    }
}

void FillPeak(const CVisBufferHelper& image, const NQRect& peak, uint32_t color) {
    if (peak.IsEmpty())
        return;
    for (int y = NearestRow(image, peak.top); y <= NearestRow(image, peak.bottom - 1); ++y)
        FillRow(image, y, peak, color);
}

}  // namespace

int CSpectrumAnalyzerVisComponent::SetRect(const NQRect& area) {
    m_area = area;
    return Reset();
}

int CSpectrumAnalyzerVisComponent::Reset() {
    m_initialized = false;
    return kVisOk;
}

int CSpectrumAnalyzerVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!m_initialized)
        Restart(data);
    else if (HasTrackChanged(data))
        LoadPicture(data);
    // Until its picture has come, the frames do not count: the bars that it cuts from the picture start as they would
    // with the picture there at once.
    if (!TakeLoadedPicture())
        return kVisOk;

    const Columns columns = PlaceColumns(target.GetSize().cx);
    m_bars.Advance(*data.GetVisData(), columns.count, m_settings.scale, m_settings.physics);
    m_cyclePosition = NextCyclePosition(m_cyclePosition);
    if (m_settings.drawBars)
        DrawBars(target, columns);
    if (m_settings.drawPeaks)
        DrawPeaks(target, columns);
    return kVisOk;
}

void CSpectrumAnalyzerVisComponent::Restart(ILegacyDataObject& data) {
    m_bars = {};
    m_mainRect = m_settings.mainRectangle.ToPixels(m_area);
    LoadPicture(data);
    m_initialized = true;
}

// Bars in picture mode draw nothing until the loader has the picture.
void CSpectrumAnalyzerVisComponent::LoadPicture(ILegacyDataObject& data) {
    m_picture.reset();
    m_pictureMemory.Release();
    m_wantedPath.Empty();
    if (m_settings.drawSource != DrawSource::Image)
        return;
    const NQString path = ResolveVisImagePath(m_settings.imageFile, data);
    if (path == m_unreachableAddress)
        return;
    m_wantedPath = path;
    m_wantedSize = m_mainRect.Size();
}

// Whether the picture that the bars show, if any, is there. One loader at a time: a picture asked for while another
// loads waits for it. A result is taken in the paint after the one that started its load, so frames come out the same
// however long the load took.
bool CSpectrumAnalyzerVisComponent::TakeLoadedPicture() {
    if (m_loader && m_loader->IsDone()) {
        CPictureLoader::Result result = m_loader->TakeResult();
        m_loader.reset();
        if (!result.picture && IsPictureAddress(m_loadingPath))
            m_unreachableAddress = m_loadingPath;
        if (m_loadingPath == m_wantedPath && m_loadingSize == m_wantedSize) {
            m_picture = std::move(result.picture);
            m_pictureMemory = std::move(result.pictureMemory);
            m_wantedPath.Empty();
        }
        if (m_wantedPath == m_unreachableAddress)
            m_wantedPath.Empty();
        return m_wantedPath.IsEmpty();
    }
    if (m_wantedPath.IsEmpty())
        return true;
    if (m_loader)
        return false;
    m_loadingPath = m_wantedPath;
    m_loadingSize = m_wantedSize;
    CPictureLoader::Order order;
    order.path = m_loadingPath;
    order.size = m_loadingSize;
    order.budget = GetMemoryBudget();
    m_loader = std::make_unique<CPictureLoader>(std::move(order));
    m_loader->Begin();
    return false;
}

CSpectrumAnalyzerVisComponent::Columns CSpectrumAnalyzerVisComponent::PlaceColumns(int surfaceWidth) const {
    const int width = std::max(TruncateToInt(static_cast<float>(surfaceWidth) * m_settings.barWidth), 1);
    int spacing = TruncateToInt(static_cast<float>(surfaceWidth) * m_settings.barSpacing);
    if (m_settings.barSpacing > 0)
        spacing = std::max(spacing, 1);
    const int step = width + spacing;
    if (step <= 0)
        return {};

    const int64_t room = Distance(m_mainRect.left, m_mainRect.right);
    const int64_t count = std::min<int64_t>(room / step, SpectrumBars::kMaxBars);
    const auto margin = static_cast<int>((room - count * step) / 2);
    const int direction = m_mainRect.left > m_mainRect.right ? -1 : 1;
    return {static_cast<int>(count), m_mainRect.left + margin, direction * step, direction * width};
}

int CSpectrumAnalyzerVisComponent::BaseRow() const {
    return m_settings.mirrored ? m_mainRect.Center().y : m_mainRect.bottom;
}

// From a height of SpectrumBars to pixels above the base row.
int CSpectrumAnalyzerVisComponent::Rise(int height) const {
    return height * (m_settings.mirrored ? m_mainRect.Height() / 2 : m_mainRect.Height()) / SpectrumBars::kFullHeight;
}

void CSpectrumAnalyzerVisComponent::DrawBars(IVisBuffer& target, const Columns& columns) {
    const int64_t fullRise = Distance(m_mainRect.top, m_mainRect.bottom) / (m_settings.mirrored ? 2 : 1);
    const std::span<const uint32_t> colors =
        m_gradient.BuildTable(m_cyclePosition, static_cast<int>(std::min<int64_t>(fullRise, kMaxGradientSpan)) + 1);
    const CVisBufferHelper image(target);
    const int base = BaseRow();
    const auto draw = [&](int index, int tip) {
        if (m_settings.drawSource == DrawSource::Image)
            DrawPicturePart(target, Normalized(columns.Rect(index, tip, base)));
        else
            FillBar(image, columns.Rect(index, tip, base), colors);
    };

    for (int i = 0; i < columns.count; ++i) {
        const int rise = Rise(m_bars.BarHeight(i));
        draw(i, base - rise);
        if (m_settings.mirrored)
            draw(i, base + rise);
    }
}

void CSpectrumAnalyzerVisComponent::DrawPeaks(IVisBuffer& target, const Columns& columns) const {
    const CVisBufferHelper image(target);
    const int base = BaseRow();
    const int thickness = m_settings.mirrored
                              ? std::max(TruncateToInt(static_cast<float>(image.Height()) * m_settings.peakHeight), 1)
                              : kUnmirroredPeakThickness;
    const auto draw = [&](int index, int top) {
        const NQRect peak = Normalized(columns.Rect(index, top, top + thickness));
        if (m_settings.drawSource == DrawSource::Gradient)
            FillPeak(image, peak, m_settings.peakColor);
        else
            DrawPicturePart(target, peak);
    };

    for (int i = 0; i < columns.count; ++i) {
        const int rise = Rise(m_bars.PeakHeight(i));
        draw(i, base - rise - thickness);
        if (m_settings.mirrored)
            draw(i, base + rise);
    }
}

// The picture has the main rectangle's size but lies at the surface's corner, wherever that rectangle is.
void CSpectrumAnalyzerVisComponent::DrawPicturePart(IVisBuffer& target, const NQRect& rect) const {
    if (!m_picture)
        return;
    if (const NQRect part = rect.Intersection(m_picture->GetBounds()); !part.IsEmpty())
        m_picture->DrawToImage(target.GetImage(kCurrentImage), part, part);
}
