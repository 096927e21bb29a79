#pragma once

#include "image/blit.h"
#include "image/dib.h"
#include "nq/image.h"

class PaintingServices;

// Keeps an image's pixels and drawing state. The drawing itself is in shapes.h, blit.h and text_layout.h.
class Image final : public INQImage {
public:
    explicit Image(PaintingServices& services) : m_services(services) {}

    // Every INQImage is made by this module.
    [[nodiscard]] static Image& From(INQImage& image) { return static_cast<Image&>(image); }
    // The pixels with the clip of the moment; the origin is for the caller to add.
    [[nodiscard]] Canvas GetCanvas() const;

    void Delete() override { delete this; }

    void SetOffscreen(bool offscreen) override { m_offscreen = offscreen; }
    bool Create(int32_t width, int32_t height) override;
    bool AttachBits(void* bits, int32_t width, int32_t height, int32_t pitch) override;
    bool LoadByName(const wchar_t* name, int32_t width, int32_t height, INQPictureAdmission* admission) override;
    bool CopyFrom(INQImage* source) override;
    bool Save(const wchar_t* path, int32_t quality) override;
    void Clear() override;

    bool IsValid() override { return !GetSize().IsEmpty(); }
    NQSize GetSize() override { return m_dib ? m_dib.Size() : m_attached.size; }
    bool HasDC() override { return static_cast<bool>(m_dib); }
    HDC GetDC() override { return m_dib.GetDC(); }
    uint32_t* GetBits() override;
    const BITMAPINFO* GetBitmapInfo() override { return IsValid() ? &m_info : nullptr; }
    uint32_t GetPixel(int32_t x, int32_t y) override;
    void SetPixel(int32_t x, int32_t y, uint32_t pixel) override;

    void SetClip(const NQRect& clip) override { m_clip = clip.IsEmpty() ? NQRect{} : clip.Moved(m_origin); }
    NQRect GetClip() override { return m_clip.IsEmpty() ? NQRect{} : m_clip.Moved(-m_origin); }
    void SetOrigin(const NQPoint& origin) override { m_origin = origin; }
    NQPoint GetOrigin() override { return m_origin; }

    void SetDrawMode(NQDrawMode mode) override { m_style.mode = mode; }
    NQDrawMode GetDrawMode() override { return m_style.mode; }
    void SetOpacity(uint8_t opacity) override { m_style.opacity = opacity; }
    uint8_t GetOpacity() override { return m_style.opacity; }
    void SetSmoothingMode(NQSmoothing mode) override { m_style.smoothing = mode; }
    NQSmoothing GetSmoothingMode() override { return m_style.smoothing; }

    void Fill(NQColor color, uint8_t alpha) override;
    void FillRect(const NQRect& rect, NQColor color, uint8_t alpha) override;
    void FillGradient(const NQRect& rect, const NQColor* stops, int32_t stopCount) override;
    void FrameRect(const NQRect& rect, NQColor topLeft, NQColor bottomRight, uint8_t alpha) override;
    bool CanDrawLines() override { return IsValid(); }
    void DrawLine(const NQPoint& from, const NQPoint& to, NQColor color, uint8_t alpha) override;
    NQRect DrawText(const wchar_t* text, const NQRect& rect, NQColor color, INQFont* font, uint32_t flags,
                    uint8_t alpha) override;

    void DrawToDC(HDC dc, const NQRect& target, const NQRect& source) override;
    void DrawToImage(INQImage* image, const NQRect& target, const NQRect& source) override;
    void DrawAllToImage(INQImage* image, const NQRect& target, NQImageFit fit) override;
    void SetCellSize(const NQSize& size) override { m_cellSize = size; }
    void DrawCell(INQImage* image, const NQRect& target, int32_t cell) override;

    void ApplyAlpha(uint8_t alpha, const NQRect& rect) override;
    void AlphaRamp(const NQRect& rect, NQRampDirection direction, double peak) override;
    void ApplyFactor(double factor) override;
    void Tint(NQColor color, uint8_t strength) override;

    NQRect GetFrameMargins() override;
    void DrawShadow(const NQRect& content, int32_t offset, int32_t blur) override;
    bool TakeBackdrop(const NQRect&) override { return false; }  // The design's menus are opaque.

private:
    [[nodiscard]] Pixels GetPixels() const;
    [[nodiscard]] Canvas GetWholeCanvas() const;
    class OwnSizeSink;
    class ScaledSink;

    // Takes that size and fills it with a picture that is not its own.
    bool Become(const Pixels& picture, const NQSize& size);
    // How a picture that is not its own lands in it.
    [[nodiscard]] BlitStyle GetBlitStyle() const;

    PaintingServices& m_services;
    Dib m_dib;
    Pixels m_attached;  // The caller's, while there is no bitmap.
    BITMAPINFO m_info{};
    bool m_offscreen = false;

    NQPoint m_origin;
    NQRect m_clip;  // With the origin added; empty for none.
    NQSize m_cellSize;
    BlitStyle m_style;
};
