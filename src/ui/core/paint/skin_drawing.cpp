#include "ui/core/paint/skin_drawing.h"

#include <algorithm>
#include <optional>

#include "runtime/app/tools.h"
#include "ui/core/paint/font.h"

namespace {

constexpr NQSize kSmallestButton{75, 23};
constexpr NQSize kButtonTextPadding{20, 8};
constexpr NQSize kEditTextInset{5, 3};

enum PartFrame : int32_t { kPartPressed, kPartHighlighted, kPartMarked, kPartNormal, kPartDisabled };
enum EditFrame : int32_t { kEditNoFrame = -1, kEditNormal, kEditFocused, kEditHot, kEditDisabled };

PartFrame FrameOf(const NQPartState& state) {
    if (state.disabled)
        return kPartDisabled;
    if (state.highlighted)
        return state.pressed ? kPartPressed : kPartHighlighted;
    return state.marked ? kPartMarked : kPartNormal;
}

std::optional<NQColor> FlatColorOf(const NQPartState& state, const NQPartColors& colors, const wchar_t* section) {
    const NQColor background = NQColorOrTheme(colors.background, NQThemeColor::Background, section);
    const NQColor selection = NQColorOrTheme(colors.selection, NQThemeColor::Selection, section);
    switch (FrameOf(state)) {
    case kPartDisabled:
        return NQColorOrTheme(colors.disabled, NQThemeColor::DisabledBackground, section);
    case kPartPressed:
        return selection;
    case kPartHighlighted:
        return NQGetHighlightColor(background, selection);
    case kPartMarked:
        return NQColorOrTheme(colors.marked, NQThemeColor::HotRow, section);
    case kPartNormal:
        break;
    }
    return state.fillFirst ? std::optional(background) : std::nullopt;
}

void DrawEditBackground(INQImage& surface, const NQRect& rect, const NQEditFrameColors& look, bool isCombo) {
    INQSkinPart* part = isCombo ? NQGetSkinPart(kSkinComboBackground) : nullptr;
    if (!part)
        part = NQGetSkinPart(kSkinEditBackground);
    if (part && look.frame != kEditNoFrame)
        part->Draw(&surface, rect, look.frame);
    else
        surface.FillRect(rect, look.background);
}

void DrawComboArrow(INQImage& surface, const NQRect& rect, int32_t frame) {
    if (INQSkinPart* part = NQGetSkinPart(kSkinComboArrow)) {
        const int32_t border = GetSkin()->GetMetric(kSkinComboArrowBorder);
        NQRect arrow = rect.Deflated(border, border);
        arrow.left = arrow.right - NQGetComboArrowWidth();
        part->Draw(&surface, arrow, frame);
    }
}

}  // namespace

INQSkinPart* NQGetSkinPart(const NQSkinName& name) {
    INQSkin* skin = GetSkin();
    INQSkinPart* part = skin ? skin->GetPart(name) : nullptr;
    return part && part->IsUsable() ? part : nullptr;
}

NQColor NQColorOrTheme(NQColor color, NQThemeColor id, const wchar_t* section) {
    return color == kColorFromTheme ? GetThemeColor(id, section) : color;
}

NQSize NQLargerSize(const NQSize& a, const NQSize& b) {
    return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)};
}

NQSize NQGetSmallestButtonSize() {
    return {Scale(kSmallestButton.cx), Scale(kSmallestButton.cy)};
}

NQSize NQMeasureButtonCaption(const NQString& text, INQFont* font) {
    const NQSize size = NQMeasureText(text, font);
    return {size.cx + Scale(kButtonTextPadding.cx), size.cy + Scale(kButtonTextPadding.cy)};
}

NQSize NQGetButtonIdealSize(const NQString& text, const NQSkinName& name) {
    NQSize size = NQGetSmallestButtonSize();
    if (INQSkinPart* part = NQGetSkinPart(name))
        size = NQLargerSize(size, part->GetNaturalSize());
    return NQLargerSize(size, NQMeasureButtonCaption(TranslateText(text)));
}

