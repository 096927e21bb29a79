/*
 * Fills an image from a picture file, a caller's buffer or another image, then draws into it, out
 * of it and over its own pixels. The pixels are either the image's own bitmap or memory attached
 * by the caller, and GetPixels chooses between the two. Drawing methods take the caller's
 * coordinates and add the origin, while the clip is stored with the origin already in it. Loading
 * and copying from another image first clear the old pixels, then create a bitmap and blit the
 * picture in.
 */
#include "image/image.h"

#include <cmath>

#include "common/text.h"
#include "image/fonts.h"
#include "image/picture_files.h"
#include "image/shapes.h"

namespace {

// For a shadow that falls 2 pixels down and to the right and fades over 3.
constexpr NQRect kShadowMargins{1, 1, 5, 5};

// Centres the picture in the target at one scale for both sides. A picture of 400 x 200 in a
// target of 100 x 100 gets the lesser of 0.25 and 0.5, so it becomes 100 x 50 and starts 25 pixels
// down.
NQRect Fit(const NQSize& picture, const NQRect& target, NQImageFit fit) {
    if (fit == NQImageFit::Stretch || picture.IsEmpty() || target.Size().IsEmpty())
        return target;
    double scale = std::min(1.0 * target.Width() / picture.cx, 1.0 * target.Height() / picture.cy);
    if (fit == NQImageFit::ShrinkOnly)
        scale = std::min(scale, 1.0);
    // A very flat or narrow picture keeps at least one pixel: 1000 x 1 at a scale of 0.1 would
    // otherwise round to a height of 0.
    const auto scaled = [&](int32_t length) { return std::max<int32_t>(std::lround(length * scale), 1); };
    const NQSize size{scaled(picture.cx), scaled(picture.cy)};
    return NQRect::At(target.TopLeft() + NQPoint{(target.Width() - size.cx) / 2, (target.Height() - size.cy) / 2},
                      size);
}

// Widened before multiplying, as 40,000 x 40,000 pixels take 6.4 billion bytes, more than 32 bits
// hold.
int64_t PixelBytes(const NQSize& size) {
    return int64_t{size.cx} * size.cy * int64_t{sizeof(uint32_t)};
}

}  // namespace

Canvas Image::GetCanvas() const {
    Canvas canvas = GetWholeCanvas();
    // An empty clip stands for none, so it must not be intersected, which would leave nothing to
    // draw on.
    if (!m_clip.IsEmpty())
        canvas.clip = canvas.clip.Intersection(m_clip);
    return canvas;
}

bool Image::Create(int32_t width, int32_t height) {
    // A bitmap of the same size is kept with its old pixels; a caller that needs it fresh has to
    // call Clear first.
    if (m_dib && m_dib.Size() == NQSize{width, height})
        return true;
    Clear();
    m_info = DescribeRows(width, height);
    return m_dib.Create({width, height});
}

// The memory stays the caller's and must outlive its use here. The old pixels are dropped even
// where the new ones are refused. The pitch is in bytes and must be whole pixels: a width of 100
// takes 400 or 408, but not 402, nor a negative pitch.
bool Image::AttachBits(void* bits, int32_t width, int32_t height, int32_t pitch) {
    constexpr int32_t kPixelBytes = sizeof(uint32_t);
    Clear();
    if (!bits || width < 1 || height < 1 || pitch % kPixelBytes != 0 || pitch / kPixelBytes < width)
        return false;
    m_attached = {static_cast<uint32_t*>(bits), pitch / kPixelBytes, {width, height}};
    // A BITMAPINFO has no field for the pitch, so the whole pitch is given as the width; a
    // negative height says that the rows run top-down.
    m_info = DescribeRows(pitch / kPixelBytes, -height);
    return true;
}

// A picture at its own size lands in the image's pixels band by band, as Become would have drawn it whole.
class Image::OwnSizeSink final : public IPictureSink {
public:
    OwnSizeSink(Image& image, INQPictureAdmission* admission) : m_image(image), m_admission(admission) {}

