// Filling a buffer's texture through the image module.
#include <cmath>
#include <cstring>

#include "base/truncate.h"
#include "runtime/app/images.h"
#include "runtime/app/resources.h"
#include "runtime/shell/geometry.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/texture_size.h"

namespace {

// Red and blue are equal, so unlike the colour in CreateSolid this one needs no swap.
constexpr NQColor kLogoBackground = 0x404040;

// One level of a texture, locked and wrapped in an image.
class LockedLevel {
public:
    enum class Content { Keep, Clear };

    // The lock is the last condition, so m_locked is true exactly when there is something to
    // unlock. If only the wrapping fails, the level stays locked until the destructor runs.
    LockedLevel(IDirect3DTexture9& texture, int level, Content content) : m_texture(texture), m_level(level) {
        D3DSURFACE_DESC shape;
        D3DLOCKED_RECT rows;
        m_locked =
            SUCCEEDED(texture.GetLevelDesc(level, &shape)) && SUCCEEDED(texture.LockRect(level, &rows, nullptr, 0));
        if (!m_locked)
            return;
        // Rows are cleared one at a time because the pitch may be larger than the texels need: 100
        // texels take 400 bytes, but the next row may start later.
        if (content == Content::Clear)
            for (UINT row = 0; row < shape.Height; ++row)
                std::memset(static_cast<std::byte*>(rows.pBits) + row * rows.Pitch, 0, shape.Width * sizeof(D3DCOLOR));
        m_image = CreateImage();
        if (m_image && !m_image->AttachBits(rows.pBits, shape.Width, shape.Height, rows.Pitch))
            m_image.reset();
    }
    LockedLevel(const LockedLevel&) = delete;
    LockedLevel& operator=(const LockedLevel&) = delete;
    ~LockedLevel() {
        // The image was attached to the locked memory, so it has to go before the unlock takes
        // that memory away.
        m_image.reset();
        if (m_locked)
            m_texture.UnlockRect(m_level);
    }

    // Null when locking or wrapping failed.
    [[nodiscard]] INQImage* GetImage() const { return m_image.get(); }

private:
    // This holds no reference of its own; the texture has to outlive the object.
    IDirect3DTexture9& m_texture;
    int m_level;
    bool m_locked;
    NQOwned<INQImage> m_image;
};

// The picture may be the player's, so it gets its smoothing mode back.
void StretchOver(INQImage& target, INQImage& picture, const NQRect& part, NQSmoothing smoothing) {
    const NQSmoothing previous = picture.GetSmoothingMode();
    picture.SetSmoothingMode(smoothing);
    picture.DrawToImage(&target, target.GetBounds(), part);
    picture.SetSmoothingMode(previous);
}

// Fractions are cut off: a scale of 0.3 gives 153 by 153, from 153.6.
NQSize ScalePictureSize(float scale) {
    return {TruncateToInt(CDXBuffer::kPictureSize.cx * scale), TruncateToInt(CDXBuffer::kPictureSize.cy * scale)};
}

}  // namespace

NQString FindLogoFile() {
    return ResolveResourceFile(kLogoArt, NQResourceKind::Art);
}

template <class Paint>
bool CDXBuffer::PaintTexture(Paint paint) {
    NQCriticalSectionLock lock(GetTreeLock());
    bool painted = false;
    if (m_texture) {
        // The inner block ends the lock on the top level before BuildMipLevels locks that level
        // again, which would fail while the first lock was held.
        const LockedLevel top(*m_texture, 0, LockedLevel::Content::Clear);
        painted = top.GetImage() != nullptr;
        if (painted)
            paint(*top.GetImage());
    }
    if (!painted)
        return Fail();
    BuildMipLevels();
    return true;
}

void CDXBuffer::BuildMipLevels() {
    NQCriticalSectionLock lock(GetTreeLock());
    // Each level is made from the one above it, so the order has to be downwards: level 1 from 0,
    // then 2 from 1. An empty buffer has no levels, so the loop does not touch the null texture.
    for (int level = 1; level < m_levels; ++level) {
        const LockedLevel above(*m_texture, level - 1, LockedLevel::Content::Keep);
        const LockedLevel below(*m_texture, level, LockedLevel::Content::Clear);
        if (above.GetImage() && below.GetImage())
            StretchOver(*below.GetImage(), *above.GetImage(), above.GetImage()->GetBounds(), NQSmoothing::Average);
    }
}

