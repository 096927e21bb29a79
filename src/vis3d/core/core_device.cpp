// Making, resetting and ending the core's device.
#include <cstdlib>

#include "runtime/app/log.h"
#include "ui/core/display/dwm_functions.h"
#include "vis3d/core/core.h"
#include "vis3d/core/d3dx.h"
#include "vis3d/core/present_thread.h"

namespace {

constexpr UINT kBackBuffers = 2;
constexpr UINT kFlipBackBuffers = 4;
constexpr DWORD kDriverShutdownMs = 50;  // For the driver's threads to leave its code before that is unloaded.
constexpr double kResetRetryMs = 200;

ComPtr<IDirect3D9> CreatePlainDirect3D(const NQModuleHandle& module) {
    const auto create = NQGetProcAddress<decltype(&::Direct3DCreate9)>(module, L"Direct3DCreate9");
    // The function is looked up at run time, so a library without it gives null here instead of
    // keeping the program from starting. Adopt takes over the reference that the call returns and
    // adds none.
    return ComPtr<IDirect3D9>::Adopt(create ? create(D3D_SDK_VERSION) : nullptr);
}

ComPtr<IDirect3D9Ex> CreateDirect3DEx(const NQModuleHandle& module) {
    const auto create = NQGetProcAddress<decltype(&::Direct3DCreate9Ex)>(module, L"Direct3DCreate9Ex");
    IDirect3D9Ex* direct3D = nullptr;
    return ComPtr<IDirect3D9Ex>::Adopt(create && SUCCEEDED(create(D3D_SDK_VERSION, &direct3D)) ? direct3D : nullptr);
}

// The one that drives the monitor nearest to the window.
UINT ChooseAdapter(IDirect3D9& direct3D, HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const HMONITOR monitor = ::MonitorFromRect(&bounds, MONITOR_DEFAULTTONEAREST);
    // Adapters are matched by monitor handle. When none of them drives the window's monitor, the
    // default adapter is used.
    for (UINT adapter = 0; adapter < direct3D.GetAdapterCount(); ++adapter)
        if (direct3D.GetAdapterMonitor(adapter) == monitor)
            return adapter;
    return D3DADAPTER_DEFAULT;
}

// Through a Direct3D of its own, since the answer decides which kind the core makes.
std::optional<DWORD> QueryVendorId(const wchar_t* library, HWND window) {
    NQModuleHandle module;
    NQLoadLibrary(module, library);
    ComPtr<IDirect3D9> direct3D = CreatePlainDirect3D(module);
    if (!direct3D)
        return std::nullopt;

    D3DADAPTER_IDENTIFIER9 identifier;
    const HRESULT result = direct3D->GetAdapterIdentifier(ChooseAdapter(*direct3D, window), 0, &identifier);
    // Released by hand so that the wait falls between the end of Direct3D and the unloading of its
    // library, which comes when `module` goes out of scope.
    direct3D.Reset();
    ::Sleep(kDriverShutdownMs);
    return SUCCEEDED(result) ? std::optional(identifier.VendorId) : std::nullopt;
}

// Keeps the desktop's compositor on time while music plays.
void RaiseCompositorPriority() {
    if (const DwmFunctions dwm; dwm.enableMmcss)
        dwm.enableMmcss(TRUE);
}

}  // namespace

// Each step stores an error text before it returns false, and Terminate leaves the text alone, so
// after a failure it still names the step that stopped. The order matters: the adapter is chosen
// through Direct3D, the presentation needs the adapter's format and capabilities, and the device
// needs them all.
bool CDXCore::Initialize(const NQWndPtr& window, const CDXPlatform& platform) {
    const NQTimedLogScope log("CDXCore::Initialize");
    std::srand(static_cast<unsigned>(GetMonotonicMilliseconds()));

    log.Log("Stopping previous instances");
    // This clears m_presentation, so the window handle can be stored only afterwards.
    Terminate();
    m_window = window;
    m_presentation.hDeviceWindow = window.GetHwnd();

    if (!CreateDirect3D(platform, log) || !LoadD3DX(platform, log) || !PrepareAdapter(log) ||
        !PreparePresentation(log) || !CreateDevice(log)) {
        Terminate();
        return false;
    }

    log.Log("Success");
    m_errorText = L"success";
    // CreateObjects does nothing until this is set.
    m_initialized = true;
    RaiseCompositorPriority();
    CreateObjects();
    StartPresentThread();
    return true;
}

