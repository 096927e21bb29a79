#pragma once

#include <ddraw.h>

#include <cstdint>

#include "base/com_ptr.h"
#include "nq/geometry.h"
#include "runtime/app/module_handle.h"

// Shows frames through DirectDraw: each is copied to an off-screen surface and stretched from there over a window.
class CDXSurface {
public:
    // When DirectDraw cannot be set up, every Present fails.
    explicit CDXSurface(HWND window);
    CDXSurface(const CDXSurface&) = delete;
    CDXSurface& operator=(const CDXSurface&) = delete;
    virtual ~CDXSurface() = default;

    // After a failure, the next call starts with a new off-screen surface.
    bool Present(const uint32_t* pixels, const BITMAPINFO& description);

private:
    void CreatePrimary();
    void CreateOffscreen(const NQRect& windowRect, NQSize frameSize);
    // True when there is an off-screen surface for frames of that size, made anew when the window has moved.
    bool PrepareOffscreen(NQSize frameSize);
    // Each false when the frame could not be put in the off-screen surface that way.
    bool CopyToOffscreen(const uint32_t* pixels, const BITMAPINFO& description);
    bool DrawToOffscreen(const uint32_t* pixels, const BITMAPINFO& description);
    bool BlitToWindow();
    void RestoreSurfaces();

    // Released in the opposite order; the library goes last.
    NQModuleHandle m_library;
    ComPtr<IDirectDraw> m_directDraw;
    ComPtr<IDirectDrawSurface> m_primary;
    ComPtr<IDirectDrawSurface> m_offscreen;
    ComPtr<IDirectDrawClipper> m_clipper;

    HWND m_window;
    NQRect m_windowRect;  // On the screen, in device pixels, when the off-screen surface was made.
    NQSize m_frameSize;
};
