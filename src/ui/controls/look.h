// Small pieces of drawing and placing that several controls share.
#pragma once

#include "nq/image.h"
#include "nq/skin.h"

enum class NQEtching : bool { Raised, Sunken };

// A one-pixel edge in the theme's light and dark colours.
void NQDrawEtchedRect(INQImage& surface, const NQRect& rect, NQEtching etching);

// Adds the amount, which may be negative, to each channel as far as it goes.
[[nodiscard]] NQColor NQShadeColor(NQColor color, int32_t amount);

// The alpha at one point of a frame that is drawn over `rect`.
[[nodiscard]] uint8_t NQGetSkinPartAlpha(INQSkinPart& part, int32_t frame, const NQRect& rect, const NQPoint& point);

// Moves a rectangle into an area, the left and top edges first, without changing its size.
[[nodiscard]] NQRect NQMoveInside(const NQRect& rect, const NQRect& area);

// Gives an image an opacity for a scope.
class NQOpacityScope {
public:
    [[nodiscard]] NQOpacityScope(INQImage& image, uint8_t opacity) : m_image(image), m_previous(image.GetOpacity()) {
        image.SetOpacity(opacity);
    }
    NQOpacityScope(const NQOpacityScope&) = delete;
    NQOpacityScope& operator=(const NQOpacityScope&) = delete;
    ~NQOpacityScope() { m_image.SetOpacity(m_previous); }

private:
    INQImage& m_image;
    uint8_t m_previous;
};