bool CDXCore::CreateDirect3D(const CDXPlatform& platform, const NQTimedLogScope& log) {
    log.Log("Creating Direct3D");
    m_errorText = L"error loading DirectX 9.0 (or later)";
    const std::optional<DWORD> vendorId = QueryVendorId(platform.direct3DLibrary, m_presentation.hDeviceWindow);

    NQLoadLibrary(m_direct3DModule, platform.direct3DLibrary);
    // Without a vendor, or when creating it fails, m_direct3DEx stays null and Uses9Ex then
    // selects the plain path in the later steps.
    if (vendorId && platform.shouldUse9Ex(*vendorId, GetOsVersion()))
        m_direct3DEx = CreateDirect3DEx(m_direct3DModule);
    // With 9Ex both pointers name one object and each holds its own reference, so Terminate has to
    // reset both.
    m_direct3D = m_direct3DEx ? ComPtr<IDirect3D9>(m_direct3DEx.Get()) : CreatePlainDirect3D(m_direct3DModule);
    return static_cast<bool>(m_direct3D);
}

bool CDXCore::LoadD3DX(const CDXPlatform& platform, const NQTimedLogScope& log) {
    log.Log("Loading D3DX");
    m_errorText = L"error loading D3DX9_43.dll";
    m_d3dx = std::make_unique<CDXUtilityLibrary>();
    return m_d3dx->Load(platform.d3dxLibrary);
}

bool CDXCore::PrepareAdapter(const NQTimedLogScope& log) {
    log.Log("Choosing adapter");
    // Chosen again here, because the index found in QueryVendorId belonged to another Direct3D
    // object.
    m_adapter = ChooseAdapter(*m_direct3D, m_presentation.hDeviceWindow);
    m_errorText = L"error getting adapter information";
    if (!AdoptDisplayFormat())
        return false;

    log.Log("Testing capabilities");
    m_errorText = NQFormat(L"adapter %d not capable of windowed mode", m_adapter);
    if (FAILED(m_direct3D->GetDeviceCaps(m_adapter, D3DDEVTYPE_HAL, &m_capabilities)))
        return false;

    // Failing to identify the adapter is no error; the settings then stay as they are. They are
    // adapted here because PreparePresentation derives the multisampling and the present interval
    // from them.
    if (D3DADAPTER_IDENTIFIER9 identifier; SUCCEEDED(m_direct3D->GetAdapterIdentifier(m_adapter, 0, &identifier))) {
        log.Log("Adapter: %d", m_adapter);
        log.Log("Vendor Id: %d", identifier.VendorId);
        log.Log("Device Id: %d", identifier.DeviceId);
        AdaptSettingsToVendor(m_settings, identifier.VendorId);
    }
    return true;
}

bool CDXCore::PreparePresentation(const NQTimedLogScope& log) {
    AdoptClientSize();
    m_presentation.Windowed = TRUE;
    m_presentation.EnableAutoDepthStencil = TRUE;
    m_presentation.SwapEffect = Uses9Ex() ? D3DSWAPEFFECT_FLIPEX : D3DSWAPEFFECT_DISCARD;
    m_presentation.BackBufferCount = Uses9Ex() ? kFlipBackBuffers : kBackBuffers;
    // Reads the swap effect and the back buffer's format, so both must be set by now. As
    // m_initialized is still false, it does not go on to reset a device that does not exist yet.
    ApplyDrawSettings();

    log.Log("Getting depth stencil format");
    const D3DFORMAT color = m_presentation.BackBufferFormat;
    const std::optional<D3DFORMAT> depth = ChooseDepthFormat([&](D3DFORMAT format) {
        // The back buffer has the desktop's format, so the same value serves as display format and
        // as render target format.
        return SUCCEEDED(m_direct3D->CheckDepthStencilMatch(m_adapter, D3DDEVTYPE_HAL, color, color, format));
    });
    if (!depth) {
        m_errorText = L"error finding compatible stencil buffer format";
        return false;
    }
    m_presentation.AutoDepthStencilFormat = *depth;

    // An empty text means that nothing is missing.
    m_errorText = FindMissingCapability(m_capabilities);
    return m_errorText.IsEmpty();
}