    // Admission is asked before the bitmap is created, for the decoder's working memory and the
    // image's pixels together.
    bool Begin(const NQSize& size, int64_t workingBytes) override {
        return (!m_admission || m_admission->Admit(size, workingBytes + PixelBytes(size))) &&
               m_image.Create(size.cx, size.cy);
    }
    void TakeRows(int32_t top, const Pixels& rows) override {
        Blit(rows, rows.Bounds(), m_image.GetWholeCanvas(), NQRect::At({0, top}, rows.size), m_image.GetBlitStyle());
    }

private:
    Image& m_image;
    INQPictureAdmission* m_admission;
};

// A picture to be scaled is decoded whole beside the image first.
class Image::ScaledSink final : public IPictureSink {
public:
    ScaledSink(const NQSize& wanted, INQPictureAdmission* admission) : m_wanted(wanted), m_admission(admission) {}

    bool Begin(const NQSize& size, int64_t workingBytes) override {
        // The decoded picture and the scaled image exist side by side while Become runs, so both
        // are counted.
        if (m_admission && !m_admission->Admit(size, workingBytes + PixelBytes(size) + PixelBytes(m_wanted)))
            return false;
        m_picture.emplace(size);
        return true;
    }
    // Rows are copied as they are; the image's own blit style is applied once, in Become. Begin
    // must have made the picture first.
    void TakeRows(int32_t top, const Pixels& rows) override {
        Blit(rows, rows.Bounds(), m_picture->GetCanvas(), NQRect::At({0, top}, rows.size), {.mode = NQDrawMode::Copy});
    }

    std::optional<Picture> m_picture;

private:
    NQSize m_wanted;
    INQPictureAdmission* m_admission;
};

bool Image::LoadByName(const wchar_t* name, int32_t width, int32_t height, INQPictureAdmission* admission) {
    Clear();
    const std::wstring path(TextOf(name));
    const NQSize wanted{width, height};
    if (wanted.IsEmpty()) {
        OwnSizeSink sink(*this, admission);
        if (DecodePicture(path, sink))
            return true;
        // Decoding may fail after some bands have landed, and a half-filled image would pass for a
        // valid one.
        Clear();
        return false;
    }
    ScaledSink sink(wanted, admission);
    return DecodePicture(path, sink) && Become(sink.m_picture->GetCanvas(), wanted);
}

bool Image::CopyFrom(INQImage* source) {
    // Clearing first would destroy the very pixels to be copied.
    if (source == this)
        return IsValid();
    Clear();
    if (!source)
        return false;
    // Cell size goes along with the pixels; origin, clip and drawing style stay this image's own.
    m_cellSize = From(*source).m_cellSize;
    return Become(From(*source).GetPixels(), source->GetSize());
}

bool Image::Save(const wchar_t* path, int32_t quality) {
    return IsValid() && SavePicture(GetPixels(), std::wstring(TextOf(path)), quality);
}

// Attached memory is only forgotten, not freed. The bitmap description stays behind, but
// GetBitmapInfo withholds it while the image is empty.
void Image::Clear() {
    m_dib.Clear();
    m_attached = {};
}

uint32_t* Image::GetBits() {
    const Pixels pixels = GetPixels();
    // With a negative stride the top row lies last in memory, so the bottom row is where the block
    // begins.
    return pixels.stride < 0 ? pixels.Row(pixels.size.cy - 1) : pixels.topRow;
}

// Reads regardless of the clip, which SetPixel obeys. With an origin of (10, 5), pixel (2, 3) is
// the stored one at (12, 8).
uint32_t Image::GetPixel(int32_t x, int32_t y) {
    const Pixels pixels = GetPixels();
    const NQPoint at = NQPoint{x, y} + m_origin;
    return pixels.Bounds().Contains(at) ? pixels.Row(at.y)[at.x] : 0;
}

