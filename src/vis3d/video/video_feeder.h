#pragma once

#include "vis3d/core/direct3d.h"

// Only after ours, which decides how <windows.h> is included.
#include <strmif.h>
#include <vmr9.h>

#include <atomic>
#include <memory>
#include <vector>

#include "base/com_ptr.h"
#include "nq/geometry.h"
#include "vis3d/video/graph.h"

class CDXBuffer;
class CDXCore;

// An allocator-presenter for the Video Mixing Renderer 9 that copies every frame into a buffer's texture. The buffer
// owns it: the renderer's references are counted but never delete it.
class CDXBufferVideoFeeder final : public IVMRSurfaceAllocator9, public IVMRImagePresenter9, public INQGraphCallback {
public:
    enum class Playback { Once, Loop };

    CDXBufferVideoFeeder(CDXCore& core, CDXBuffer& target, std::unique_ptr<INQVideoGraph> graph, Playback playback);
    ~CDXBufferVideoFeeder() override;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override { return --m_references; }

    STDMETHODIMP InitializeDevice(DWORD_PTR userId, VMR9AllocationInfo* info, DWORD* count) override;
    STDMETHODIMP TerminateDevice(DWORD_PTR userId) override;
    STDMETHODIMP GetSurface(DWORD_PTR userId, DWORD index, DWORD flags, IDirect3DSurface9** surface) override;
    STDMETHODIMP AdviseNotify(IVMRSurfaceAllocatorNotify9* notify) override;

    STDMETHODIMP StartPresenting(DWORD_PTR /*userId*/) override { return S_OK; }
    STDMETHODIMP StopPresenting(DWORD_PTR /*userId*/) override { return S_OK; }
    STDMETHODIMP PresentImage(DWORD_PTR userId, VMR9PresentationInfo* info) override;

    HRESULT OnStateChange(NQGraphState state) override;
    HRESULT OnGraphEvent(long /*code*/) override { return E_FAIL; }

private:
    HRESULT AllocateSurfaces(VMR9AllocationInfo& info, DWORD& count);

    CDXCore& m_core;
    CDXBuffer& m_target;
    std::unique_ptr<INQVideoGraph> m_graph;
    ComPtr<IVMRSurfaceAllocatorNotify9> m_notify;
    std::vector<ComPtr<IDirect3DSurface9>> m_surfaces;
    NQSize m_nativeSize;
    Playback m_playback;
    std::atomic<ULONG> m_references = 0;
};
