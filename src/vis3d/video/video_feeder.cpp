#include "vis3d/video/video_feeder.h"

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"

namespace {

bool IsSupportedFormat(D3DFORMAT format) {
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
}

}  // namespace

CDXBufferVideoFeeder::CDXBufferVideoFeeder(CDXCore& core, CDXBuffer& target, std::unique_ptr<INQVideoGraph> graph,
                                           Playback playback)
    : m_core(core), m_target(target), m_graph(std::move(graph)), m_playback(playback) {}

CDXBufferVideoFeeder::~CDXBufferVideoFeeder() {
    if (m_graph->IsRunning())
        m_graph->Stop();
    m_notify.Reset();
    m_graph->ReleaseCallback(*this);
    m_surfaces.clear();
    m_graph.reset();
}

HRESULT CDXBufferVideoFeeder::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (id == __uuidof(IVMRSurfaceAllocator9))
        *object = static_cast<IVMRSurfaceAllocator9*>(this);
    else if (id == __uuidof(IVMRImagePresenter9))
        *object = static_cast<IVMRImagePresenter9*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT CDXBufferVideoFeeder::InitializeDevice(DWORD_PTR /*userId*/, VMR9AllocationInfo* info, DWORD* count) {
    const bool acceptable = info && count && m_notify && m_core.GetDevice() && IsSupportedFormat(info->Format);
    const HRESULT result = acceptable ? AllocateSurfaces(*info, *count) : E_FAIL;
    if (FAILED(result)) {
        m_target.ReleaseTexture();
        m_surfaces.clear();
    }
    return result;
}

HRESULT CDXBufferVideoFeeder::AllocateSurfaces(VMR9AllocationInfo& info, DWORD& count) {
    m_nativeSize = {info.szNativeSize.cx, info.szNativeSize.cy};
    info.Pool = D3DPOOL_DEFAULT;
    info.dwFlags = VMR9AllocFlag_OffscreenSurface;

    m_surfaces.clear();
    std::vector<IDirect3DSurface9*> allocated(count);
    const HRESULT result = m_notify->AllocateSurfaceHelper(&info, &count, allocated.data());
    if (FAILED(result))
        return result;
    allocated.resize(count);
    for (IDirect3DSurface9* surface : allocated)
        m_surfaces.push_back(ComPtr<IDirect3DSurface9>::Adopt(surface));

    const bool copied =
        !m_surfaces.empty() &&
        m_target.CreateTexture(m_nativeSize, {.usage = D3DUSAGE_RENDERTARGET, .pool = D3DPOOL_DEFAULT}) &&
        m_target.CopyVideoSurface(m_surfaces.front().Get(), NQRect::OfSize(m_nativeSize));
    return copied ? result : E_FAIL;
}

HRESULT CDXBufferVideoFeeder::TerminateDevice(DWORD_PTR /*userId*/) {
    m_surfaces.clear();
    return S_OK;
}

HRESULT CDXBufferVideoFeeder::GetSurface(DWORD_PTR /*userId*/, DWORD index, DWORD /*flags*/,
                                         IDirect3DSurface9** surface) {
    if (!surface)
        return E_POINTER;
    if (index >= m_surfaces.size())
        return E_FAIL;
    *surface = ComPtr(m_surfaces[index]).Detach();
    return S_OK;
}

HRESULT CDXBufferVideoFeeder::AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) {
    m_notify = ComPtr(notify);
    if (!m_notify)
        return E_POINTER;
    // Before the core has started, or after it stopped, there is neither a device nor an adapter.
    IDirect3DDevice9* device = m_core.GetDevice();
    return m_notify->SetD3DDevice(device, device ? m_core.GetAdapterMonitor() : nullptr);
}

HRESULT CDXBufferVideoFeeder::PresentImage(DWORD_PTR /*userId*/, VMR9PresentationInfo* info) {
    return info && m_target.CopyVideoSurface(info->lpSurf, NQRect::OfSize(m_nativeSize)) ? S_OK : E_FAIL;
}

HRESULT CDXBufferVideoFeeder::OnStateChange(NQGraphState state) {
    const bool restarted = state == NQGraphState::Stopped && m_playback == Playback::Loop && m_graph->Seek(0, true, 0);
    if (!restarted)
        m_target.ReleaseTexture();
    return S_OK;
}
