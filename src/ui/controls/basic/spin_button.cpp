/*
 * Creates spin buttons for a composite window and paints them from the skin. The constructor sets
 * up the auto-repeat, whose ticks go through OnClicked just as a click does.
 */
#include "ui/controls/basic/spin_button.h"

#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kRepeatDelayMs = 300;
constexpr int32_t kRepeatIntervalMs = 80;

}  // namespace

NQTypedWndPtr<NQSpinButton> NQCompositeWnd::AddSpinButton(NQSpinDirection direction) {
    auto button = std::make_unique<NQSpinButton>(direction);
    button->CreateChild(this, {});
    return AdoptControl(std::move(button));
}

NQSpinButton::NQSpinButton(NQSpinDirection direction) : m_direction(direction) {
    SetAutoRepeat(kRepeatDelayMs, kRepeatIntervalMs);
    SetSingleClicks(true);
}

bool NQSpinButton::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    // Without a skin part nothing is painted. The visual state's number picks the part's frame.
    if (INQSkinPart* part = NQGetSkinPart(m_direction == NQSpinDirection::Up ? kSkinSpinUp : kSkinSpinDown))
        part->Draw(buffer.GetSurface(), area, static_cast<int32_t>(GetVisualState()));
    return true;
}
