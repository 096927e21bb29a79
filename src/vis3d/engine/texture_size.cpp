/*
 * Settles how large a texture can be, first by the device's stated limits and then by what video
 * memory allows. Both functions overwrite the size passed in, so a caller that needs the original
 * must keep a copy.
 */
#include "vis3d/engine/texture_size.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Keeps the shape, down to one texel.
NQSize ShrinkInto(NQSize size, const NQSize& limit) {
    // Read before the size is overwritten: 4096 x 1024 within 2048 x 2048 has an aspect of 4 and
    // becomes 2048 x 512.
    const auto aspect = [&] { return static_cast<double>(size.cx) / std::max(size.cy, 1); };
    const auto toTexels = [](double length) { return std::max(static_cast<int32_t>(std::lround(length)), 1); };
    if (size.cx > limit.cx)
        size = {limit.cx, toTexels(limit.cx / aspect())};
    if (size.cy > limit.cy)
        size = {toTexels(limit.cy * aspect()), limit.cy};
    return size;
}

int32_t RoundUpToPowerOfTwo(int32_t length, int32_t limit) {
    constexpr int32_t kLargestPower = 8192;
    if (length > kLargestPower)
        return length;
    // 300 becomes 512, and 0 counts as 1. The limit is applied last, so rounding up can't exceed
    // it.
    return std::min(static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(std::max(length, 1)))), limit);
}

// Until the shorter side is down to one texel.
int CountUsableLevels(const NQSize& size) {
    // For 256 x 64 the shorter side gives seven levels: 64, 32, 16, 8, 4, 2 and 1.
    return static_cast<int>(std::bit_width(static_cast<uint32_t>(std::max(std::min(size.cx, size.cy), 1))));
}

}  // namespace

bool FitTextureSize(const D3DCAPS9& caps, NQSize& size, int& levels) {
    const NQSize wantedSize = size;
    const int wantedLevels = levels;
    const NQSize limit{static_cast<int32_t>(caps.MaxTextureWidth), static_cast<int32_t>(caps.MaxTextureHeight)};

    size = ShrinkInto(size, limit);
    if (caps.TextureCaps & D3DPTEXTURECAPS_POW2)
        size = {RoundUpToPowerOfTwo(size.cx, limit.cx), RoundUpToPowerOfTwo(size.cy, limit.cy)};
    // Follows the rounding, so the longer side chosen for both is already rounded.
    if (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        size.cx = size.cy = std::max(size.cx, size.cy);
    levels = std::min(levels, caps.TextureCaps & D3DPTEXTURECAPS_MIPMAP ? CountUsableLevels(size) : 1);

    return size != wantedSize || levels != wantedLevels;
}

HRESULT CreateShrinkingToFit(NQSize& size, const std::function<HRESULT(const NQSize&)>& create) {
    constexpr int kStepPercent = 5;
    constexpr int kSmallestPercent = 10;

    const NQSize wanted = size;
    // Starts as the one failure that keeps the loop going, so the full size is tried. Success or
    // any other error ends it.
    HRESULT result = D3DERR_OUTOFVIDEOMEMORY;
    for (int percent = 100; percent >= kSmallestPercent && result == D3DERR_OUTOFVIDEOMEMORY; percent -= kStepPercent) {
        // Percentages are of the wanted size, not of the last attempt: 1000 goes to 950, then 900.
        const auto shrink = [&](double length) { return static_cast<int32_t>(std::lround(length * percent / 100)); };
        size = {shrink(wanted.cx), shrink(wanted.cy)};
        result = create(size);
    }
    return result;
}