void Image::SetPixel(int32_t x, int32_t y, uint32_t pixel) {
    ReplaceRect(GetCanvas(), NQRect::At(NQPoint{x, y} + m_origin, {1, 1}), pixel);
}

void Image::Fill(NQColor color, uint8_t alpha) {
    const Canvas canvas = GetCanvas();
    // The clip is already in stored coordinates, so no origin is added.
    ReplaceRect(canvas, canvas.clip, PixelOf(color, alpha));
}

void Image::FillRect(const NQRect& rect, NQColor color, uint8_t alpha) {
    (m_offscreen ? BlendRect : ReplaceRect)(GetCanvas(), rect.Moved(m_origin), PixelOf(color, alpha));
}

void Image::FillGradient(const NQRect& rect, const NQColor* stops, int32_t stopCount) {
    // A negative count would turn into a huge size when converted.
    FillVerticalGradient(GetCanvas(), rect.Moved(m_origin), {stops, static_cast<size_t>(std::max(stopCount, 0))});
}

void Image::FrameRect(const NQRect& rect, NQColor topLeft, NQColor bottomRight, uint8_t alpha) {
    BlendFrame(GetCanvas(), rect.Moved(m_origin), PixelOf(topLeft, alpha), PixelOf(bottomRight, alpha));
}

void Image::DrawLine(const NQPoint& from, const NQPoint& to, NQColor color, uint8_t alpha) {
    BlendLine(GetCanvas(), from + m_origin, to + m_origin, PixelOf(color, alpha));
}

NQRect Image::DrawText(const wchar_t* text, const NQRect& rect, NQColor color, INQFont* font, uint32_t flags,
                       uint8_t alpha) {
    if (rect.IsEmpty() || rect.Size().IsEmpty())
        return NQRect::At(rect.TopLeft(), {});
    const NQRect area = rect.Moved(m_origin);
    Canvas canvas = GetCanvas();
    // Text that overruns its rectangle is cut there, even where the image's clip is wider.
    canvas.clip = canvas.clip.Intersection(area);
    // The layout is given only a size and the area its place; the result goes back to the caller's
    // coordinates.
    return m_services.LayOut(TextOf(text), font, flags, rect.Size()).Draw(canvas, area, color, alpha).Moved(-m_origin);
}

void Image::DrawToDC(HDC dc, const NQRect& target, const NQRect& source) {
    NQRect from = source;
    NQRect to = target;
    if (!CutToBounds(GetBounds(), from, to))
        return;
    // AlphaBlend needs a source DC, which only an image with its own bitmap has. It is used for
    // the overall opacity alone, without the alpha of each pixel.
    if (m_style.opacity == kOpaque || m_style.mode == NQDrawMode::Copy || !HasDC()) {
        BlitToDC(GetPixels(), from, dc, to, m_style.smoothing);
        return;
    }
    ::AlphaBlend(dc, to.left, to.top, to.Width(), to.Height(), GetDC(), from.left, from.top, from.Width(),
                 from.Height(), {AC_SRC_OVER, 0, m_style.opacity, 0});
}

void Image::DrawToImage(INQImage* image, const NQRect& target, const NQRect& source) {
    NQRect from = source;
    NQRect to = target;
    if (!image || !CutToBounds(GetBounds(), from, to))
        return;
    Image copy(m_services);  // The rectangles may overlap when an image draws on itself.
    // Set before copying, since it decides both how the pixels land in the copy and whether they
    // count as having alpha.
    copy.SetOffscreen(m_offscreen);
    const Image& origin = image == this && copy.CopyFrom(this) ? copy : *this;
    // The style is the source's, while the clip and origin are those of the image drawn on.
    Blit(origin.GetPixels(), from, From(*image).GetCanvas(), to.Moved(image->GetOrigin()), m_style);
}

void Image::DrawAllToImage(INQImage* image, const NQRect& target, NQImageFit fit) {
    DrawToImage(image, Fit(GetSize(), target, fit), GetBounds());
}