bool CDXBuffer::CreateSolid(D3DCOLOR color, const NQSize& size) {
    // The alpha travels apart from the colour: 0x80FF0000 fills with red at an alpha of 128.
    return CreateTexture(size) &&
           PaintTexture([&](INQImage& target) { target.Fill(NQSwapRedBlue(color), color >> 24); });
}

bool CDXBuffer::SetImage(INQImage* image, NQSize size, float aspect, int levels) {
    if (!image || !image->IsValid())
        return Fail();

    NQRect part = image->GetBounds();
    if (size == NQSize{})
        size = image->GetSize();
    // The height leads: a height of 512 and an aspect of 1.5 give a width of 768, whatever the
    // picture's own width was.
    if (aspect > 0) {
        size.cx = static_cast<int32_t>(std::lround(size.cy * aspect));
        part = FitRectAspect(part, aspect);
    }
    // Fitting comes before EnsureTexture, so that its comparison with m_size uses the size to be
    // created. A picture beyond the device's limits could otherwise force a new texture on each
    // call.
    FitTextureSize(m_core.GetCapabilities(), size, levels);
    return EnsureTexture(size, levels) &&
           PaintTexture([&](INQImage& target) { StretchOver(target, *image, part, NQSmoothing::HighQuality); });
}

bool CDXBuffer::LoadImage(const NQString& name, float scale) {
    // The texture comes first: the picture is loaded at whatever size the device could give.
    if (!CreateTexture(ScalePictureSize(scale)))
        return false;
    // PaintTexture clears the level before it paints, so painting nothing is enough for
    // transparency.
    if (name.IsEmpty())
        return PaintTexture([](INQImage&) {});

    const NQOwned<INQImage> image = CreateImage();
    if (!image || !image->LoadByName(name, m_size.cx, m_size.cy))
        return Fail();
    // With no size given, SetImage goes by the loaded picture's own size. If that equals m_size
    // the new texture is filled as it is, otherwise it is replaced.
    return SetImage(image.get());
}

bool CDXBuffer::LoadNextPicture(float scale) {
    const NQString name = m_core.GetPlaylist().TakeNext();
    // PickPicture also steps in when there was a name but its picture did not load.
    return (!name.IsEmpty() && LoadImage(name, scale)) || PickPicture(scale);
}

bool CDXBuffer::PickPicture(float scale) {
    // The scale does not affect this picture, which keeps its own size. A failure empties the
    // buffer, so it stays empty if there is no logo either.
    if (SetImage(m_core.GetDataSource().GetImage()))
        return true;
    const NQString logo = FindLogoFile();
    return !logo.IsEmpty() && LoadImage(logo, scale);
}

bool CDXBuffer::LoadLogo(float scale) {
    const NQString file = FindLogoFile();
    const NQOwned<INQImage> logo = file.IsEmpty() ? nullptr : LoadImageByName(file);
    const auto paint = [&](INQImage& target) {
        target.Fill(kLogoBackground);
        logo->DrawAllToImage(&target, target.GetBounds());
    };
    // The order keeps the old texture when no logo loads, since CreateTexture would release it. It
    // also means that paint, which dereferences the logo, runs only when there is one.
    return logo && CreateTexture(ScalePictureSize(scale)) && PaintTexture(paint);
}

bool CDXBuffer::DrawText(const NQString& text, INQFont* font) {
    INQPaintingServices* services = GetImageServices();
    if (!services)
        return Fail();
    // A text that measures the same as the last one reuses the texture, and PaintTexture clears
    // away the old letters.
    return EnsureTexture(services->MeasureText(text, font), 1) &&
           PaintTexture([&](INQImage& target) { target.DrawText(text, target.GetBounds(), kColorWhite, font); });
}
