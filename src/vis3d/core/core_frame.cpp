// Drawing one frame.
#include <algorithm>

#include "core/convert/format.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "vis3d/core/core.h"
#include "vis3d/core/present_thread.h"
#include "vis3d/engine/fog.h"
#include "vis3d/engine/text_overlay.h"

namespace {

constexpr double kPictureHelpMs = 10000;
constexpr int kErrorFontSizePercent = 200;
constexpr int kErrorFontWeightPercent = 100;
constexpr double kDrawTimeSmoothing = 10;  // Frames.
constexpr DWORD kSamplers = 4;

// Texture and incoming colour are multiplied, and so are their alphas, since D3DTA_CURRENT at
// stage 0 means the diffuse colour. A texture alpha of 0.5 with a diffuse alpha of 0.5 gives 0.25,
// so the target keeps three quarters of what it had.
void SetDefaultBlending(IDirect3DDevice9& device) {
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    DisableTextureStage(&device, 1);
}

// An anisotropy of 0 turns all filtering off, mipmaps included. The maximum still has to be at
// least 1, the lowest value that Direct3D takes.
void SetDefaultSampling(IDirect3DDevice9& device, DWORD sampler, int anisotropy) {
    const bool filtered = anisotropy >= 1;
    device.SetSamplerState(sampler, D3DSAMP_MAGFILTER, filtered ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    device.SetSamplerState(sampler, D3DSAMP_MINFILTER, filtered ? D3DTEXF_ANISOTROPIC : D3DTEXF_POINT);
    device.SetSamplerState(sampler, D3DSAMP_MIPFILTER, filtered ? D3DTEXF_LINEAR : D3DTEXF_NONE);
    device.SetSamplerState(sampler, D3DSAMP_MAXANISOTROPY, std::max(anisotropy, 1));
    device.SetSamplerState(sampler, D3DSAMP_MIPMAPLODBIAS, 0);
    SetTextureAddressing(&device, sampler, D3DTADDRESS_CLAMP);
}

}  // namespace

// True also covers a frame that was skipped because the window is hidden. On failure the message
// goes to `dc` through an image, without the device.
bool CDXCore::Draw(HDC dc) {
    if (DrawFrame())
        return true;
    const wchar_t* what = m_initialized ? L"Error drawing using Direct3D" : L"Error starting Direct3D engine";
    DrawError(dc, NQFormat(L"%s\r\n(%s)", what, m_errorText));
    return false;
}

void CDXCore::DrawError(HDC dc, const NQString& text) const {
    RECT area{};
    ::GetClientRect(::WindowFromDC(dc), &area);  // The core has no window of its own before its first start.
    const NQOwned<INQImage> image = CreateImage();
    if (!image)
        return;
    image->SetOffscreen(true);
    image->Create(area.right, area.bottom);
    // The area goes black even while the text is held back, so a failed paint leaves no stale
    // pixels.
    image->Fill(kColorBlack);
    if (m_showErrorText && !text.IsEmpty()) {
        const auto font = ComPtr<INQFont>::Adopt(
            GetImageServices()->CreateFont(kErrorFontSizePercent, kErrorFontWeightPercent, false));
        image->DrawText(text, area, kColorWhite, font.Get());
    }
    image->DrawToDC(dc, area, area);
}

bool CDXCore::DrawFrame() {
    NQTimer drawTimer;
    if (!m_initialized)
        return false;

    // This must come before anything touches the device or the scene, as the other thread may
    // still be presenting the last frame. The pointer may be null, because the thread is started
    // further down.
    if (m_presentThread)
        m_presentThread->WaitUntilPresented();
    if (NeedsReset()) {
        m_deviceLost = true;
        m_errorText = L"device lost";
        HandleDeviceLost();
        return false;
    }

    // The scene moves by the averaged interval, not by the last one. At a steady 60 frames per
    // second and a speed of 2, each update gets about 33.3 ms.
    m_frameClock.AddFrame(m_frameTimer.ElapsedMilliseconds(NQTimer::kRestart));
    UpdateScene(static_cast<float>(m_frameClock.GetAverageMs()) * m_speed);
    // A hidden window has its scene updated but submits nothing, so the present thread waits out
    // its timeout before it asks for another frame.
    if (!m_window->IsVisible(NQScope::WithAncestors, NQExtent::NonEmpty))
        return true;

    RenderScene();
    FlushCommands();
    StartPresentThread();
    // Submitting comes last: from here on the present thread may use the device at any moment.
    m_presentThread->SubmitFrame();
    // Each frame moves the average a tenth of the way: from 5 ms, a draw of 15 ms gives 6 ms. The
    // time includes the wait for the previous present.
    m_drawTimeMs += (drawTimer.ElapsedMilliseconds() - m_drawTimeMs) / kDrawTimeSmoothing;
    return true;
}

// Last frame's lines go first, as a status mode of None sets no new ones. Expired objects go
// before the update, so they are not moved once more.
void CDXCore::UpdateScene(float elapsedMs) {
    m_textOverlay->ClearLines();
    m_root->RemoveExpired();
    m_root->UpdateTree(elapsedMs);
}

void CDXCore::RenderScene() {
    constexpr D3DCOLOR kBlack = 0xFF000000;
    SetDefaultRenderStates();
    m_device->BeginScene();
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1, 0);

