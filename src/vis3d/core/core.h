#pragma once

#include <atomic>
#include <memory>

#include "base/com_ptr.h"
#include "runtime/app/module_handle.h"
#include "runtime/thread/timer.h"
#include "ui/core/window/wnd_ptr.h"
#include "vis3d/core/data_source.h"
#include "vis3d/core/device_rules.h"
#include "vis3d/core/direct3d.h"
#include "vis3d/core/draw_settings.h"
#include "vis3d/core/frame_timing.h"
#include "vis3d/core/playlist.h"
#include "vis3d/engine/camera_path.h"
#include "vis3d/engine/loader_thread.h"
#include "vis3d/engine/object.h"

class CDXDraw2D;
class CDXFog;
class CDXLayerStack;
class CDXPresentThread;
class CDXText2D;
class CDXUtilityLibrary;
class NQTimedLogScope;

// Where Direct3D comes from.
struct CDXPlatform {
    const wchar_t* direct3DLibrary = L"d3d9.dll";
    const wchar_t* d3dxLibrary = L"D3DX9_43.dll";
    bool (*shouldUse9Ex)(DWORD vendorId, NQOsVersion system) = ShouldUse9Ex;
};

// What the text in the corner reports. Stored in the settings.
enum class DXStatusMode : int32_t { None = 0, FrameRate = 1, TextureLimits = 2, DrawSettings = 3 };

// The Direct3D device of one window and all that lives as long as it: the scene tree, the objects through which that
// is drawn, and the present thread. It belongs to the user-interface thread, except where an operation says otherwise.
class CDXCore {
public:
    CDXCore();
    CDXCore(const CDXCore&) = delete;
    CDXCore& operator=(const CDXCore&) = delete;
    ~CDXCore();

    // The device. After a failed start, the error text names the step.
    bool Initialize(const NQWndPtr& window, const CDXPlatform& platform = {});
    void Terminate();
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }
    [[nodiscard]] const NQString& GetErrorText() const { return m_errorText; }
    // Resets the device to the window's client size.
    bool Resize();
    void ApplyDrawSettings();
    [[nodiscard]] bool CanAutoGenMipMaps() const;

    [[nodiscard]] IDirect3DDevice9* GetDevice() const { return m_device.Get(); }
    [[nodiscard]] const CDXUtilityLibrary& GetD3DX() const { return *m_d3dx; }
    [[nodiscard]] const D3DCAPS9& GetCapabilities() const { return m_capabilities; }
    [[nodiscard]] HMONITOR GetAdapterMonitor() const { return m_direct3D->GetAdapterMonitor(m_adapter); }
    [[nodiscard]] bool Uses9Ex() const { return static_cast<bool>(m_direct3DEx); }
    // The pool whose resources outlive a reset.
    [[nodiscard]] D3DPOOL GetResourcePool() const { return Uses9Ex() ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED; }
    // Of the back buffer, in device pixels.
    [[nodiscard]] NQSize GetDrawSize() const;

    // The scene. CreateObjects replaces it with an empty one; the five getters below need that to have happened.
    bool CreateObjects();
    void DestroyObjects();
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();
    // True when an object under the cursor handled a mouse event.
    bool OnInput(DXInput input, int key = 0);

    [[nodiscard]] CDXObject& GetRoot() const { return *m_root; }
    [[nodiscard]] CDXDraw2D& GetDraw2D() const { return *m_draw2D; }
    [[nodiscard]] CDXLayerStack& GetLayerStack() const { return *m_layerStack; }
    [[nodiscard]] CDXText2D& GetTextOverlay() const { return *m_textOverlay; }
    [[nodiscard]] CDXFog& GetFog() const { return *m_fog; }
    [[nodiscard]] CDXLoaderCounters& GetLoaderCounters() { return m_loaders; }
    [[nodiscard]] CDXPicturePlaylist& GetPlaylist() { return m_playlist; }
    [[nodiscard]] IDXCoreDataSource& GetDataSource() const { return *m_dataSource; }
    void SetDataSource(IDXCoreDataSource& source) { m_dataSource = &source; }

    // What a scene asks for; CreateObjects forgets it.
    void FixCamera(CameraMode mode);
    [[nodiscard]] bool IsCameraConfigurable() const { return m_cameraConfigurable; }
    // Multiplies the projection's aspect ratio.
    void SetAspectFactor(float factor) { m_aspectFactor = factor; }
    [[nodiscard]] float GetAspectFactor() const { return m_aspectFactor; }
    void ShowPictureHelp() { m_showPictureHelp = true; }

    // What the user chooses. The camera mode is ignored while the scene has fixed the camera.
    void SetCameraMode(CameraMode mode);
    [[nodiscard]] CameraMode GetCameraMode() const { return m_cameraMode; }
    void SetSpeed(float factor) { m_speed = factor; }
    [[nodiscard]] float GetSpeed() const { return m_speed; }
    void SetStatusMode(DXStatusMode mode) { m_statusMode = mode; }
    [[nodiscard]] DXStatusMode GetStatusMode() const { return m_statusMode; }
    void CycleStatusMode();
    void SetHelpAllowed(bool allowed) { m_helpAllowed = allowed; }

    // One frame, or the reason why there is none.
    bool Draw(HDC dc);
    void DrawError(HDC dc, const NQString& text) const;
    void SetShowErrorText(bool show) { m_showErrorText = show; }
    // The two halves of a frame, without its clock and without presenting it.
    void UpdateScene(float elapsedMs);
    void RenderScene();

    // For objects while they draw. `layer` tells runs of screen-space objects apart.
    void SetDrawState(CDXObject& object, const CDXLayer* layer);
    void SetDefaultRenderStates() const;
    void ApplyDefaultMaterial() const;

    // For the present thread.
    bool Present();
    void MarkDeviceLost() { m_deviceLost = true; }
    void RequestFrame();

