/*
 * Builds test pictures, measures colours in captured frames and drives a 3D core one explicit
 * update at a time. SetUp starts the core on the fixture's window; Run and NextFrame then advance
 * the scene, and Render copies what was drawn into a Capture. Share, CoverShare and FindContent
 * judge such a capture, all through the tolerant comparison in IsNearColor. Colours are passed
 * around as 0xRRGGBB, but the images take red and blue swapped, so each fill converts first.
 */
#include "vis3d/scene_test_support.h"

#include <cmath>

#include "runtime/app/images.h"
#include "support/fixed_seed.h"
#include "vis3d/engine/camera.h"

bool IsNearColor(uint32_t pixel, uint32_t color, int tolerance) {
    // The shift is done before the mask, so each term is one byte. The top byte is never compared,
    // so alpha does not matter. With a tolerance of 12, 0x404040 matches 0x4C4040 but not
    // 0x4D4040.
    const auto differs = [&](int shift) { return std::abs(int(pixel >> shift & 0xFF) - int(color >> shift & 0xFF)); };
    return differs(0) <= tolerance && differs(8) <= tolerance && differs(16) <= tolerance;
}

double Share(const Capture& picture, uint32_t color, const NQRect& area) {
    // Right and bottom are exclusive: {1, 1, 99, 59} counts 98 * 58 = 5684 pixels.
    const NQRect part = area.IsEmpty() ? NQRect{0, 0, picture.width, picture.height} : area;
    int count = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            count += IsNearColor(picture.At(x, y), color);
    return static_cast<double>(count) / (part.Width() * part.Height());
}

double CoverShare(const Capture& picture, const NQRect& area) {
    double share = 0;
    for (const uint32_t color : {kRed, kGreen, kBlue, kYellow})
        share += Share(picture, color, area);
    return share;
}

NQRect FindContent(const Capture& picture, uint32_t background) {
    // Grows by rectangles of one pixel, so a picture of nothing but background leaves it empty.
    NQRect content;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!IsNearColor(picture.At(x, y), background))
                content = content.Union({x, y, x + 1, y + 1});
    return content;
}

NQOwned<INQImage> MakePlainPicture(uint32_t color, const NQSize& size) {
    NQOwned<INQImage> image = CreateImage();
    image->Create(size.cx, size.cy);
    image->Fill(NQSwapRedBlue(color));
    return image;
}

NQOwned<INQImage> MakeCover(const NQSize& size) {
    NQOwned<INQImage> image = MakePlainPicture(kRed, size);
    const NQPoint middle = image->GetBounds().Center();
    image->FillRect({middle.x, 0, size.cx, middle.y}, NQSwapRedBlue(kGreen));
    image->FillRect({0, middle.y, middle.x, size.cy}, NQSwapRedBlue(kBlue));
    image->FillRect({middle.x, middle.y, size.cx, size.cy}, NQSwapRedBlue(kYellow));
    return image;
}

NQStringArray WritePlainPictures(const TemporaryFolder& folder, const std::vector<uint32_t>& colors) {
    NQStringArray files;
    for (const uint32_t color : colors) {
        files.Add((folder / (std::to_wstring(color) + L".png")).c_str());
        EXPECT_TRUE(MakePlainPicture(color)->Save(files.GetLast(), 100));
    }
    return files;
}

HiddenFile::HiddenFile(const NQString& path) : m_path(path.GetString()) {
    // Throws if the file is missing; the destructor does not run then, so nothing is renamed back.
    std::filesystem::rename(m_path, m_path.wstring() + L".hidden");
}

HiddenFile::~HiddenFile() {
    std::filesystem::rename(m_path.wstring() + L".hidden", m_path);
}

TestWindow::TestWindow(const NQSize& size) {
    EXPECT_TRUE(
        Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, NQRect::At({20, 20}, size), {}));
}

void SceneTest::SetUp() {
    ASSERT_TRUE(core.Initialize(&window)) << core.GetErrorText().GetString();
    core.SetDataSource(source);
    core.SetHelpAllowed(false);
    FixRandomSeed(7);
    core.SetCameraMode(CameraMode::StillNear);
}

void SceneTest::Run(float durationMs, float stepMs) {
    // The count is rounded: 1500 ms in steps of 500 make 3 updates. Less than half a step makes
    // none, and a pending impact then stays set.
    for (int frame = 0; frame < CountFrames(durationMs, stepMs); ++frame) {
        core.UpdateScene(stepMs);
        source.impact = 0;
        source.fileChanged = false;
    }
}

Capture SceneTest::NextFrame() {
    core.UpdateScene(kFrameMs);
    Capture frame = Render();
    source.impact = 0;
    source.fileChanged = false;
    return frame;
}

Capture SceneTest::Render() {
    core.RenderScene();

    IDirect3DDevice9* device = core.GetDevice();
    const auto [width, height] = core.GetDrawSize();
    ComPtr<IDirect3DSurface9> backBuffer, resolved;
    device->GetRenderTarget(0, backBuffer.Put());
    // The render target may be multisampled, and such a surface cannot be locked. StretchRect
    // resolves it into this plain one of the same size, which the TRUE makes lockable.
    device->CreateRenderTarget(width, height, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, resolved.Put(), nullptr);
    device->StretchRect(backBuffer.Get(), nullptr, resolved.Get(), nullptr, D3DTEXF_NONE);

    Capture frame{width, height, {}};
    D3DLOCKED_RECT rows{};
    EXPECT_HRESULT_SUCCEEDED(resolved->LockRect(&rows, nullptr, D3DLOCK_READONLY));
    for (int y = 0; y < height; ++y) {
        // Rows lie Pitch bytes apart, which may be more than width * 4, so the step is taken in
        // bytes before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(rows.pBits) + y * rows.Pitch);
        // The mask drops the unused top byte, whose content is undefined and would upset
        // comparisons of whole captures.
        for (int x = 0; x < width; ++x)
            frame.pixels.push_back(row[x] & kWhite);
    }
    resolved->UnlockRect();
    return frame;
}

void SceneTest::LookFrom(const NQVector3& eye, const NQVector3& target) {
    CDXCamera& camera = core.GetRoot().GetSceneCamera();
    camera.SetMode(CameraMode::UsePosition);
    camera.GetPosition().position = eye;
    camera.GetTarget().position = target;
}

DWORD SceneTest::GetRenderState(D3DRENDERSTATETYPE state) const {
    DWORD value = 0;
    core.GetDevice()->GetRenderState(state, &value);
    return value;
}

ULONG SceneTest::CountDeviceReferences() const {
    // Release answers the count that is left, so this pair reads it without changing it.
    core.GetDevice()->AddRef();
    return core.GetDevice()->Release();
}
