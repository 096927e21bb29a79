#include "tools/skin/skin.h"

#include <algorithm>

#include "common/text.h"
#include "tools/palette.h"
#include "tools/skin/studio.h"

namespace {

template <class Value>
struct Named {
    NQSkinName name;
    Value value;
};

constexpr Named<NQColor> kColors[] = {
    {kSkinButtonText, kInk},
    {kSkinButtonHotText, kInk},
    {kSkinButtonPressedText, kAccentPressed},
    {kSkinButtonDisabledText, kInkFaint},
    {kSkinCheckBoxText, kInk},
    {kSkinCheckBoxHotText, kInk},
    {kSkinCheckBoxPressedText, kInk},
    {kSkinCheckBoxDisabledText, kInkFaint},
    {kSkinTopBarText, kInk},
    {kSkinTopBarHotText, kAccent},
    {kSkinTopBarSelectedText, kAccentPressed},
    {kSkinTopBarSeparator, kLine},
    {kSkinBottomBarText, kInk},
    {kSkinBottomBarHotText, kAccent},
    {kSkinBottomBarSelectedText, kAccentPressed},
    {kSkinBottomBarSeparator, kLine},
};

// At the base scale.
constexpr Named<int32_t> kLengths[] = {
    {kSkinComboArrowBorder, 2},
    {kSkinSearchPaddingY, 10},
    {kSkinSliderHorizontalLeftDeadSpace, 0},
    {kSkinSliderHorizontalRightDeadSpace, 0},
    {kSkinSliderVerticalLeftDeadSpace, 0},
    {kSkinSliderVerticalRightDeadSpace, 0},
};
constexpr int32_t kEditIndent = 4;

constexpr uint8_t kTintStrength = 96;

// In the order of the icons.
constexpr const wchar_t* kListIconNames[] = {kListIconUnchecked, kListIconChecked, kListIconGrayedCheck};

bool IsSame(const NQSkinName& a, const NQSkinName& b) {
    return EqualIgnoringCase(TextOf(a.element), TextOf(b.element)) &&
           EqualIgnoringCase(TextOf(a.section), TextOf(b.section));
}

// Null when the table has no such row.
template <class Table>
const auto* FindNamed(const Table& table, const NQSkinName& name) {
    const auto row = std::ranges::find_if(table, [&](const auto& candidate) { return IsSame(candidate.name, name); });
    return row == std::end(table) ? nullptr : &*row;
}

}  // namespace

Skin::Skin(Studio& studio) : m_studio(studio) {
    for (const PartDesign& design : PartDesigns())
        m_parts.emplace_back(design, studio);
}

bool Skin::IsAvailable() {
    return static_cast<bool>(m_studio.Images());
}

INQSkinPart* Skin::GetPart(const NQSkinName& name) {
    const PartDesign* design = FindNamed(PartDesigns(), name);
    return design ? &m_parts[design - PartDesigns().data()] : nullptr;
}

// The number of sort arrows is left to the header's default.
int32_t Skin::GetMetric(const NQSkinName& name, int32_t defaultValue) {
    const auto* length = FindNamed(kLengths, name);
    return length ? m_studio.Scaler().Scale(length->value) : defaultValue;
}

NQColor Skin::GetColor(const NQSkinName& name, NQColor defaultColor) {
    const auto* color = FindNamed(kColors, name);
    return color ? color->value : defaultColor;
}

NQRect Skin::GetRect(const NQSkinName& name, const NQRect& defaultRect) {
    const int32_t indent = m_studio.Scaler().Scale(kEditIndent);
    return IsSame(name, kSkinEditIndent) ? NQRect{indent, 0, indent, 0} : defaultRect;
}

void Skin::Apply(INQImage* image) {
    if (image)
        image->Tint(kAccent, kTintStrength);
}

int32_t ListPainter::GetPart(const wchar_t* name) {
    const auto* known = std::ranges::find(kListIconNames, TextOf(name));
    return known == std::end(kListIconNames) ? -1 : static_cast<int32_t>(known - kListIconNames);
}