bool CDXCore::CreateDevice(const NQTimedLogScope& log) {
    log.Log("Creating device");
    const bool hardware = m_capabilities.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    // Multithreaded because the present thread and the loaders use the device too. Without the FPU
    // flag, Direct3D may switch the calling thread's floating-point unit to single precision.
    const DWORD flags = D3DCREATE_MULTITHREADED | D3DCREATE_FPU_PRESERVE |
                        (hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    D3DPRESENT_PARAMETERS parameters = m_presentation;  // Direct3D writes to them.
    const HWND window = parameters.hDeviceWindow;

    HRESULT result;
    if (Uses9Ex()) {
        result = m_direct3DEx->CreateDeviceEx(m_adapter, D3DDEVTYPE_HAL, window, flags, &parameters, nullptr,
                                              m_deviceEx.Put());
        m_device = ComPtr<IDirect3DDevice9>(m_deviceEx.Get());
    } else {
        result = m_direct3D->CreateDevice(m_adapter, D3DDEVTYPE_HAL, window, flags, &parameters, m_device.Put());
    }
    if (FAILED(result))
        m_errorText = NQFormat(L"error creating Direct3D device (0x%X)", static_cast<uint32_t>(result));
    return SUCCEEDED(result);
}

// Goes from the inside out: the scene, the device, Direct3D, and last the library whose code they
// run in. It also runs on a core that never started or stopped halfway.
void CDXCore::Terminate() {
    DestroyObjects();
    m_deviceEx.Reset();
    m_device.Reset();
    m_direct3DEx.Reset();
    m_direct3D.Reset();
    m_d3dx.reset();
    NQFreeLibrary(m_direct3DModule);
    m_presentation = {};
    m_capabilities = {};
    m_deviceLost = false;
    m_initialized = false;
}

void CDXCore::ApplyDrawSettings() {
    const auto isSupported = [&](D3DMULTISAMPLE_TYPE samples) {
        // Before Direct3D exists, every sample count passes; PreparePresentation makes the choice
        // again once it can be checked.
        return !m_direct3D || SUCCEEDED(m_direct3D->CheckDeviceMultiSampleType(
                                  m_adapter, D3DDEVTYPE_HAL, m_presentation.BackBufferFormat, TRUE, samples, nullptr));
    };
    // The flip model cannot multisample, and always waits for the display.
    const bool flips = m_presentation.SwapEffect == D3DSWAPEFFECT_FLIPEX;
    m_presentation.MultiSampleType = ChooseMultisampling(flips ? 0 : m_settings.antiAliasing, isSupported);
    m_presentation.PresentationInterval =
        flips || m_settings.verticalSync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // A running device takes the new values only through a reset.
    if (m_initialized)
        Resize();
}

bool CDXCore::CanAutoGenMipMaps() const {
    return (m_capabilities.Caps2 & D3DCAPS2_CANAUTOGENMIPMAP) &&
           SUCCEEDED(m_direct3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                                   D3DUSAGE_RENDERTARGET | D3DUSAGE_AUTOGENMIPMAP, D3DRTYPE_TEXTURE,
                                                   D3DFMT_A8R8G8B8));
}

NQSize CDXCore::GetDrawSize() const {
    return {static_cast<int32_t>(m_presentation.BackBufferWidth),
            static_cast<int32_t>(m_presentation.BackBufferHeight)};
}

