#include "plugin/host2d/render_size.h"

#include <algorithm>
#include <cmath>

#include "base/truncate.h"

namespace {

constexpr int kMinSide = 8;
constexpr int kPixelBudgets[] = {320 * 240, 480 * 360, 640 * 480, 800 * 600, 1600 * 1200};  // From the lowest quality.

}  // namespace

NQSize ComputeRenderSize(NQSize window, int quality) {
    if (quality < kLowestQuality || quality > kHighestQuality)
        quality = kNormalQuality;
    const int budget = kPixelBudgets[quality - kLowestQuality];
    const NQSize size{std::max(window.cx, kMinSide), std::max(window.cy, kMinSide)};
    if (size.cx * size.cy < budget)
        return size;

    // Dividing by aspect + 1 stays well below the budget. The size decides how every script looks, so it must not
    // change.
    const float aspect = static_cast<float>(size.cx) / static_cast<float>(size.cy);
    const double heightSquared = static_cast<float>(budget) / (aspect + 1.0F);
    const int height = TruncateToInt(static_cast<float>(std::sqrt(heightSquared)));
    return {TruncateToInt(static_cast<float>(height) * aspect), height};
}
