#include "ui/controls/basic/slider.h"

#include "runtime/app/tools.h"
#include "ui/controls/basic/button_base.h"
#include "ui/controls/basic/number_ctrl.h"
#include "ui/controls/look.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kStateFrames = 4;    // One for each visual state.
constexpr int32_t kEnabledFrames = 2;  // Enabled and disabled.
constexpr uint8_t kFaintestHitAlpha = 51;

struct SliderSkin {
    NQSkinName background;
    NQSkinName front;
    NQSkinName handle;
    NQSkinName leftDeadSpace;
    NQSkinName rightDeadSpace;
};

constexpr SliderSkin kHorizontalSkin{kSkinSliderHorizontalBackground, kSkinSliderHorizontalFront,
                                     kSkinSliderHorizontalHandle, kSkinSliderHorizontalLeftDeadSpace,
                                     kSkinSliderHorizontalRightDeadSpace};
constexpr SliderSkin kVerticalSkin{kSkinSliderVerticalBackground, kSkinSliderVerticalFront, kSkinSliderVerticalHandle,
                                   kSkinSliderVerticalLeftDeadSpace, kSkinSliderVerticalRightDeadSpace};

const SliderSkin& SkinOf(const NQSliderGeometry& geometry) {
    return geometry.vertical ? kVerticalSkin : kHorizontalSkin;
}

void DrawGroove(INQSkinPart& part, INQImage& surface, const NQRect& rect) {
    const NQOpacityScope opaque(*part.GetImage(), kOpaque);
    part.Draw(&surface, rect);
}

void DrawHandle(INQSkinPart& part, INQImage& surface, const NQRect& rect, int32_t frame) {
    INQImage& frames = *part.GetImage();
    const NQOpacityScope opaque(frames, kOpaque);
    if (part.GetScale() <= 1.0)
        frames.SetCellSize({frames.GetWidth() / kStateFrames, frames.GetHeight()});
    frames.DrawCell(&surface, rect, frame);
}

}  // namespace

NQTypedWndPtr<NQSlider> NQCompositeWnd::AddSlider(int32_t range, NQOrientation orientation, NQNumberCtrl* owner) {
    auto slider = std::make_unique<NQSlider>(
        orientation == NQOrientation::Vertical ? NQSliderStyle::VerticalReversed : NQSliderStyle::Horizontal, owner);
    slider->SetRange(0.0, range);
    slider->Create(this);
    return AdoptControl(std::move(slider));
}

void NQSlider::OnInitialize() {
    NQControlWnd::OnInitialize();
    if (INQSkin* skin = GetSkin()) {
        m_leftDeadSpace = skin->GetMetric(SkinOf(m_geometry).leftDeadSpace);
        m_rightDeadSpace = skin->GetMetric(SkinOf(m_geometry).rightDeadSpace);
    }
    ModifyStyle(0, WS_TABSTOP);
    SetTabStop(true);
}

bool NQSlider::SetRange(double minimum, double maximum) {
    if (minimum == m_geometry.minimum && maximum == m_geometry.maximum)
        return false;
    const bool isEmpty = !(minimum < maximum);
    m_geometry.minimum = isEmpty ? 0.0 : minimum;
    m_geometry.maximum = isEmpty ? 0.0 : maximum;
    Redraw();
    return true;
}

void NQSlider::SetValue(double value) {
    if (value == m_geometry.value)
        return;
    m_geometry.SetValue(value, NQSliderGeometry::Target::Committed);
    OnValueChanged(Notify::No);
}

void NQSlider::OnValueChanged(Notify notify) {
    if (!IsValid())
        return;
    Redraw();
    if (std::exchange(m_lastNotifiedValue, GetShownValue()) != GetShownValue() && notify == Notify::Yes)
        FireCallback(kValueChanged);
}

INQSkinPart* NQSlider::GetHandlePart() const {
    return NQGetSkinPart(SkinOf(m_geometry).handle);
}

NQSize NQSlider::GetIdealSize(const NQSizeRequest& /*request*/) {
    INQSkinPart* part = NQGetSkinPart(SkinOf(m_geometry).background);
    const NQSize natural = part ? part->GetNaturalSize() : NQSize{kNoSize, kNoSize};
    return m_geometry.vertical ? NQSize{natural.cx, kNoSize} : NQSize{kNoSize, natural.cy};
}

void NQSlider::OnLayout(CLayoutHelper& helper) {
    INQSkinPart* handle = GetHandlePart();
    m_geometry.handleSize = handle ? handle->GetNaturalSize() : NQSize();
    m_geometry.background = helper.remaining;
    m_geometry.track = helper.remaining.Deflated({m_leftDeadSpace, 0, m_rightDeadSpace, 0});
}

