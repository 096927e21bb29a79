/*
 * Shows a frame in three steps: Present finds or makes an off-screen surface of the frame's size,
 * fills it, and has it stretched onto the window's place on the primary surface. Filling tries a
 * direct copy first and falls back to GDI. m_primary doubles as the sign that setup succeeded: it
 * is null after a failed setup, and PrepareOffscreen tests it before the other DirectDraw objects
 * are used. m_windowRect is both the target of the blit and part of the test for reusing the
 * off-screen surface, so clearing it forces a new one.
 */
#include "plugin/host2d/dx_surface.h"

#include <cstring>
#include <utility>

namespace {

// This is the size with 64-bit pointers; with 32-bit ones the structure takes 108 bytes and the
// build stops here.
static_assert(sizeof(DDSURFACEDESC) == 120, "the first version's description, which IDirectDraw takes");

DDSURFACEDESC DescribeSurface(DWORD capabilities) {
    DDSURFACEDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = capabilities;
    return description;
}

}  // namespace

CDXSurface::CDXSurface(HWND window) : m_window(window) {
    if (!window || !NQLoadLibrary(m_library, L"ddraw.dll", kLoadLogFailure | LOAD_LIBRARY_SEARCH_SYSTEM32))
        return;
    const auto create = NQGetProcAddress<decltype(&DirectDrawCreate)>(m_library, L"DirectDrawCreate");
    if (create && SUCCEEDED(create(nullptr, m_directDraw.Put(), nullptr)))
        CreatePrimary();
}

// The primary surface is the whole screen, so one without its clipper is not kept: it would draw over other windows.
void CDXSurface::CreatePrimary() {
    DDSURFACEDESC description = DescribeSurface(DDSCAPS_PRIMARYSURFACE);
    // The order matters: DirectDraw refuses to create surfaces before the cooperative level is
    // set.
    const bool ready = SUCCEEDED(m_directDraw->SetCooperativeLevel(m_window, DDSCL_NORMAL)) &&
                       SUCCEEDED(m_directDraw->CreateSurface(&description, m_primary.Put(), nullptr)) &&
                       SUCCEEDED(m_directDraw->CreateClipper(0, m_clipper.Put(), nullptr)) &&
                       SUCCEEDED(m_clipper->SetHWnd(0, m_window)) && SUCCEEDED(m_primary->SetClipper(m_clipper.Get()));
    if (!ready)
        m_primary.Reset();
}

bool CDXSurface::Present(const uint32_t* pixels, const BITMAPINFO& description) {
    const NQSize size{description.bmiHeader.biWidth, description.bmiHeader.biHeight};
    if (PrepareOffscreen(size) && (CopyToOffscreen(pixels, description) || DrawToOffscreen(pixels, description)) &&
        BlitToWindow())
        return true;
    m_windowRect = {};
    return false;
}

bool CDXSurface::PrepareOffscreen(NQSize frameSize) {
    RECT windowRect{};
    if (!m_primary || !::GetWindowRect(m_window, &windowRect))
        return false;
    // A move alone calls for this too, since BlitToWindow draws at the stored rectangle and
    // CreateOffscreen is what updates it.
    if (!m_offscreen || m_windowRect != NQRect(windowRect) || m_frameSize != frameSize)
        CreateOffscreen(windowRect, frameSize);
    return static_cast<bool>(m_offscreen);
}