// In device pixels, not in the toolkit's units.
NQSize CDXCore::GetClientSize() const {
    RECT client{};
    ::GetClientRect(m_presentation.hDeviceWindow, &client);
    return NQRect(client).Size();
}

void CDXCore::AdoptClientSize() {
    const NQSize size = GetClientSize();
    m_presentation.BackBufferWidth = size.cx;
    m_presentation.BackBufferHeight = size.cy;
}

bool CDXCore::AdoptDisplayFormat() {
    D3DDISPLAYMODE mode;
    if (FAILED(m_direct3D->GetAdapterDisplayMode(m_adapter, &mode)))
        return false;
    m_presentation.BackBufferFormat = mode.Format;
    return true;
}

bool CDXCore::Resize() {
    const NQTimedLogScope log("CDXCore::Resize");
    if (!m_initialized)
        return false;

    // The thread must not present during a reset, and Direct3D refuses a reset while resources of
    // the default pool are still held.
    m_presentThread.reset();
    ReleaseDeviceObjects();
    AdoptClientSize();

    HRESULT result = ResetDevice();
    log.Log("Device Reset, hr: 0x%x", static_cast<uint32_t>(result));
    // Only a lost device is worth waiting for; any other error ends the loop at once, as success
    // does.
    for (NQTimer waited; result == D3DERR_DEVICELOST && waited.ElapsedMilliseconds() < kResetRetryMs;) {
        ::Sleep(1);
        result = ResetDevice();
    }

    // After a failure this flag keeps NeedsReset true, whatever the window's size.
    m_deviceLost = FAILED(result);
    if (SUCCEEDED(result)) {
        RestoreDeviceObjects();
        RequestFrame();  // The new present thread would wait a whole second before it asked for one.
    } else {
        log.Log("Failed to reset device, hr: 0x%x", static_cast<uint32_t>(result));
    }
    // Started after a failure too, so that frames are still asked for and a later one can try the
    // reset again.
    StartPresentThread();
    return SUCCEEDED(result);
}

HRESULT CDXCore::ResetDevice() {
    D3DPRESENT_PARAMETERS parameters = m_presentation;  // Direct3D writes to them.
    return m_deviceEx ? m_deviceEx->ResetEx(&parameters, nullptr) : m_device->Reset(&parameters);
}

bool CDXCore::NeedsReset() const {
    // CheckDeviceState also has success codes, such as the one for an occluded window; FAILED lets
    // those pass without a reset.
    return m_deviceLost || GetDrawSize() != GetClientSize() ||
           FAILED(m_deviceEx ? m_deviceEx->CheckDeviceState(m_presentation.hDeviceWindow)
                             : m_device->TestCooperativeLevel());
}

bool CDXCore::HandleDeviceLost() {
    if (::IsIconic(m_presentation.hDeviceWindow))
        ::ShowWindow(m_presentation.hDeviceWindow, SW_RESTORE);
    // Loaders use the device; a later frame tries again.
    if (!m_loaders.IsIdle())
        return false;
    // The desktop's format may have changed in the meantime. If it cannot be read, the earlier one
    // stays.
    AdoptDisplayFormat();
    return Resize();
}

bool CDXCore::Present() {
    // Only D3D_OK counts as presented. PresentEx also returns success codes such as
    // S_PRESENT_OCCLUDED, which SUCCEEDED would accept.
    if (m_deviceEx)
        return m_deviceEx->PresentEx(nullptr, nullptr, nullptr, nullptr, 0) == D3D_OK;
    ComPtr<IDirect3DSwapChain9> swapChain;
    return SUCCEEDED(m_device->GetSwapChain(0, swapChain.Put())) &&
           swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0) == D3D_OK;
}

void CDXCore::StartPresentThread() {
    // A thread that already runs is kept, so a repeated call changes nothing.
    if (!m_presentThread)
        m_presentThread = std::make_unique<CDXPresentThread>(*this);
}
