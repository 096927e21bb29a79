#include "ui/controls/basic/button.h"

#include "runtime/app/tools.h"
#include "runtime/shell/geometry.h"
#include "ui/controls/look.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr uint8_t kStandInOpacity = 100;  // Of a frame that stands in for one that the part lacks.
constexpr int32_t kHitMaskFrame = 4;
constexpr uint8_t kLeastHitAlpha = 100;
constexpr NQSize kCaptionInset{4, 1};
constexpr int32_t kPressedShift = 1;

NQRect GetCaptionRect(const NQRect& area, bool pressed) {
    const int32_t shift = Scale(kPressedShift);
    const NQRect resting =
        area.Deflated({0, 0, shift, shift}).Deflated(Scale(kCaptionInset.cx), Scale(kCaptionInset.cy));
    return pressed ? resting.Moved({shift, shift}) : resting;
}

}  // namespace

NQTypedWndPtr<NQButton> NQCompositeWnd::AddButton(const NQString& caption) {
    auto button = std::make_unique<NQButton>();
    button->CreateChild(this, caption);
    return AdoptControl(std::move(button));
}

void NQButton::SetSkinName(NQString& stored, const NQString& name, const wchar_t* standardName) {
    if (stored.EqualsNoCase(name))
        return;
    stored = name.EqualsNoCase(standardName) ? NQString() : name;
    if (HasCustomSkin())
        m_standardSize = false;
    Redraw();
}

NQSkinName NQButton::GetSkinName() const {
    return {m_section.IsEmpty() ? kSkinButton.section : m_section.GetString(),
            m_element.IsEmpty() ? kSkinButton.element : m_element.GetString()};
}

bool NQButton::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    const bool looksPressed = DrawFace(*buffer.GetSurface(), area) == static_cast<int32_t>(NQVisualState::Pressed);
    const NQSkinName name = GetSkinName();
    DrawCaption(buffer, GetCaptionRect(area, looksPressed), NQString(name.section) + L"::" + name.element,
                CaptionPlace::Centered);
    return true;
}

int32_t NQButton::DrawFace(INQImage& surface, const NQRect& area) const {
    const auto frame = static_cast<int32_t>(GetVisualState());
    INQSkinPart* part = NQGetSkinPart(GetSkinName());
    if (!part)
        return frame;

    const NQRect rect = m_stretchImage ? area : FitRectToSize(area, part->GetNaturalSize(), NQFit::KeepSize);
    if (frame < part->GetFrameCount()) {
        part->Draw(&surface, rect, frame);
        return frame;
    }
    const int32_t standIn = GetVisualState() == NQVisualState::Disabled ? 0 : part->GetFrameCount() - 1;
    const NQOpacityScope faint(*part->GetImage(), kStandInOpacity);
    part->Draw(&surface, rect, standIn);
    return standIn;
}

NQSize NQButton::GetIdealSize(const NQSizeRequest& /*request*/) {
    NQSize size = m_standardSize ? NQGetSmallestButtonSize() : NQSize();
    if (INQSkinPart* part = HasCustomSkin() ? NQGetSkinPart(GetSkinName()) : nullptr)
        size = NQLargerSize(size, part->GetNaturalSize());
    if (const NQString caption = GetText(); m_standardSize || !caption.IsEmpty())
        size = NQLargerSize(size, NQMeasureButtonCaption(caption, m_font.Get()));
    return size;
}

bool NQButton::HitTestClient(const NQPoint& point, NQHitPurpose purpose) {
    if (!NQButtonBase::HitTestClient(point, purpose))
        return false;
    INQSkinPart* part = NQGetSkinPart(GetSkinName());
    return !part || part->GetFrameCount() <= kHitMaskFrame ||
           NQGetSkinPartAlpha(*part, kHitMaskFrame, GetClientRect(), point) >= kLeastHitAlpha;
}