int32_t NQGetStandardControlHeight() {
    return NQGetButtonIdealSize({}).cy;
}

// For each channel: background + (selection - background) * 63 / 128, rounded down.
NQColor NQGetHighlightColor(NQColor background, NQColor selection) {
    constexpr int32_t kSelectionShare = 63;  // In 128ths.
    constexpr int32_t kShareBits = 7;
    constexpr NQColor kOpaqueAlpha = 0xFF000000;
    constexpr int32_t kChannelMask = 0xFF;
    NQColor mixed = kOpaqueAlpha;
    for (const int32_t shift : {0, 8, 16}) {
        const int32_t from = background >> shift & kChannelMask;
        const int32_t to = selection >> shift & kChannelMask;
        mixed |= (from + ((to - from) * kSelectionShare >> kShareBits)) << shift;
    }
    return mixed;
}

bool NQDrawSkinPart(INQImage* image, const NQRect& rect, const NQSkinName& name, const NQPartState& state,
                    const NQPartColors& colors) {
    if (!image || !GetSkin())
        return false;

    if (INQSkinPart* part = NQGetSkinPart(name)) {
        if (state.fillFirst)
            image->FillRect(rect, NQColorOrTheme(colors.background, NQThemeColor::Background, name.section));
        if (FrameOf(state) < part->GetFrameCount())
            part->Draw(image, rect, FrameOf(state));
    } else if (const std::optional<NQColor> color = FlatColorOf(state, colors, name.section)) {
        image->FillRect(rect, *color);
    }
    return true;
}

NQEditFrameColors NQGetEditFrameColors(const NQEditFrameState& state) {
    if (!state.enabled) {
        return {GetThemeColor(NQThemeColor::EditDisabledText), GetThemeColor(NQThemeColor::EditDisabledBackground),
                kEditDisabled};
    }
    const NQColor background = GetThemeColor(NQThemeColor::EditBackground);
    if (state.hot)
        return {GetThemeColor(NQThemeColor::EditHotText), background, kEditHot};
    if (state.focused)
        return {GetThemeColor(NQThemeColor::EditFocusedText), background, kEditFocused};
    return {GetThemeColor(NQThemeColor::EditText), background, kEditNormal};
}

int32_t NQGetComboArrowWidth() {
    return Scale(::GetSystemMetrics(SM_CXVSCROLL), NQScaleMode::Device);
}

NQRect NQGetEditTextInsets() {
    const int32_t across = Scale(kEditTextInset.cx);
    const int32_t down = Scale(kEditTextInset.cy);
    return {across, down, across + NQGetComboArrowWidth(), down};
}

bool NQDrawEditFrame(CGDIBuffer& buffer, const NQRect& rect, const NQString& text, const NQEditFrameState& state,
                     uint32_t flags) {
    if (!GetSkin())
        return false;

    NQEditFrameColors look = NQGetEditFrameColors(state);
    if ((flags & kEditFrameFlat) && look.frame == kEditNormal)
        look = {GetThemeColor(NQThemeColor::FlatText), GetThemeColor(NQThemeColor::FlatBackground), kEditNoFrame};

    INQImage& surface = *buffer.GetSurface();
    DrawEditBackground(surface, rect, look, flags & kEditFrameCombo);
    if (flags & kEditFrameArrow)
        DrawComboArrow(surface, rect, look.frame);
    if (!text.IsEmpty()) {
        const uint32_t format = flags & kEditFrameMarkup ? kTextMiddle : kTextMiddle | kTextNoMarkup;
        surface.DrawText(text, rect.Deflated(NQGetEditTextInsets()), look.text, nullptr, format);
        surface.ApplyAlpha(kOpaque, rect);
    }
    return true;
}

NQSkinOptionGuard::NQSkinOptionGuard(bool option) {
    if (INQSkin* skin = GetSkin()) {
        m_previous = skin->GetOption();
        skin->SetOption(option);
    }
}

NQSkinOptionGuard::~NQSkinOptionGuard() {
    if (INQSkin* skin = GetSkin())
        skin->SetOption(m_previous);
}
