#include "ui/controls/basic/checkbox.h"

#include "runtime/app/tools.h"
#include "ui/controls/look.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kBoxSizeWithoutSkin = 16;
constexpr int32_t kCaptionGap = 4;
constexpr int32_t kVerticalInset = 2;
constexpr int32_t kVerticalPadding = 2 * kVerticalInset;
constexpr uint8_t kMixedMarkOpacity = 128;

void DrawBox(INQSkinPart& part, INQImage& surface, const NQRect& box, NQVisualState look, NQCheckState state) {
    const int32_t unchecked = 2 * static_cast<int32_t>(look);
    const int32_t checked = unchecked + 1;
    part.Draw(&surface, box, state == NQCheckState::Checked ? checked : unchecked);
    if (state == NQCheckState::Mixed) {
        const NQOpacityScope faint(*part.GetImage(), kMixedMarkOpacity);
        part.Draw(&surface, box, checked);
    }
}

}  // namespace

NQTypedWndPtr<NQCheckbox> NQCompositeWnd::AddCheckbox(const NQString& caption, NQCheckState state) {
    auto checkbox = std::make_unique<NQCheckbox>();
    checkbox->CreateChild(this, caption);
    checkbox->SetCheckState(state);
    return AdoptControl(std::move(checkbox));
}

void NQCheckbox::SetCheckState(NQCheckState state) {
    if (state == m_checkState)
        return;
    m_checkState = state;
    Redraw();
    FireCallback(kClicked);
}

bool NQCheckbox::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    INQSkinPart* part = NQGetSkinPart(kSkinCheckBox);
    if (!part)
        return true;

    const NQSize box = part->GetNaturalSize();
    DrawCaption(buffer, area.Deflated({box.cx + Scale(kCaptionGap), 0, 0, 0}), kSkinCheckBoxText.section,
                CaptionPlace::Left);

    const bool besideFirstLine = NQMeasureText(L"", m_font.Get()).cy < area.Height();
    const int32_t top = area.top + (besideFirstLine ? Scale(kVerticalInset) : (area.Height() - box.cy) / 2);
    DrawBox(*part, *buffer.GetSurface(), NQRect::At({area.left, top}, box), GetVisualState(), m_checkState);
    m_paintedRect = NQRect::OfSize(area.Size());
    return true;
}

NQSize NQCheckbox::GetIdealSize(const NQSizeRequest& request) {
    INQSkinPart* part = NQGetSkinPart(kSkinCheckBox);
    const NQSize box = part ? part->GetNaturalSize() : NQSize{Scale(kBoxSizeWithoutSkin), Scale(kBoxSizeWithoutSkin)};
    const int32_t indent = box.cx + Scale(kCaptionGap);
    const int32_t width = request.widthHint > 0 ? request.widthHint : kUnlimitedWidth;
    const NQSize text = NQMeasureText(GetText(), m_font.Get(), kTextLeft, width - indent);
    return {indent + text.cx, std::max(text.cy, box.cy) + Scale(kVerticalPadding)};
}

bool NQCheckbox::HitTestClient(const NQPoint& point, NQHitPurpose purpose) {
    return NQButtonBase::HitTestClient(point, purpose) && m_paintedRect.Contains(point);
}