bool NQSlider::HitTestHandle(const NQPoint& point, int32_t frame) const {
    const NQRect handle = GetHandleRect();
    INQSkinPart* part = handle.Contains(point) ? GetHandlePart() : nullptr;
    return part && NQGetSkinPartAlpha(*part, frame, handle, point) >= kFaintestHitAlpha;
}

int32_t NQSlider::ChooseHandleFrame(const NQPoint& cursor) const {
    INQSkinPart* part = GetHandlePart();
    const int32_t frames = part ? part->GetFrameCount() : 0;
    if (frames != kStateFrames)
        return frames == kEnabledFrames && !IsEnabled() ? 1 : 0;

    NQVisualState state = NQVisualState::Normal;
    if (!IsEnabled())
        state = NQVisualState::Disabled;
    else if (m_geometry.dragging)
        state = NQVisualState::Pressed;
    else if (m_focusShown || HitTestHandle(cursor, static_cast<int32_t>(NQVisualState::Hot)))
        state = NQVisualState::Hot;
    return static_cast<int32_t>(state);
}

bool NQSlider::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    INQImage& surface = *buffer.GetSurface();
    const NQSliderGeometry::Rects rects = m_geometry.GetRects();
    m_handleFrame = ChooseHandleFrame(cursor);

    if (INQSkinPart* background = NQGetSkinPart(SkinOf(m_geometry).background)) {
        background->GetImage()->SetDrawMode(NQDrawMode::SmoothBlend);
        DrawGroove(*background, surface, rects.background.Moved(area.TopLeft()));
    }
    if (INQSkinPart* front = NQGetSkinPart(SkinOf(m_geometry).front))
        DrawGroove(*front, surface, rects.front.Moved(area.TopLeft()));
    if (INQSkinPart* handle = GetHandlePart())
        DrawHandle(*handle, surface, rects.handle.Moved(area.TopLeft()), m_handleFrame);
    return true;
}

void NQSlider::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnLButtonDown(point);
    if (!probe.IsAlive())
        return;

    SetCapture();
    const NQPoint offset = HitTestHandle(point, m_handleFrame) ? point - GetHandleRect().Center() : NQPoint();
    m_geometry.grabOffset = m_geometry.vertical ? offset.y : offset.x;
    m_geometry.dragging = true;
    m_geometry.SetValueFromPoint(point);
    SetFocus();
    if (probe.IsAlive())
        OnValueChanged(Notify::Yes);
}

void NQSlider::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::TrackMouseMove(point);
    if (!probe.IsAlive())
        return;
    if (!m_geometry.dragging) {
        Redraw();
        return;
    }
    m_geometry.SetValueFromPoint(point);
    OnValueChanged(Notify::Yes);
    if (probe.IsAlive())
        UpdateWindow();
}

void NQSlider::OnLButtonUp(const NQPoint& point) {
    ReleaseCapture();
    if (!m_geometry.dragging)
        return;

    m_geometry.SetValueFromPoint(point);
    m_geometry.dragging = false;
    m_geometry.SetValue(m_geometry.trackingValue, NQSliderGeometry::Target::Committed);
    const NQWndDeleteProbe probe(this);
    OnValueChanged(Notify::Yes);
    if (probe.IsAlive())
        FireCallback(kDragEnded);
}

void NQSlider::OnMouseLeave() {
    NQControlWnd::OnMouseLeave();
    Redraw();
}

void NQSlider::OnMouseWheel(int32_t delta, const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnMouseWheel(delta, point);
    if (probe.IsAlive())
        Step(static_cast<double>(NQSignedWheelDelta(delta)) / WHEEL_DELTA);
}

void NQSlider::Step(double steps) {
    m_geometry.Step(m_geometry.vertical ? -steps : steps);
    OnValueChanged(Notify::Yes);
}

void NQSlider::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (key == VK_ESCAPE && m_geometry.dragging) {
        m_geometry.dragging = false;
        ReleaseCapture();
        OnValueChanged(Notify::Yes);
    } else if (NQSlider::WantsKey(key) && IsEnabled()) {
        OnArrowKey(key == VK_UP || key == VK_RIGHT);
    } else {
        NQControlWnd::OnKeyDown(key, repeat, flags);
    }
}

void NQSlider::OnArrowKey(bool upOrRight) {
    if (!m_owner)
        Step(upOrRight ? 1.0 : -1.0);
    else if (upOrRight)
        m_owner->StepUp();
    else
        m_owner->StepDown();
}

void NQSlider::OnSetFocus(const NQWndPtr& /*previous*/) {
    m_focusShown = m_focusShown || !m_geometry.dragging;
    Redraw();
}

void NQSlider::OnKillFocus(const NQWndPtr& /*next*/) {
    m_focusShown = false;
    Redraw();
}