void Image::DrawCell(INQImage* image, const NQRect& target, int32_t cell) {
    const NQSize size = m_cellSize.IsEmpty() ? GetSize() : m_cellSize;
    // Cells lie in one row from the left. With cells of 16 x 16 in an image 64 wide, cell 3 starts
    // at 48; cell 5 passes this test but starts at 80, and is left to CutToBounds in DrawToImage.
    if (cell >= 0 && cell < GetWidth())
        DrawToImage(image, target, NQRect::At({cell * size.cx, 0}, size));
}

void Image::ApplyAlpha(uint8_t alpha, const NQRect& rect) {
    // Offscreen pixels are treated as having no alpha, so there is nothing to change.
    if (m_offscreen)
        return;
    ForEachPixel(GetCanvas(), rect.Moved(m_origin),
                 [=](uint32_t& stored, int32_t, int32_t) { stored = WithAlpha(stored, alpha); });
}

void Image::AlphaRamp(const NQRect& rect, NQRampDirection direction, double peak) {
    if (!m_offscreen)
        RampAlpha(GetCanvas(), rect.Moved(m_origin), direction, peak);
}

void Image::ApplyFactor(double factor) {
    const auto scaled = [=](uint32_t pixel, int shift) {
        // Limited before the conversion, as a double outside the integer's range has no defined
        // result. A channel of 200 times 1.5 gives 300 and is held at 255; 101 times 0.5 gives
        // 50.5 and rounds to 51.
        const double channel = std::fmin(std::fmax((pixel >> shift & 0xFF) * factor, 0.0), 255.0);
        return static_cast<uint32_t>(channel + 0.5) << shift;  // NOLINT(bugprone-incorrect-roundings): never negative
    };
    ForEachPixel(GetWholeCanvas(), GetBounds(), [=](uint32_t& stored, int32_t, int32_t) {
        stored = (stored & kAlphaBits) | scaled(stored, 16) | scaled(stored, 8) | scaled(stored, 0);
    });
}

// Covers the whole image whatever the clip, as ApplyFactor does, and keeps each pixel's alpha.
void Image::Tint(NQColor color, uint8_t strength) {
    ForEachPixel(GetWholeCanvas(), GetBounds(), [=](uint32_t& stored, int32_t, int32_t) {
        stored = (stored & kAlphaBits) | MixColors(stored, PixelOf(color), strength);
    });
}

// A fade of 3 less a shift of 2 leaves 1 pixel at the left and top; 3 and 2 together reach 5 at
// the right and bottom. Another offset or blur given to DrawShadow does not change these.
NQRect Image::GetFrameMargins() {
    return kShadowMargins;
}

void Image::DrawShadow(const NQRect& content, int32_t offset, int32_t blur) {
    BlendShadow(GetCanvas(), content.Moved(m_origin + NQPoint{offset, offset}), blur);
}

Pixels Image::GetPixels() const {
    Pixels pixels = m_dib ? m_dib.GetPixels() : m_attached;
    // Worked out at each call, so SetOffscreen takes effect at once without touching the pixels.
    pixels.hasAlpha = !m_offscreen;
    return pixels;
}

Canvas Image::GetWholeCanvas() const {
    const Pixels pixels = GetPixels();
    return {pixels, pixels.Bounds()};
}

// The picture must not be this image's own, because Create may free those pixels before they are
// read.
bool Image::Become(const Pixels& picture, const NQSize& size) {
    if (!Create(size.cx, size.cy))
        return false;
    Blit(picture, picture.Bounds(), GetWholeCanvas(), GetBounds(), GetBlitStyle());
    return true;
}

// Leaves out m_style, so an opacity or mode set for drawing this image elsewhere does not alter
// what is loaded into it.
BlitStyle Image::GetBlitStyle() const {
    return {.mode = m_offscreen ? NQDrawMode::Blend : NQDrawMode::Copy};
}