private:
    bool CreateDirect3D(const CDXPlatform& platform, const NQTimedLogScope& log);
    bool LoadD3DX(const CDXPlatform& platform, const NQTimedLogScope& log);
    bool PrepareAdapter(const NQTimedLogScope& log);
    bool PreparePresentation(const NQTimedLogScope& log);
    bool CreateDevice(const NQTimedLogScope& log);
    void AdoptClientSize();
    bool AdoptDisplayFormat();
    HRESULT ResetDevice();
    [[nodiscard]] bool NeedsReset() const;
    bool HandleDeviceLost();
    [[nodiscard]] NQSize GetClientSize() const;

    bool DrawFrame();
    void AddStatusText();
    void AddPictureHelp();
    void EndDrawState();
    void FlushCommands() const;
    void StartPresentThread();

    NQWndPtr m_window;
    NQModuleHandle m_direct3DModule;
    std::unique_ptr<CDXUtilityLibrary> m_d3dx;
    ComPtr<IDirect3D9> m_direct3D;
    ComPtr<IDirect3D9Ex> m_direct3DEx;  // With 9Ex: the same object, and likewise the device.
    ComPtr<IDirect3DDevice9> m_device;
    ComPtr<IDirect3DDevice9Ex> m_deviceEx;
    UINT m_adapter = D3DADAPTER_DEFAULT;
    D3DCAPS9 m_capabilities{};
    D3DPRESENT_PARAMETERS m_presentation{};
    CDXVideoCardSettings m_settings;
    bool m_initialized = false;
    std::atomic<bool> m_deviceLost = false;
    NQString m_errorText = L"unknown DirectX or hardware failure";
    bool m_showErrorText = true;

    DXRef<CDXObject> m_root;
    CDXDraw2D* m_draw2D = nullptr;  // A child of the root, as is the layer stack.
    CDXLayerStack* m_layerStack = nullptr;
    std::unique_ptr<CDXText2D> m_textOverlay;
    std::unique_ptr<CDXFog> m_fog;
    CDXLoaderCounters m_loaders;
    CDXPicturePlaylist m_playlist;
    IDXCoreDataSource m_defaultDataSource;
    IDXCoreDataSource* m_dataSource = &m_defaultDataSource;

    bool m_cameraConfigurable = true;
    float m_aspectFactor = 1;
    bool m_showPictureHelp = false;
    NQTimer m_sceneAge;

    CameraMode m_cameraMode = CameraMode::Flyby;
    float m_speed = 1;
    DXStatusMode m_statusMode = DXStatusMode::None;
    bool m_helpAllowed = true;

    NQTimer m_frameTimer;
    CDXFrameClock m_frameClock;
    double m_drawTimeMs = 0;            // Smoothed.
    DXRef<CDXObject> m_drawStateOwner;  // Its BeginDraw is in force.
    const CDXLayer* m_drawStateLayer = nullptr;
    std::unique_ptr<CDXPresentThread> m_presentThread;
};
