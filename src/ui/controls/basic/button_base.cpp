#include "ui/controls/basic/button_base.h"

#include "nq/skin.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr int32_t kFadeInMs = 150;
constexpr int32_t kFadeOutMs = 250;  // Back to the normal look.

// By visual state.
constexpr NQSkinName kTextColors[] = {kSkinButtonText, kSkinButtonHotText, kSkinButtonPressedText,
                                      kSkinButtonDisabledText};

}  // namespace

bool NQButtonBase::CreateChild(const NQWndPtr& parent, const NQString& caption) {
    SetTabStop(true);
    m_caption = caption;
    SetFont({GetDefaultFont(), NQOwnership::Borrowed});
    return Create(parent);
}

void NQButtonBase::SetText(const wchar_t* text) {
    if (m_caption == text)
        return;
    m_caption = text;
    SetNeedsLayout();
    Redraw();
}

void NQButtonBase::SetAutoRepeat(int32_t delayMs, int32_t intervalMs) {
    m_repeatDelayMs = delayMs;
    m_repeatIntervalMs = intervalMs;
}

void NQButtonBase::OnClicked() {
    if (!m_activateOnHover) {
        FireCallback(kClicked);
        return;
    }
    if (!UpdateHover(false) || GetHoveredItem() == AsHoverItem())
        return;
    SetPendingHoverItem(AsHoverItem());
    SetTimer(kTimerHoverDelay, GetHoveredItem() ? 1 : 0);
}

NQCoreWnd::HoverItem NQButtonBase::GetHoverItem(const NQPoint& point) {
    return m_activateOnHover && HitTestClient(point, NQHitPurpose::Move) ? AsHoverItem() : 0;
}

bool NQButtonBase::OnHover(HoverItem item) {
    if (item != AsHoverItem())
        return false;
    FireCallback(kHovered);
    return true;
}

// The ancestors count up to the top-level window only: a modal dialog's owner is disabled all the while.
bool NQButtonBase::CanBePressedAt(const NQPoint& point) {
    if (!HitTestClient(point, NQHitPurpose::Press))
        return false;
    for (NQWndPtr ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (!ancestor->IsEnabledAndVisible(NQHitPurpose::Press))
            return false;
        if (ancestor->IsTopLevel())
            break;
    }
    return true;
}

NQVisualState NQButtonBase::ChooseVisualState(const NQPoint& cursor) {
    if (!IsEnabled())
        return NQVisualState::Disabled;
    if (!IsInteractive())
        return NQVisualState::Normal;
    if (m_forcedPressed || m_pressed)
        return NQVisualState::Pressed;
    return m_forcedHot || HasFocus() || CanBePressedAt(cursor) ? NQVisualState::Hot : NQVisualState::Normal;
}

void NQButtonBase::UpdateHotState(const NQPoint& cursor) {
    const NQVisualState state = ChooseVisualState(cursor);
    if (state == m_visualState)
        return;
    if (IsShowing())
        PaintToBuffer(state == NQVisualState::Normal ? kFadeOutMs : kFadeInMs);
    m_visualState = state;
}

void NQButtonBase::RedrawIfInteractive() {
    if (IsInteractive())
        Redraw();
}

void NQButtonBase::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::TrackMouseMove(point);
    if (probe.IsAlive())
        UpdateHotState(point);
}

void NQButtonBase::OnMouseLeave() {
    NQControlWnd::OnMouseLeave();
    RedrawIfInteractive();
}

const wchar_t* NQButtonBase::GetCursorId(const NQPoint& point) {
    return UsesHandCursor() && GetClientRect().Contains(point) ? IDC_HAND : IDC_ARROW;
}

void NQButtonBase::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnLButtonDown(point);
    if (!probe.IsAlive() || !CanBePressedAt(point))
        return;

    m_pressed = true;
    if (IsShownAndEnabled())
        SetFocus();  // Whoever loses it may delete this control.
    if (!probe.IsAlive())
        return;
    SetCapture();
    m_repeatCount = 0;
    if (m_repeatDelayMs > 0)
        SetTimer(kTimerRepeat, m_repeatDelayMs);
    Redraw();
}

void NQButtonBase::OnTimer(uint32_t id) {
    if (id == kTimerRepeat)
        Repeat();
    else
        NQControlWnd::OnTimer(id);
}

void NQButtonBase::Repeat() {
    KillTimer(kTimerRepeat);
    ++m_repeatCount;
    const NQWndDeleteProbe probe(this);
    OnAutoRepeat();
    if (probe.IsAlive() && m_pressed && m_repeatIntervalMs > 0)
        SetTimer(kTimerRepeat, m_repeatIntervalMs);
}

void NQButtonBase::OnLButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    if (m_pressed)
        EndPress();
    if (probe.IsAlive())
        NQControlWnd::OnLButtonUp(point);
}

void NQButtonBase::EndPress() {
    ReleaseCapture();
    KillTimer(kTimerRepeat);
    m_pressed = false;
    Redraw();
    if (std::exchange(m_repeatCount, 0) != 0) {
        ResetClickCount();  // A press that repeated is not also a click.
        OnAutoRepeat();
    }
}

void NQButtonBase::OnMButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnMButtonUp(point);
    if (probe.IsAlive())
        FireCallback(kMiddleReleased);
}

void NQButtonBase::OnRButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnRButtonUp(point);
    if (probe.IsAlive())
        FireCallback(kRightReleased);
}

bool NQButtonBase::IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime) {
    return NQControlWnd::IsDoubleClick(point, button, checkTime) && IsInteractive() && CanBePressedAt(point) &&
           m_repeatCount == 0;
}

bool NQButtonBase::WantsKey(uint32_t virtualKey) {
    return IsInteractive() && (virtualKey == VK_RETURN || (virtualKey == VK_SPACE && ActivatesOnSpace()));
}

void NQButtonBase::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnKeyDown(key, repeat, flags);
    // A control keeps the focus when it is disabled.
    if (probe.IsAlive() && IsEnabled() && NQButtonBase::WantsKey(key))
        OnClicked();
}

NQColor NQButtonBase::GetTextColor(NQVisualState state, const wchar_t* section) const {
    INQSkin* skin = GetSkin();
    if (!skin)
        return kColorFromTheme;
    const NQColor normal = skin->GetColor({section, kSkinButtonText.element}, kColorFromTheme);
    return skin->GetColor({section, kTextColors[static_cast<size_t>(state)].element}, normal);
}

void NQButtonBase::DrawCaption(CGDIBuffer& buffer, const NQRect& rect, const wchar_t* section,
                               CaptionPlace place) const {
    if (INQSkin* skin = GetSkin(); !skin || !skin->IsAvailable())
        return;
    NQString text = m_caption;
    text.Replace(L"&&", L"&");
    const uint32_t flags =
        kTextEllipsis | kTextMiddle | (place == CaptionPlace::Centered ? kTextCenter | kTextSingleLine : 0);
    buffer->DrawText(text, rect, GetTextColor(m_visualState, section), m_font.Get(), flags);
    buffer->ApplyAlpha(kOpaque, rect);
}
