// The core's scene, and input to it.
#include "vis3d/core/core.h"

#include "vis3d/core/d3dx.h"
#include "vis3d/core/present_thread.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/draw2d.h"
#include "vis3d/engine/fog.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/layer_stack.h"
#include "vis3d/engine/text_overlay.h"

CDXCore::CDXCore() = default;

CDXCore::~CDXCore() {
    Terminate();
}

bool CDXCore::CreateObjects() {
    if (!m_initialized)
        return false;
    DestroyObjects();

    m_root = new CDXCoreObject(*this);
    m_root->SetFlags(kObjectDrawsChildren);
    CDXLayer& layer = m_root->GetLayer();
    // This is the user's choice, even after a scene that fixed its camera, since FixCamera leaves
    // m_cameraMode alone.
    layer.GetCamera().SetMode(m_cameraMode);
    layer.GetLights();
    m_draw2D = m_root->AddNewChild<CDXDraw2D>();
    m_layerStack = m_root->AddNewChild<CDXLayerStack>();
    m_textOverlay = std::make_unique<CDXText2D>(*this);
    m_fog = std::make_unique<CDXFog>(*this);

    m_cameraConfigurable = true;
    m_showPictureHelp = false;
    m_sceneAge.Start();
    return true;
}

void CDXCore::DestroyObjects() {
    // Threads that use the device come to rest before its objects are released. Initialize also
    // gets here, through Terminate, before anything exists, so each step has to allow for missing
    // objects.
    m_presentThread.reset();
    m_loaders.WaitUntilIdle();
    ReleaseDeviceObjects();

    m_drawStateOwner.Reset();
    m_fog.reset();
    m_textOverlay.reset();
    m_root.Reset();
    // Both pointed at children of the root and own nothing.
    m_draw2D = nullptr;
    m_layerStack = nullptr;
    m_aspectFactor = 1;

    if (m_device) {
        // The device holds a reference to a bound texture, which would otherwise outlive the
        // scene.
        m_device->SetTexture(0, nullptr);
        m_device->EvictManagedResources();
    }
}

void CDXCore::ReleaseDeviceObjects() {
    if (m_root)
        m_root->ReleaseTree();
}

void CDXCore::RestoreDeviceObjects() {
    if (!m_root)
        return;
    m_root->RestoreTree();
    // A reset returns the render states to Direct3D's defaults, so the core's own are set again.
    SetDefaultRenderStates();
}

void CDXCore::FixCamera(CameraMode mode) {
    m_root->GetSceneCamera().SetMode(mode);
    m_cameraConfigurable = false;
}

void CDXCore::SetCameraMode(CameraMode mode) {
    if (!m_cameraConfigurable)
        return;
    m_cameraMode = mode;
    if (m_root)
        m_root->GetSceneCamera().SetMode(mode);
}

void CDXCore::CycleStatusMode() {
    constexpr int32_t kStatusModes = 4;
    // DrawSettings, 3, steps to 4 and wraps to None, 0. A further mode needs a higher
    // kStatusModes.
    m_statusMode = static_cast<DXStatusMode>((static_cast<int32_t>(m_statusMode) + 1) % kStatusModes);
}

bool CDXCore::OnInput(DXInput input, int key) {
    if (!m_initialized)
        return false;

    switch (input) {
    case DXInput::KeyDown:
    case DXInput::KeyUp:
        // Keys go to the root wherever the cursor is, and are always reported as unhandled.
        m_root->OnInput(input, key);
        return false;
    case DXInput::LeftDown:
    case DXInput::RightDown:
        // With the capture, the button's release arrives even when the cursor has left the window.
        m_window->SetCapture();
        break;
    case DXInput::LeftUp:
    case DXInput::RightUp:
        m_window->ReleaseCapture();
        break;
    case DXInput::MouseMove:
        break;
    }

    // In device pixels like the back buffer, not in the toolkit's units.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_presentation.hDeviceWindow, &cursor);
    CDXObject* hit = m_root->Pick(cursor);
    return hit && hit->OnInput(input, key);
}
