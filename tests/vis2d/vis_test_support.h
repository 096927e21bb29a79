#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "nq/player.h"
#include "runtime/app/images.h"
#include "support/silent_player.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"
#include "vis2d/vis_component.h"

// A surface on the heap, where the checked build notices a write beyond the pixels. It has no image objects;
// components that draw through the image module need a CDibBuffer.
class PlainSurface final : public IVisBuffer {
public:
    explicit PlainSurface(NQSize size) : m_size(size) { m_pixels.fill(std::vector<uint32_t>(size.cx * size.cy)); }

    uint32_t* GetBits(int relativeIndex) const override { return m_pixels[(m_current + relativeIndex) & 1].data(); }
    INQImage* GetImage(int /*relativeIndex*/) const override { return nullptr; }
    HDC GetDC(int /*relativeIndex*/) const override { return nullptr; }
    const BITMAPINFO* GetBitmapInfo() const override { return nullptr; }
    NQSize GetSize() const override { return m_size; }
    int Advance() override {
        m_current ^= 1;
        return 0;
    }

private:
    NQSize m_size;
    mutable std::array<std::vector<uint32_t>, 2> m_pixels;
    int m_current = 0;
};

// A script file's text around `content`, and pieces of one many times over, for scripts that grow.
inline std::string ScriptOf(std::string_view content) {
    return R"(<WZV Version="1.0">)" + std::string(content) + "</WZV>";
}

inline std::string Repeated(std::string_view piece, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += piece;
    return repeated;
}

// An image's pixels in memory order, the bottom row first.
inline std::span<uint32_t> PixelsOf(const IVisBuffer& surface, int relativeIndex = kCurrentImage) {
    return {surface.GetBits(relativeIndex), static_cast<size_t>(surface.GetSize().cx * surface.GetSize().cy)};
}

inline std::vector<uint32_t> CopyPixels(const IVisBuffer& surface, int relativeIndex = kCurrentImage) {
    const std::span<uint32_t> pixels = PixelsOf(surface, relativeIndex);
    return {pixels.begin(), pixels.end()};
}

// Rows are counted from the top.
inline uint32_t& PixelAt(const IVisBuffer& surface, int x, int y) {
    return PixelsOf(surface)[(surface.GetSize().cy - 1 - y) * surface.GetSize().cx + x];
}

// Random words in all four bytes, without touching the generator that the components use.
inline void FillWithNoise(std::span<uint32_t> pixels, unsigned seed) {
    std::mt19937 random(seed);
    for (uint32_t& pixel : pixels)
        pixel = random();
}

// Bands of green and blue over `base`, which the encoders pack well, so that the file is small beside its pixels: PNG
// when the path says so, else JPEG of that quality. False when it could not be made or saved.
inline bool SaveBandedPicture(const std::wstring& path, NQSize size, uint32_t base, int32_t quality = 100) {
    const NQOwned<INQImage> picture = CreateImage();
    if (!picture || !picture->Create(size.cx, size.cy))
        return false;
    uint32_t* pixel = picture->GetBits();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            *pixel++ = base | static_cast<uint32_t>(x / 64 % 256 << 8 | y / 16 % 256);
    }
    return picture->Save(path.c_str(), quality);
}

// The smallest rectangle around the pixels that are not black.
inline NQRect LitBounds(const IVisBuffer& surface) {
    NQRect bounds;
    for (int y = 0; y < surface.GetSize().cy; ++y) {
        for (int x = 0; x < surface.GetSize().cx; ++x) {
            if (PixelAt(surface, x, y) & kColorMask)
                bounds = bounds.Union({x, y, x + 1, y + 1});
        }
    }
    return bounds;
}

using PropertyValues = std::initializer_list<Preset>;  // Pairs of a name and a value.

// For a component or a layer.
template <typename Target>
void Configure(Target& target, PropertyValues values) {
    CVisPropertyList list;
    for (const auto& [name, value] : values)
        list.AddText(name, value);
    target.SetProperties(&list);
}

template <typename Target>
std::wstring PropertyOf(const Target& target, const wchar_t* name) {
    CVisPropertyList list;
    target.GetProperties(list);
    for (const CVisPropertyRecord& record : list.GetRecords()) {
        if (record.Is(name))
            return record.value.GetString();
    }
    return L"(no such property)";
}
