#include "ui/controls/scroll/middle_scroll_art.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "runtime/app/application.h"

namespace {

constexpr int32_t kSide = 32;
constexpr NQPoint kHotSpot{15, 15};
constexpr NQPoint kCursorCenter{15, 16};
constexpr NQPoint kMarkCenter{16, 16};

// Distances from the centre, outline included.
constexpr int32_t kDiamondRadius = 3;
constexpr int32_t kArrowBase = 7;
constexpr int32_t kArrowTip = 13;
constexpr int32_t kCornerReach = 8;

constexpr DWORD kIconFormatVersion = 0x30000;
constexpr uint8_t kGrayIndex = 8;

using Mask = std::array<uint8_t, kSide * kSide / 8>;

// An icon as a resource holds it: rows from the bottom, two pixels to a byte.
struct IconResource {
    BITMAPINFOHEADER header{sizeof header, kSide, 2 * kSide, 1, 4, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    uint8_t pixels[kSide * kSide / 2] = {};
    Mask transparent{};
};

static_assert(sizeof(IconResource) == 744);

// A right angle that points away from the centre. Its legs are outline only.
bool InCornerArrow(int32_t x, int32_t y) {
    const auto [nearer, farther] = std::minmax(x, y);
    if (farther == kCornerReach + 1)
        return nearer >= 1 && nearer <= kCornerReach;
    return farther <= kCornerReach && x + y >= kCornerReach;
}

// Each coordinate of `way` is -1, 0 or 1.
bool InArrow(const NQPoint& way, const NQPoint& at) {
    if (way.x != 0 && way.y != 0)
        return InCornerArrow(at.x * way.x, at.y * way.y);

    const int32_t along = at.x * way.x + at.y * way.y;
    const int32_t across = std::abs(way.x != 0 ? at.y : at.x);
    if (way.y != 0 && along == kArrowBase - 1)  // The upright arrows have their base line outside.
        return across < kArrowTip - kArrowBase;
    return along >= kArrowBase && across <= kArrowTip - along;
}

// The diamond with some arrowheads. Points are relative to its centre.
struct Figure {
    [[nodiscard]] bool Covers(const NQPoint& at) const {
        return std::abs(at.x) + std::abs(at.y) <= kDiamondRadius ||
               std::ranges::any_of(ways, [&](const NQPoint& way) { return InArrow(way, at); });
    }
    [[nodiscard]] bool IsInsideOutline(const NQPoint& at) const {
        return Covers(at + NQPoint{1, 0}) && Covers(at - NQPoint{1, 0}) && Covers(at + NQPoint{0, 1}) &&
               Covers(at - NQPoint{0, 1});
    }

    std::vector<NQPoint> ways;
};

bool IsOpen(const NQPoint& way, uint32_t directions) {
    return (way.x == 0 || (directions & kScrollHorizontally)) && (way.y == 0 || (directions & kScrollVertically));
}

Figure NeutralFigure(uint32_t directions) {
    Figure figure{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    std::erase_if(figure.ways, [=](const NQPoint& way) { return !IsOpen(way, directions); });
    return figure;
}

void SetBit(Mask& mask, int32_t index) {
    mask[index / 8] |= 0x80 >> index % 8;
}

HCURSOR MakeCursor(const Figure& figure) {
    Mask transparent{};
    Mask white{};
    for (int32_t i = 0; i < kSide * kSide; ++i) {
        const NQPoint at = NQPoint{i % kSide, i / kSide} - kCursorCenter;
        if (!figure.Covers(at))
            SetBit(transparent, i);
        else if (!figure.IsInsideOutline(at))
            SetBit(white, i);
    }
    return ::CreateCursor(GetAppInstance(), kHotSpot.x, kHotSpot.y, kSide, kSide, transparent.data(), white.data());
}

HICON MakeOriginMark(const Figure& figure) {
    IconResource icon;
    for (int32_t i = 0; i < kSide * kSide; ++i) {
        if (figure.IsInsideOutline(NQPoint{i % kSide, kSide - 1 - i / kSide} - kMarkCenter))
            icon.pixels[i / 2] |= i % 2 == 0 ? kGrayIndex << 4 : kGrayIndex;
        else
            SetBit(icon.transparent, i);
    }
    return ::CreateIconFromResource(reinterpret_cast<BYTE*>(&icon), sizeof icon, TRUE, kIconFormatVersion);
}

int32_t SignOf(int32_t value) {
    return (value > 0) - (value < 0);
}

}  // namespace

NQMiddleScrollArt::NQMiddleScrollArt(uint32_t directions) : m_originMark(MakeOriginMark(NeutralFigure(directions))) {
    for (int32_t y = -1; y <= 1; ++y) {
        for (int32_t x = -1; x <= 1; ++x) {
            if (const NQPoint way{x, y}; IsOpen(way, directions))
                m_cursors[y + 1][x + 1].Reset(MakeCursor(way == NQPoint() ? NeutralFigure(directions) : Figure{{way}}));
        }
    }
}

HCURSOR NQMiddleScrollArt::GetCursor(const NQPoint& step) const {
    return m_cursors[SignOf(step.y) + 1][SignOf(step.x) + 1].Get();
}
