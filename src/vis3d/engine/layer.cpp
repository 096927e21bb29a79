/*
 * Makes a layer's camera, lights and mask on first use, runs down its fade, and binds the mask to
 * the second texture stage. SetMask paints an alpha image once; ApplyMask then lays it over a quad
 * so that it stays fixed to the screen, and UnbindMask clears the stage after the draw. Update
 * counts down the fade time, on which IsExpired depends.
 */
#include "vis3d/engine/layer.h"

#include <algorithm>
#include <cmath>

#include "base/truncate.h"
#include "nq/image.h"
#include "runtime/app/images.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/lights.h"

namespace {

constexpr int kMaskSize = 512;
constexpr DWORD kMaskStage = 1;
constexpr float kFadeBackRate = 16;

// Fills the outer rectangle, then ramps the four strips between it and the inner one. The strips
// overlap at the corners, so both ramps run there. With an area from 0.25 to 0.75 and a feather of
// 0.1, the inner rectangle runs from 128 to 384, and its width of 256 gives an inflation of 25,
// cut from 25.6.
void PaintMask(INQImage& image, const RectF& area, float feather) {
    const auto toPixel = [](float fraction) { return static_cast<int32_t>(std::lround(fraction * kMaskSize)); };
    const NQRect inner{toPixel(area.left), toPixel(area.top), toPixel(area.right), toPixel(area.bottom)};
    const NQRect outer =
        inner.Inflated(TruncateToInt(inner.Width() * feather), TruncateToInt(inner.Height() * feather));

    image.FillRect(outer, kColorBlack);
    image.AlphaRamp({outer.left, outer.top, outer.right, inner.top}, NQRampDirection::Down);
    image.AlphaRamp({outer.left, inner.bottom, outer.right, outer.bottom}, NQRampDirection::Up);
    image.AlphaRamp({outer.left, outer.top, inner.left, outer.bottom}, NQRampDirection::Right);
    image.AlphaRamp({inner.right, outer.top, outer.right, outer.bottom}, NQRampDirection::Left);
}

// Takes the quad's texture coordinates to its place on the screen.
Matrix4 MakeMaskTransform(const RectF& quad, const NQSize& screen) {
    // Two-component texture coordinates take their offset from the third row, not the fourth. A
    // quad from x 200 to 600 on a screen 800 wide gets scale 0.5 and offset 0.25, so u = 1 lands
    // at 0.75, which is 600 / 800.
    Matrix4 transform = kIdentityMatrix;
    transform.m[0][0] = quad.Width() / screen.cx;
    transform.m[1][1] = quad.Height() / screen.cy;
    transform.m[2][0] = quad.left / screen.cx;
    transform.m[2][1] = quad.top / screen.cy;
    return transform;
}

}  // namespace

bool CDXLayer::IsExpired() const {
    return !HasFade() && GetReferenceCount() == 0;
}

void CDXLayer::Update(float elapsedMs) {
    // Fires once: kNoDelay is negative and fails the first test from then on. A delay of 0 never
    // fires.
    if (m_fadeDelayMs > 0 && GetAge() > m_fadeDelayMs) {
        m_fadeDelayMs = kNoDelay;
        GetPosition().SetRubberBandTarget({}, kFadeBackRate, 0, PositionVector::Second);
    }
    // Stops at exactly 0, where HasFade turns false: 10 ms left less 16 elapsed gives 0, not -6.
    m_fadeMs = std::max(m_fadeMs - elapsedMs, 0.0f);
}

CDXCamera& CDXLayer::GetCamera() {
    if (!m_camera)
        m_camera = AddNewChild<CDXCamera>();
    return *m_camera;
}

CDXLights& CDXLayer::GetLights() {
    if (!m_lights)
        m_lights = AddNewChild<CDXLights>();
    return *m_lights;
}

bool CDXLayer::SetMask(const RectF& area, float feather) {
    const auto image = CreateImage();
    if (image && image->Create(kMaskSize, kMaskSize))
        PaintMask(*image, area, feather);
    // The buffer is made even when the image could not be, so HasMask can be true without a
    // texture. ApplyMask therefore tests for the texture too.
    if (!m_mask)
        m_mask = AddNewChild<CDXBuffer>();
    return m_mask->SetImage(image.get());
}

void CDXLayer::ApplyMask(const RectF& quad) {
    if (!m_mask || !m_mask->HasTexture())
        return;
    IDirect3DDevice9* device = GetDevice();
    device->SetTexture(kMaskStage, m_mask->GetTexture());
    // Reuses the quad's first coordinate set, which the stage's transform then maps to the screen,
    // so the vertices need no second set.
    device->SetTextureStageState(kMaskStage, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(kMaskStage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // Colour passes through from stage 0 unchanged; only alpha is multiplied by the mask's.
    device->SetTextureStageState(kMaskStage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(kMaskStage, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(kMaskStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(kMaskStage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(kMaskStage, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    SetDeviceTransform(device, D3DTS_TEXTURE1, MakeMaskTransform(quad, m_core.GetDrawSize()));
    m_maskBound = true;
}

void CDXLayer::UnbindMask() {
    // Does nothing unless ApplyMask bound a mask, so it can follow every draw.
    if (!std::exchange(m_maskBound, false))
        return;
    GetDevice()->SetTexture(kMaskStage, nullptr);
    DisableTextureStage(GetDevice(), kMaskStage);
}
