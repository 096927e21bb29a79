#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "nq/geometry.h"
#include "nq/image.h"
#include "vis2d/memory_budget.h"

// Indexes of a surface's images, relative to the current one.
inline constexpr int kCurrentImage = 0;
inline constexpr int kOtherImage = -1;

// Scripts size surfaces and pictures by fractions that nothing bounds. This is eight times the largest frame.
inline constexpr int64_t kLargestImagePixels = int64_t{4096} * 4096;

[[nodiscard]] constexpr bool IsReasonableImageSize(NQSize size) {
    return int64_t{size.cx} * size.cy <= kLargestImagePixels;
}

// The surface of a layer group: two images of one size. The current one holds the picture so far; an
// effect that reworks the picture writes into the other one and advances.
//
// A pixel is a word 0xXXRRGGBB. Rows are stored bottom-up, without padding.
class IVisBuffer {
public:
    virtual ~IVisBuffer() = default;

    // Each is null when there is no such image.
    [[nodiscard]] virtual uint32_t* GetBits(int relativeIndex) const = 0;
    [[nodiscard]] virtual INQImage* GetImage(int relativeIndex) const = 0;
    [[nodiscard]] virtual HDC GetDC(int relativeIndex) const = 0;
    [[nodiscard]] virtual const BITMAPINFO* GetBitmapInfo() const = 0;

    [[nodiscard]] virtual NQSize GetSize() const = 0;
    // Makes the other image current.
    virtual int Advance() = 0;
};

class CDibBuffer final : public IVisBuffer {
public:
    // What the two images of that size hold.
    [[nodiscard]] static constexpr int64_t BytesFor(NQSize size) {
        return 2 * int64_t{size.cx} * size.cy * int64_t{sizeof(uint32_t)};
    }

    // Replaces both images with black ones, held of the budget when there is one. On failure, such as when the budget
    // refuses them, the surface has no images.
    bool Create(NQSize size, CVisMemoryBudget* budget = nullptr);
    void Destroy();
    [[nodiscard]] bool HasImages() const { return m_count > 0; }
    // Blackens the current image, if there is one.
    void ClearCurrent();

    [[nodiscard]] uint32_t* GetBits(int relativeIndex) const override;
    [[nodiscard]] INQImage* GetImage(int relativeIndex) const override;
    [[nodiscard]] HDC GetDC(int relativeIndex) const override;
    [[nodiscard]] const BITMAPINFO* GetBitmapInfo() const override;
    [[nodiscard]] NQSize GetSize() const override;
    int Advance() override;

private:
    std::array<NQOwned<INQImage>, 2> m_images;
    int m_current = 0;
    int m_count = 0;
    CVisMemoryShare m_share;
};

// The current image of a surface, looked up once for the length of a Render.
class CVisBufferHelper {
public:
    explicit CVisBufferHelper(IVisBuffer& buffer);

    [[nodiscard]] HDC GetDC(int relativeIndex) const { return m_buffer.GetDC(relativeIndex); }
    [[nodiscard]] NQSize GetSize() const { return {m_width, m_height}; }
    int Advance();

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] int CenterX() const { return (m_width + 1) / 2; }
    [[nodiscard]] int CenterY() const { return (m_height + 1) / 2; }

    [[nodiscard]] uint32_t* Bits() const { return m_bits; }
    [[nodiscard]] uint32_t* BitsEnd() const { return m_bits + ptrdiff_t{m_width} * m_height; }
    // Row y counted from the top of the picture.
    [[nodiscard]] uint32_t* Row(int y) const { return m_bits + ptrdiff_t{m_height - 1 - y} * m_width; }

private:
    IVisBuffer& m_buffer;
    uint32_t* m_bits;
    int m_width;
    int m_height;
};
