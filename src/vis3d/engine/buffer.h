#pragma once

#include <memory>
#include <optional>

#include "base/com_ptr.h"
#include "core/text/nq_string.h"
#include "vis3d/core/direct3d.h"
#include "vis3d/engine/object.h"

class INQFont;
class INQGraphCallback;
class INQImage;

struct CDXTextureOptions {
    bool fit = true;                  // To the limits of the device.
    std::optional<DWORD> usage = {};  // Without one: dynamic in the default pool, so that it can be locked.
    std::optional<D3DPOOL> pool = {};
    int levels = 1;
};

// One texture of 0xAARRGGBB texels. Other objects draw with it; as a child that is drawn itself, it is a rectangle on
// the screen whose position is its top left corner in pixels. What fails to fill it leaves it empty.
class CDXBuffer final : public CDXObject {
public:
    // What a scale of 1 asks for, whatever the size of the window.
    static constexpr NQSize kPictureSize{512, 512};
    static constexpr float kWholePicture = -1;  // As an aspect ratio.

    explicit CDXBuffer(CDXCore& core);
    ~CDXBuffer() override;

    void Update(float elapsedMs) override;
    [[nodiscard]] DXRenderMode GetRenderMode() const override { return DXRenderMode::Screen; }
    void BeginDraw() override;
    void EndDraw() override;
    bool Draw(DXPass pass) override;

    // It may come out smaller than asked for; GetSize tells.
    bool CreateTexture(NQSize size, const CDXTextureOptions& options = {});
    // Adds a reference to a texture that was made elsewhere, or to none.
    void AttachTexture(IDirect3DTexture9* texture);
    // The material and the effect go with it.
    void ReleaseTexture();
    [[nodiscard]] bool HasTexture() const { return static_cast<bool>(m_texture); }
    [[nodiscard]] IDirect3DTexture9* GetTexture() const { return m_texture.Get(); }
    [[nodiscard]] NQSize GetSize() const { return m_size; }

    bool CreateSolid(D3DCOLOR color, const NQSize& size);
    // An empty name gives a transparent texture.
    bool LoadImage(const NQString& name, float scale);
    // The playlist's next picture, else as PickPicture.
    bool LoadNextPicture(float scale);
    // The playing track's picture, else the logo.
    bool PickPicture(float scale);
    // On dark grey. Without a logo the texture stays as it was.
    bool LoadLogo(float scale);
    // A size of 0 by 0 means the picture's own. With an aspect ratio, only the middle of the picture is taken and the
    // width follows from the height.
    bool SetImage(INQImage* image, NQSize size = {}, float aspect = kWholePicture, int levels = 1);
    // White on transparent, in a texture of just its size.
    bool DrawText(const NQString& text, INQFont* font);
    // Stretches that part of the surface, or all of it for an empty rectangle, over a render-target texture.
    bool CopyVideoSurface(IDirect3DSurface9* surface, NQRect source);
    void BuildMipLevels();

    // Around a draw with this texture; see CDXTextureScope.
    void ApplyTexture();
    void FinishTexture();

    void SetMaterial(const D3DMATERIAL9& material) { m_material = material; }
    [[nodiscard]] bool HasTranslucentMaterial() const { return m_material && m_material->Diffuse.a < 1; }
    void SetEffect(ID3DXEffect* effect);
    void SetVideoFeeder(std::unique_ptr<INQGraphCallback> feeder);

    // The bottom right corner of the rectangle. Until it is first asked for, the texture's size decides.
    [[nodiscard]] CPosition& GetCornerPosition();
    void SetKeepAspect(bool keep) { m_keepAspect = keep; }
    void SetTextureRect(const RectF& part) { m_textureRect = part; }

private:
    // Keeps the present texture when it has that size.
    bool EnsureTexture(const NQSize& size, int levels);
    // Clears the top level, has `paint(image)` draw on it and renews the lower levels.
    template <class Paint>
    bool PaintTexture(Paint paint);
    bool Fail();
    [[nodiscard]] RectF GetScreenRect() const;

    ComPtr<IDirect3DTexture9> m_texture;
    std::optional<D3DMATERIAL9> m_material;
    NQSize m_size;
    int m_levels = 0;
    std::optional<CPosition> m_corner;
    bool m_keepAspect = false;
    RectF m_textureRect = kWholeTexture;
    ComPtr<ID3DXEffect> m_effect;
    std::unique_ptr<INQGraphCallback> m_videoFeeder;
};

// Keeps a buffer's texture, material and effect on the device for a scope.
class CDXTextureScope {
public:
    explicit CDXTextureScope(CDXBuffer* buffer) : m_buffer(buffer) { m_buffer->ApplyTexture(); }
    CDXTextureScope(const CDXTextureScope&) = delete;
    CDXTextureScope& operator=(const CDXTextureScope&) = delete;
    ~CDXTextureScope() { m_buffer->FinishTexture(); }

private:
    CDXBuffer* m_buffer;
};

// The file of the product's logo; empty when there is none.
[[nodiscard]] NQString FindLogoFile();
