#include "ui/controls/look.h"

#include "runtime/app/tools.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr int32_t kRedShift = 0;
constexpr int32_t kGreenShift = 8;
constexpr int32_t kBlueShift = 16;
constexpr int32_t kPixelAlphaShift = 24;  // In a raw pixel word, 0xAARRGGBB.

int32_t ShiftInto(int32_t start, int32_t end, int32_t areaStart, int32_t areaEnd) {
    return start < areaStart ? areaStart - start : std::min(areaEnd - end, 0);
}

}  // namespace

void NQDrawEtchedRect(INQImage& surface, const NQRect& rect, NQEtching etching) {
    const NQColor light = GetThemeColor(NQThemeColor::EtchedLight);
    const NQColor dark = GetThemeColor(NQThemeColor::EtchedDark);
    if (etching == NQEtching::Raised)
        surface.FrameRect(rect, light, dark);
    else
        surface.FrameRect(rect, dark, light);
}

NQColor NQShadeColor(NQColor color, int32_t amount) {
    const auto shaded = [=](int32_t shift) {
        return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(color >> shift & 0xFF) + amount, 0, 0xFF));
    };
    return NQRgb(shaded(kRedShift), shaded(kGreenShift), shaded(kBlueShift));
}

uint8_t NQGetSkinPartAlpha(INQSkinPart& part, int32_t frame, const NQRect& rect, const NQPoint& point) {
    // Every move of the mouse asks, so only that one pixel is drawn.
    const NQOwned<INQImage> pixel = NQCreateImage({1, 1});
    if (!pixel)
        return kTransparent;
    part.Draw(pixel.get(), rect.Moved(-point), frame);
    return static_cast<uint8_t>(pixel->GetPixel(0, 0) >> kPixelAlphaShift);
}

NQRect NQMoveInside(const NQRect& rect, const NQRect& area) {
    return rect.Moved({ShiftInto(rect.left, rect.right, area.left, area.right),
                       ShiftInto(rect.top, rect.bottom, area.top, area.bottom)});
}
