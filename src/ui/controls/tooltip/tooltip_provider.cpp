#include "ui/controls/tooltip/tooltip_provider.h"

namespace {

constexpr NQRect kAroundCursor{-5, -10, 5, 20};

}  // namespace

NQTooltipKey ITooltipGetInfo::GetKey(const NQPoint& /*cursor*/) {
    return {.hash = NQStringHash(m_tipText)};
}

bool ITooltipGetInfo::GetInfo(const NQTooltipKey& /*key*/, NQString& text, NQTooltipPicture& picture, bool& /*slow*/) {
    text = m_tipText;
    picture.Borrow(m_picture.Get());
    return true;
}

void ITooltipGetInfo::PlaceRect(const NQTooltipKey& /*key*/, NQRect& rect) {
    if (m_anchor != kNoPoint)
        rect = NQRect::At(m_anchor - NQPoint{kPadding, kPadding}, rect.Size());
}

NQRect ITooltipGetInfo::GetCursorRect(const NQTooltipKey& /*key*/, const NQPoint& cursor) {
    return kAroundCursor.Moved(cursor);
}
