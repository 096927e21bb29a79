#pragma once

#include <cstdint>

#include "nq/color.h"
#include "nq/geometry.h"
#include "nq/module_boundary.h"

// The image module: pixel surfaces, pictures and fonts.

class INQImage;

// Layout flags of drawn and measured text. Unless kTextNoMarkup is set, well-formed <font ...> and </font> tags are
// obeyed; any other "<" or "&" is text.
enum NQTextFlags : uint32_t {
    kTextLeft = 0,
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextMiddle = 0x4,
    kTextBottom = 0x8,
    kTextSingleLine = 0x100,  // Cut at the edge instead of wrapped.
    kTextNoMarkup = 0x200,
    kTextMnemonics = 0x400,   // "&" underlines the next character.
    kTextEllipsis = 0x10000,  // Cut text ends in dots.
    kTextUnderline = 0x400000,
};

constexpr int32_t kUnlimitedWidth = 0x7FFFFFFF;

// The form in which a font description crosses to the image module.
struct NQFontSpec {
    static constexpr int32_t kNormalWeight = 400;
    static constexpr int32_t kBoldWeight = 700;

    double scale = 1.0;
    double height = 0.0;  // Pixels; 0 is the default font's.
    int32_t weight = kNormalWeight;
    bool italic = false;
    bool strikeout = false;
    int32_t intraLineTrim = 0;
    int32_t flags = 0;
    wchar_t typeName[LF_FACESIZE] = {};  // Empty is the default face.
};

class INQFont {
public:
    virtual void Release() = 0;
    virtual HFONT GetHandle() = 0;
    virtual NQFontSpec GetDescriptor() = 0;
    // Of one line, in pixels.
    virtual int32_t GetHeight() = 0;
    virtual int32_t GetAverageCharWidth() = 0;
    // One run of literal text at the rectangle's top left, without a background.
    virtual void DrawText(INQImage* target, const wchar_t* text, const NQRect& rect, NQColor color, bool underline) = 0;

protected:
    ~INQFont() = default;
};

// The caller releases every font but the default one. Making a font is cheap.
class INQPaintingServices {
public:
    virtual INQFont* GetDefaultFont() = 0;
    // The handle stays the caller's; null gives the default font's look.
    virtual INQFont* WrapFont(HFONT font) = 0;
    // Relative to the default font.
    virtual INQFont* CreateFont(int32_t sizePercent, int32_t weightPercent, bool italic) = 0;
    virtual INQFont* CreateFontFromDescriptor(const NQFontSpec& descriptor) = 0;
    // The largest font in which a line of so many characters fits the box.
    virtual INQFont* CreateFittedFont(int32_t height, int32_t width, int32_t characters) = 0;
    // A null font is the default one. An empty text is one line high.
    virtual NQSize MeasureText(const wchar_t* text, INQFont* font = nullptr, uint32_t flags = kTextLeft,
                               int32_t maxWidth = kUnlimitedWidth) = 0;

protected:
    ~INQPaintingServices() = default;
};

// How an image lands on another.
enum class NQDrawMode : int32_t {
    Blend = 0,           // By its own alpha, times its opacity.
    Copy = 1,            // Pixel for pixel, alpha included.
    SmoothBlend = 5,     // As Blend, always filtered when stretched.
    ConstantAlpha = 32,  // By its opacity alone.
};

// Shrinking always averages. Enlarging interpolates, except with Average. Onto a device context, only HighQuality
// filters at all.
enum class NQSmoothing : int32_t { Default = 0, Average = 3, HighQuality = 19 };

// How a whole image takes a rectangle of another shape.
enum class NQImageFit : int32_t {
    Stretch = 0,
    KeepAspect = 1,  // As large as fits, centred.
    ShrinkOnly = 3,  // Likewise, but never enlarged.
};

// The direction in which AlphaRamp goes from transparent to opaque.
enum class NQRampDirection : int32_t { Right, Left, Down, Up };

// Asked by a load once the picture's size is known from its header, before any pixel is decoded, and from the load's
// thread. `heldBytes` is the most that the load will hold at once, the picture's own pixels included; the picture
// holds its 32-bit size of them once it has come. It is asked once more where the decoder finds the picture of another
// size than the header gave, and the last answer stands. False ends the load, which then fails.
class INQPictureAdmission {
public:
    virtual bool Admit(const NQSize& pictureSize, int64_t heldBytes) = 0;

protected:
    ~INQPictureAdmission() = default;
};

// A 32-bit surface or picture. Every drawing call adds the origin and obeys the clip; an image without pixels ignores
// them all. An image belongs to one thread at a time.
class INQImage {
public:
    virtual void Delete() = 0;

    // Call before Create. An off-screen surface has a device context and no alpha: drawing writes 0 to the fourth byte
    // of a pixel and nothing reads it. Any other image starts transparent and has straight alpha.
    virtual void SetOffscreen(bool offscreen) = 0;
    // Bottom-up rows without padding. Cheap, and keeps the pixels, when the size is the present one.
    virtual bool Create(int32_t width, int32_t height) = 0;
    // Draws into the caller's top-down rows from now on.
    virtual bool AttachBits(void* bits, int32_t width, int32_t height, int32_t pitch) = 0;
    // From a path or an address, scaled to the size unless that is 0 by 0. A failure leaves the image without pixels.
    // At its own size, a picture is decoded straight into the image's pixels.
    virtual bool LoadByName(const wchar_t* name, int32_t width = 0, int32_t height = 0,
                            INQPictureAdmission* admission = nullptr) = 0;
    virtual bool CopyFrom(INQImage* source) = 0;
    // PNG when the path says so, else JPEG of that quality (1 to 100).
    virtual bool Save(const wchar_t* path, int32_t quality) = 0;
    // Lets go of the pixels.
    virtual void Clear() = 0;

