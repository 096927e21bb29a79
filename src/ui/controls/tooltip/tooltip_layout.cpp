#include "ui/controls/tooltip/tooltip_layout.h"

#include "base/truncate.h"
#include "runtime/app/tools.h"
#include "ui/controls/tooltip/tooltip_provider.h"

namespace {

constexpr int32_t kPadding = ITooltipGetInfo::kPadding;
constexpr double kWidestAspect = 2.5;
constexpr double kWidthShareAboveText = 0.5;  // Of the monitor.
constexpr double kWidthShareBesideText = 0.25;

int32_t Rounded(double value) {
    return TruncateToInt(value + 0.5);
}

// Whether a picture that grows inside the box meets its top and bottom first.
bool IsBoundByHeight(double aspect, const NQSize& box) {
    return aspect * box.cy <= box.cx;
}

int32_t GetWantedHeight(const NQSize& picture, double aspect, const NQSize& preferred) {
    if (preferred == NQSize())
        return picture.cy;
    return IsBoundByHeight(aspect, preferred) ? Scale(preferred.cy) : Rounded(Scale(preferred.cx) / aspect);
}

NQSize LimitTo(const NQSize& size, double aspect, const NQSize& maximum) {
    if (maximum == NQSize())
        return size;
    if (IsBoundByHeight(aspect, maximum)) {
        const int32_t height = std::max(std::min(size.cy, Scale(maximum.cy)), 0);
        return {Rounded(height * aspect), height};
    }
    const int32_t width = std::max(std::min(size.cx, Scale(maximum.cx)), 0);
    return {width, Rounded(width / aspect)};
}

int32_t Stacked(int32_t first, int32_t second) {
    return first + second + (first > 0 && second > 0 ? kPadding : 0);
}

}  // namespace

NQSize NQFitTooltipPicture(const NQSize& picture, const NQSize& text, const NQSize& monitor, const NQRect& margins,
                           const NQTooltipPictureStyle& style) {
    if (picture.IsEmpty())
        return {};
    const double aspect = std::min(static_cast<double>(picture.cx) / picture.cy, kWidestAspect);

    int32_t room = monitor.cy * kTooltipHeightPercent / 100 - margins.top - margins.bottom - 2 * kPadding;
    if (style.aboveText)
        room -= kPadding + text.cy;
    int32_t height = std::min(GetWantedHeight(picture, aspect, style.preferredSize), room);
    if (style.noTallerThanText && text.cy > 0)
        height = std::min(height, text.cy);

    const int32_t widest = Rounded(monitor.cx * (style.aboveText ? kWidthShareAboveText : kWidthShareBesideText));
    const int32_t width = std::max(std::min(Rounded(height * aspect), widest), 0);
    return LimitTo({width, Rounded(width / aspect)}, aspect, style.maximumSize);
}

NQSize NQGetTooltipContentSize(const NQSize& text, const NQSize& picture, bool pictureAboveText) {
    const NQSize inner = pictureAboveText ? NQSize{std::max(picture.cx, text.cx), Stacked(picture.cy, text.cy)}
                                          : NQSize{Stacked(picture.cx, text.cx), std::max(picture.cy, text.cy)};
    return {inner.cx + 2 * kPadding, inner.cy + 2 * kPadding};
}

NQRect NQAvoidOtherTooltip(const NQRect& rect, const NQRect& other, const NQRect& monitor) {
    if (!rect.Intersects(other))
        return rect;
    const bool fitsBelow = other.bottom + rect.Height() <= monitor.bottom;
    const int32_t top = fitsBelow ? other.bottom : std::max(other.top - rect.Height(), monitor.top);
    return NQRect::At({rect.left, top}, rect.Size());
}
