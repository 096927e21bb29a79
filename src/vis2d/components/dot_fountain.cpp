/*
 * Adds five equal dots, a fifth of a turn apart, to the picture in a frame that counts as an
 * impact, and leaves the target untouched in other frames, which still succeed.
 */
#include "vis2d/components/dot_fountain.h"

#include "vis2d/player_data.h"
#include "vis2d/polar.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr float kDotTurns[] = {0.0F, 0.2F, 0.4F, 0.6F, 0.8F};
constexpr float kRingRadius = 0.2F;
constexpr float kDotSize = 0.05F;
constexpr uint32_t kDotColor = 0x323232;

}  // namespace

int CDotFountainVisComponent::Render(IVisBuffer& target, ILegacyDataObject& data) {
    if (!IsImpact(data))
        return kVisOk;
    const CVisBufferHelper image(target);
    for (const float turns : kDotTurns)
        DrawPolarDot(image, kRingRadius, turns, kDotSize, kDotColor, PixelBlend::Add);
    return kVisOk;
}