    m_root->DrawTree(DXPass::Background);
    // With the depth buffer cleared again, whatever the later passes draw covers the background,
    // however near that was.
    m_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, kBlack, 1, 0);
    for (const DXPass pass : {DXPass::Mirror, DXPass::Main, DXPass::Overlay})
        m_root->DrawTree(pass);

    AddStatusText();
    AddPictureHelp();
    m_textOverlay->Draw();

    // SetDrawState leaves the last owner's state open, so it has to be closed here, while the
    // scene is still open.
    EndDrawState();
    m_device->EndScene();
}

void CDXCore::AddStatusText() {
    // Keeps the division below from meeting zero and caps the claim at 10000 fps. A draw of 4 ms
    // reads as 250 fps.
    constexpr double kShortestDrawMs = 0.1;
    const auto yesOrNo = [](bool yes) { return yes ? L"yes" : L"no"; };
    switch (m_statusMode) {
    case DXStatusMode::FrameRate:
        return m_textOverlay->SetLines({
            NQFormat(L"Frames per second: %.1f (goal of %.1f)", m_frameClock.GetFramesPerSecond(), kGoalFrameRate),
            NQFormat(L"Milliseconds per draw: %.1f (capable of %.1f fps at 100%%)", m_drawTimeMs,
                     1000 / std::max(m_drawTimeMs, kShortestDrawMs)),
            NQFormat(L"Exclusive: %s; Flip: %s", yesOrNo(!m_presentation.Windowed),
                     yesOrNo(m_presentation.SwapEffect == D3DSWAPEFFECT_FLIPEX)),
        });
    case DXStatusMode::TextureLimits:
        return m_textOverlay->SetLines({NQFormat(L"Texture: %dx%d (0x%X)", m_capabilities.MaxTextureWidth,
                                                 m_capabilities.MaxTextureHeight, m_capabilities.TextureCaps)});
    case DXStatusMode::DrawSettings:
        return m_textOverlay->SetLines({
            NQFormat(L"Anti-aliasing: %dX", m_settings.antiAliasing),
            NQFormat(L"Anisotropic filtering: %dX", m_settings.anisotropy),
            NQFormat(L"Vertical sync: %s", m_settings.verticalSync ? L"Yes" : L"No"),
        });
    case DXStatusMode::None:
        return;
    }
}

// The help shows only while the playlist is empty and the scene is younger than ten seconds; both
// switches must be on as well.
void CDXCore::AddPictureHelp() {
    if (!m_showPictureHelp || !m_helpAllowed || !m_playlist.IsEmpty() ||
        m_sceneAge.ElapsedMilliseconds() >= kPictureHelpMs)
        return;
    m_textOverlay->SetLines({
        TranslateText(L"To display your own images:"),
        NQFormat(TranslateText(L"  1) Create a playlist named %s"), L"'Visualization Images'"),
        TranslateText(L"  2) Add your images to the playlist"),
        TranslateText(L"  3) Stop and restart playback"),
    });
}

// So that the present, on the other thread, does not find the frame still queued.
void CDXCore::FlushCommands() const {
    ComPtr<IDirect3DQuery9> query;
    if (FAILED(m_device->CreateQuery(D3DQUERYTYPE_EVENT, query.Put())))
        return;
    query->Issue(D3DISSUE_END);
    // The flush flag sends the queued commands to the driver. The answer is ignored, so this does
    // not wait for the graphics card to finish them.
    query->GetData(nullptr, 0, D3DGETDATA_FLUSH);
}

// The present thread calls this from its loop, so what is done here must suit a thread other than
// the window's own.
void CDXCore::RequestFrame() {
    m_window->Redraw();
}

// Neighbouring Screen objects of one layer share a single BeginDraw: three in a row begin once,
// and a fourth from another layer ends that run and begins anew. Objects in other modes begin each
// time, and None leaves the open state alone.
void CDXCore::SetDrawState(CDXObject& object, const CDXLayer* layer) {
    const DXRenderMode mode = object.GetRenderMode();
    const bool continuesRun = mode == DXRenderMode::Screen && m_drawStateOwner &&
                              m_drawStateOwner->GetRenderMode() == mode && layer == m_drawStateLayer;
    if (mode == DXRenderMode::None || continuesRun)
        return;

    DXRef<CDXObject> next = &object;  // The old owner may be this same object, held by nothing else.
    EndDrawState();
    m_drawStateOwner = std::move(next);
    m_drawStateLayer = layer;
    object.BeginDraw();
}

// Harmless without an owner. The layer may stay behind, since SetDrawState looks at it only when
// there is an owner.
void CDXCore::EndDrawState() {
    if (m_drawStateOwner)
        m_drawStateOwner->EndDraw();
    m_drawStateOwner.Reset();
}

// RenderScene sets all this anew for each frame, so a state that an object left changed does not
// reach the next one.
void CDXCore::SetDefaultRenderStates() const {
    m_device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    // Lighting takes its colours from the material, not from the vertices, which is why a default
    // material is set below.
    m_device->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    m_device->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, m_settings.antiAliasing >= 1);
    m_device->SetRenderState(D3DRS_ANTIALIASEDLINEENABLE, m_settings.antiAliasing >= 1);
    SetDefaultBlending(*m_device);
    for (DWORD sampler = 0; sampler < kSamplers; ++sampler)
        SetDefaultSampling(*m_device, sampler, m_settings.anisotropy);
    ApplyDefaultMaterial();
    m_fog->Apply();
}

void CDXCore::ApplyDefaultMaterial() const {
    constexpr D3DCOLORVALUE kWhite{1, 1, 1, 1};
    constexpr D3DMATERIAL9 kMaterial{
        .Diffuse = kWhite, .Ambient = kWhite, .Specular = kWhite, .Emissive = {}, .Power = 20};
    m_device->SetMaterial(&kMaterial);
}