    virtual bool IsValid() = 0;
    virtual NQSize GetSize() = 0;
    int32_t GetWidth() { return GetSize().cx; }
    int32_t GetHeight() { return GetSize().cy; }
    NQRect GetBounds() { return NQRect::OfSize(GetSize()); }
    virtual bool HasDC() = 0;
    virtual HDC GetDC() = 0;
    // Stable until the size changes.
    virtual uint32_t* GetBits() = 0;
    virtual const BITMAPINFO* GetBitmapInfo() = 0;
    virtual uint32_t GetPixel(int32_t x, int32_t y) = 0;
    virtual void SetPixel(int32_t x, int32_t y, uint32_t pixel) = 0;

    // The clip is given and answered relative to the origin of the moment. An empty rectangle means no clip.
    virtual void SetClip(const NQRect& clip) = 0;
    virtual NQRect GetClip() = 0;
    virtual void SetOrigin(const NQPoint& origin) = 0;
    virtual NQPoint GetOrigin() = 0;

    // These three apply when this image is the source of a draw.
    virtual void SetDrawMode(NQDrawMode mode) = 0;
    virtual NQDrawMode GetDrawMode() = 0;
    virtual void SetOpacity(uint8_t opacity) = 0;
    virtual uint8_t GetOpacity() = 0;
    virtual void SetSmoothingMode(NQSmoothing mode) = 0;
    virtual NQSmoothing GetSmoothingMode() = 0;

    // Fill replaces every pixel. FillRect blends into an off-screen surface and replaces the pixels of any other image.
    // The top byte of a colour is ignored.
    virtual void Fill(NQColor color, uint8_t alpha = kOpaque) = 0;
    virtual void FillRect(const NQRect& rect, NQColor color, uint8_t alpha = kOpaque) = 0;
    // Evenly spaced stops from the top to the bottom.
    virtual void FillGradient(const NQRect& rect, const NQColor* stops, int32_t stopCount) = 0;
    // A one-pixel outline just inside the rectangle.
    virtual void FrameRect(const NQRect& rect, NQColor topLeft, NQColor bottomRight, uint8_t alpha = kOpaque) = 0;
    virtual bool CanDrawLines() = 0;
    // Both ends are drawn, and may lie anywhere.
    virtual void DrawLine(const NQPoint& from, const NQPoint& to, NQColor color, uint8_t alpha = kOpaque) = 0;
    // Draws only inside `rect`, and only the lines that fit it, but at least one.
    // Answers where the text went; as wide as `rect` when it was cut. A null font is the default one.
    virtual NQRect DrawText(const wchar_t* text, const NQRect& rect, NQColor color, INQFont* font = nullptr,
                            uint32_t flags = kTextLeft, uint8_t alpha = kOpaque) = 0;

    // Source rectangles are in this image's own pixels; the part that lies outside it draws nothing.
    virtual void DrawToDC(HDC dc, const NQRect& target, const NQRect& source) = 0;
    virtual void DrawToImage(INQImage* image, const NQRect& target, const NQRect& source) = 0;
    virtual void DrawAllToImage(INQImage* image, const NQRect& target, NQImageFit fit = NQImageFit::Stretch) = 0;
    // A strip holds cells of one size side by side.
    virtual void SetCellSize(const NQSize& size) = 0;
    virtual void DrawCell(INQImage* image, const NQRect& target, int32_t cell) = 0;

    // Sets the alpha. Like AlphaRamp, it does nothing to an off-screen surface.
    virtual void ApplyAlpha(uint8_t alpha, const NQRect& rect) = 0;
    // Multiplies the alpha by a ramp from 0 to `peak` (0 to 1).
    virtual void AlphaRamp(const NQRect& rect, NQRampDirection direction, double peak = 1.0) = 0;
    // Multiplies the brightness of the whole image.
    virtual void ApplyFactor(double factor) = 0;
    // Moves every colour `strength` / 255 of the way to `color`.
    virtual void Tint(NQColor color, uint8_t strength) = 0;

    // The room that DrawShadow needs on the four sides of its content.
    virtual NQRect GetFrameMargins() = 0;
    virtual void DrawShadow(const NQRect& content, int32_t offset, int32_t blur) = 0;
    // Becomes a softened picture of that part of the screen; false when the design has no translucent menus.
    virtual bool TakeBackdrop(const NQRect& screenRect) = 0;

protected:
    ~INQImage() = default;
};

class INQSurfacePool {
public:
    virtual void ReturnSurface(INQImage* surface) = 0;

protected:
    ~INQSurfacePool() = default;
};

class INQImageApp {
public:
    // Counted. Images and fonts must be gone before the last Stop.
    virtual void Start(bool flag) = 0;
    virtual void Stop(bool flag) = 0;
    virtual INQImage* CreateImage() = 0;
    virtual INQPaintingServices* GetPaintingServices() = 0;
    virtual INQSurfacePool* GetSurfacePool() = 0;
    // Sizes the default font for another scale than the display's, which it starts with.
    virtual void SetScaleFactor(double factor) = 0;

protected:
    ~INQImageApp() = default;
};

constexpr wchar_t kImageModuleName[] = L"NQImage.dll";
constexpr wchar_t kImageEntryName[] = L"GetNQImageAppDLL";
using NQImageEntry = INQImageApp* (*)();
