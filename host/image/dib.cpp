#include "image/dib.h"

BITMAPINFO DescribeRows(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool Dib::Create(const NQSize& size) {
    Clear();
    if (!IsPossible(size))
        return false;
    const BITMAPINFO info = DescribeRows(size.cx, size.cy);
    void* bits = nullptr;
    m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_bitmap)
        return false;
    m_pixels = {static_cast<uint32_t*>(bits) + ptrdiff_t{size.cx} * (size.cy - 1), -size.cx, size};
    return true;
}

void Dib::Clear() {
    m_dc.Reset();
    m_bitmap.Reset();
    m_pixels = {};
}

Pixels Dib::GetPixels() const {
    if (m_dc)
        ::GdiFlush();
    return m_pixels;
}

HDC Dib::GetDC() {
    if (m_bitmap && !m_dc) {
        m_dc.Reset(::CreateCompatibleDC(nullptr));
        ::SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    return m_dc.Get();
}
