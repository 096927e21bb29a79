#pragma once

#include "base/unique_handle.h"
#include "common/pixels.h"

// The header of 32-bit rows: bottom-up for a positive height, top-down for a negative one.
[[nodiscard]] BITMAPINFO DescribeRows(int32_t width, int32_t height);

// A bottom-up 32-bit bitmap that starts as all zeros, and that both GDI and plain code can draw on.
class Dib {
public:
    static constexpr int32_t kLongestSide = 32767;
    static constexpr int64_t kMostPixels = 128 << 20;

    [[nodiscard]] static bool IsPossible(const NQSize& size) {
        return !size.IsEmpty() && size.cx <= kLongestSide && size.cy <= kLongestSide &&
               int64_t{size.cx} * size.cy <= kMostPixels;
    }

    // A failure leaves it empty.
    bool Create(const NQSize& size);
    void Clear();

    explicit operator bool() const { return static_cast<bool>(m_bitmap); }
    [[nodiscard]] NQSize Size() const { return m_pixels.size; }
    // Waits for what GDI has yet to draw.
    [[nodiscard]] Pixels GetPixels() const;
    // Made when first asked for; null while empty.
    [[nodiscard]] HDC GetDC();

private:
    UniqueBitmap m_bitmap;
    UniqueDC m_dc;  // Goes first, since a selected bitmap cannot be deleted.
    Pixels m_pixels;
};