// A copy of each row into the locked surface, turned upright, is the same as drawing the frame through the surface's
// device context, and several times faster; it needs a surface of 32-bit pixels in the frame's own order.
bool CDXSurface::CopyToOffscreen(const uint32_t* pixels, const BITMAPINFO& description) {
    const BITMAPINFOHEADER& header = description.bmiHeader;
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biHeight <= 0)
        return false;
    DDSURFACEDESC locked{};
    locked.dwSize = sizeof(locked);
    HRESULT result = m_offscreen->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (result == DDERR_SURFACELOST) {
        // Restoring brings back the memory but not the pixels, which is enough here because the
        // frame is written only afterwards.
        RestoreSurfaces();
        result = m_offscreen->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    }
    if (FAILED(result))
        return false;
    const DDPIXELFORMAT& format = locked.ddpfPixelFormat;
    const int width = header.biWidth;
    const int height = header.biHeight;
    // The DWORD sizes are compared with cmp_greater_equal because a plain comparison would turn a
    // width of -1 into 4294967295.
    const bool fits = (locked.dwFlags & DDSD_PIXELFORMAT) && (format.dwFlags & DDPF_RGB) &&
                      format.dwRGBBitCount == 32 && format.dwRBitMask == 0xFF0000 && format.dwGBitMask == 0xFF00 &&
                      format.dwBBitMask == 0xFF && std::cmp_greater_equal(locked.dwWidth, width) &&
                      std::cmp_greater_equal(locked.dwHeight, height) &&
                      locked.lPitch >= width * static_cast<LONG>(sizeof(uint32_t));
    if (fits) {
        auto* rows = static_cast<uint8_t*>(locked.lpSurface);
        for (int y = 0; y < height; ++y) {
            // With a positive height the bottom row comes first in memory: of 4 rows, y = 0 reads
            // row 3.
            const uint32_t* row = pixels + static_cast<ptrdiff_t>(height - 1 - y) * width;
            // Surface rows are lPitch bytes apart, which can be more than the 404 bytes that 101
            // pixels take, so the frame cannot be copied as one block.
            std::memcpy(rows + static_cast<ptrdiff_t>(y) * locked.lPitch, row,
                        static_cast<size_t>(width) * sizeof(uint32_t));
        }
    }
    // Needed after a mismatch too, since GetDC in DrawToOffscreen fails on a locked surface.
    m_offscreen->Unlock(nullptr);
    return fits;
}

// GDI converts the pixels to the surface's format, so this also serves surfaces whose layout
// CopyToOffscreen refuses.
bool CDXSurface::DrawToOffscreen(const uint32_t* pixels, const BITMAPINFO& description) {
    HDC dc = nullptr;
    HRESULT result = m_offscreen->GetDC(&dc);
    if (result == DDERR_SURFACELOST) {
        RestoreSurfaces();
        result = m_offscreen->GetDC(&dc);
    }
    if (FAILED(result))
        return false;
    const NQSize size{description.bmiHeader.biWidth, description.bmiHeader.biHeight};
    ::SetDIBitsToDevice(dc, 0, 0, size.cx, size.cy, 0, 0, 0, size.cy, pixels, &description, DIB_RGB_COLORS);
    m_offscreen->ReleaseDC(dc);
    return true;
}

void CDXSurface::CreateOffscreen(const NQRect& windowRect, NQSize frameSize) {
    DDSURFACEDESC description = DescribeSurface(DDSCAPS_OFFSCREENPLAIN);
    description.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
    if (!frameSize.IsEmpty()) {
        description.dwWidth = frameSize.cx;
        description.dwHeight = frameSize.cy;
    }
    if (FAILED(m_directDraw->CreateSurface(&description, m_offscreen.Put(), nullptr)))
        return;
    m_windowRect = windowRect;
    m_frameSize = frameSize;
}

bool CDXSurface::BlitToWindow() {
    // The primary surface uses screen coordinates, so the window's rectangle needs no conversion.
    RECT target = m_windowRect;
    const HRESULT result = m_primary->Blt(&target, m_offscreen.Get(), nullptr, DDBLT_WAIT, nullptr);
    // The restored surface no longer holds the frame, so this still counts as a failure, and it is
    // the next Present that draws again.
    if (result == DDERR_SURFACELOST)
        RestoreSurfaces();
    return SUCCEEDED(result);
}

void CDXSurface::RestoreSurfaces() {
    m_primary->Restore();
    m_offscreen->Restore();
}
