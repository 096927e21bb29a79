/*
 * Runs one node of the layer tree. Render evaluates the switch, then either lets the component
 * draw straight into the target or has the group draw its children into its own surface and
 * composites that onto the target. Setting properties starts from the defaults, so whatever a list
 * leaves out is reset, and ends by compiling the switch. A piece without content fails in all of
 * these calls.
 */
#include "vis2d/layer_piece.h"

#include <algorithm>
#include <cstring>

#include "nq/color.h"
#include "vis2d/component_manager.h"
#include "vis2d/layer_group.h"
#include "vis2d/paint_steps.h"
#include "vis2d/pixel_math.h"
#include "vis2d/property_list.h"
#include "vis2d/row_bands.h"

namespace {

// These names are used both for writing the properties and for finding them again, so a changed
// name no longer matches lists written before.
constexpr wchar_t kOnEquation[] = L"OnEquation";
constexpr wchar_t kClearEachFrame[] = L"ClearEachFrame";
constexpr wchar_t kOutputMode[] = L"OutputMode";
constexpr wchar_t kRectangle[] = L"Rectangle";
constexpr wchar_t kTransparentColor[] = L"TransparentColor";

constexpr wchar_t kAlwaysOn[] = L"on=1";

// The lasting presets use `on` as a counter: set to 20 by an impact, it draws 20 frames while
// falling to 1 and is off at 0. "Every 3rd Frame" draws at t = 0 and skips 1 and 2.
constexpr Preset kSwitchPresets[] = {
    {L"Always On", kAlwaysOn},
    {L"Always Off", L"on=0"},
    {L"Once", L"on=if(once,0,1);once=1;"},
    {L"Impact On", L"on=impact"},
    {L"Beat On", L"on=beat"},
    {L"Impact On (lasting)", L"on=if(impact,rand(50),on-1)"},
    {L"Beat On (lasting)", L"on=if(beat,rand(50),on-1)"},
    {L"Impact Off", L"on=if(impact,0,1)"},
    {L"Beat Off", L"on=if(beat,0,1)"},
    {L"Impact Off (lasting)", L"on=if(impact,-rand(50),on+1)"},
    {L"Beat Off (lasting)", L"on=if(beat,-rand(50),on+1)"},
    {L"Every 2nd Frame", L"on=if(on,0,1)"},
    {L"Every 3rd Frame", L"on=if(t<1,1,0);t=(t+1)%3;"},
    {L"Every 10th Frame", L"on=if(t<1,1,0);t=(t+1)%10;"},
    {L"Random", L"on=if(rand(1)>.5,1,0)"},
};

// The values are the numbers of OutputMode.
constexpr Preset kOutputModePresets[] = {
    {L"Replace", L"0"},
    {L"Blend (50 / 50)", L"1"},
    {L"Add", L"2"},
};

// Both spans of pixels have the length of `source`. The default transparent colour has every bit
// set and so counts as white here, which makes Replace a plain copy.
void CompositeRow(uint32_t* destination, std::span<const uint32_t> source, OutputMode mode, uint32_t transparent) {
    switch (mode) {
    case OutputMode::Replace:
        // White turns transparency off, but in this mode only. A group's surface is never its target.
        if ((transparent & kColorMask) == kColorMask)
            std::memcpy(destination, source.data(), source.size_bytes());
        else
            BlendPixels(destination, source, transparent, PixelBlend::Replace);
        break;
    case OutputMode::Blend:
        BlendPixels(destination, source, transparent, PixelBlend::Average);
        break;
    case OutputMode::Add:
        BlendPixels(destination, source, transparent, PixelBlend::Add);
        break;
    }
}

}  // namespace

CVisLayerPiece::CVisLayerPiece() : m_switchText(kAlwaysOn) {
    m_switch.Compile(m_switchText);
}

// Defined here because the header only declares CVisLayerGroup, and the unique_ptr needs the whole
// type to delete it.
CVisLayerPiece::~CVisLayerPiece() = default;

std::unique_ptr<CVisLayerPiece> CVisLayerPiece::CreateForGUID(const CComponentManager& components,
                                                              const NQString& guid) {
    const int index = components.Find(guid);
    auto piece = std::make_unique<CVisLayerPiece>();
    if (CreateVisComponent(index, piece->m_component) != kVisOk)
        return nullptr;
    // Reached only once the component exists, so the index is known to be valid for GetInfo.
    piece->m_component->SetIdentity(components.GetInfo(index).guid, components.GetInfo(index).name);
    return piece;
}

std::unique_ptr<CVisLayerPiece> CVisLayerPiece::CreateGroup() {
    auto piece = std::make_unique<CVisLayerPiece>();
    piece->MakeEmptyGroup();
    return piece;
}

void CVisLayerPiece::MakeEmptyGroup() {
    // The group refers back to this piece, which must therefore stay at its address as long as the
    // group lives. A previous group goes with its children; the switch and the group settings
    // stay.
    m_group = std::make_unique<CVisLayerGroup>(*this);
    m_component.reset();
}

void CVisLayerPiece::UseMemoryBudget(CVisMemoryBudget* budget) {
    m_memoryBudget = budget;
    if (m_component)
        m_component->UseMemoryBudget(budget);
    // Passes the budget down the whole subtree. A group surface that already exists is not made
    // anew; the next layout uses the new budget.
    if (m_group) {
        for (const auto& child : m_group->GetChildren())
            child->UseMemoryBudget(budget);
    }
}

void CVisLayerPiece::DestroyContent() {
    m_component.reset();
    m_group.reset();
}

int CVisLayerPiece::GetProperties(CVisPropertyList& list) const {
    if (!m_component && !m_group)
        return kVisFailed;
    list.AddChoice(kOnEquation, m_switchText, kSwitchPresets);
    if (m_component)
        m_component->GetProperties(list);
    else
        GetGroupProperties(list);
    return kVisOk;
}

int CVisLayerPiece::SetProperties(const CVisPropertyList* list) {
    if (!m_component && !m_group)
        return kVisFailed;
    // Back to the default first, so a list without the record switches the piece on for good.
    m_switchText = kAlwaysOn;
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kOnEquation))
            m_switchText = ChoiceToValue(record, kSwitchPresets);
    }
    if (m_component)
        m_component->SetProperties(list);
    else
        SetGroupProperties(list);
    // Compiled once after the loop, also when the text is the default, so that the switch matches
    // `m_switchText`.
    m_switch.Compile(m_switchText);
    return kVisOk;
}

void CVisLayerPiece::GetGroupProperties(CVisPropertyList& list) const {
    list.AddIntChoice(kClearEachFrame, m_groupSettings.clearEachFrame, kYesNoPresets);
    list.AddIntChoice(kOutputMode, static_cast<int>(m_groupSettings.outputMode), kOutputModePresets);
    list.AddChoice(kRectangle, RectToText(m_groupSettings.rectangle), kRectanglePresets);
    list.AddText(kTransparentColor, ColorToText(m_groupSettings.transparentColor));
}

void CVisLayerPiece::SetGroupProperties(const CVisPropertyList* list) {
    m_groupSettings = {};
    for (const CVisPropertyRecord& record : RecordsOf(list)) {
        if (record.Is(kClearEachFrame))
            m_groupSettings.clearEachFrame = ChoiceToBool(record);
        else if (record.Is(kOutputMode))
            m_groupSettings.outputMode = OutputMode{ChoiceToInt(record, kOutputModePresets)};
        else if (record.Is(kRectangle))
            TextToRect(ChoiceToValue(record, kRectanglePresets), m_groupSettings.rectangle);
        else if (record.Is(kTransparentColor))
            m_groupSettings.transparentColor = TextToColor(record.value);
    }
    // The rectangle may have changed. The next frame lays the group out again, which also replaces
    // its surface, whichever property was set.
    m_group->InvalidateLayout();
}

int CVisLayerPiece::SetRect(const NQRect& area) {
    if (m_component)
        return m_component->SetRect(area);
    return m_group ? m_group->Layout(area) : kVisFailed;
}

int CVisLayerPiece::Render(IVisBuffer& target, ILegacyDataObject& data, const NQRect& area) {
    // Runs even in frames that end up not drawn, because counting switches such as "Every 10th
    // Frame" need each call. The switches of a group's children stand still while the group itself
    // is off.
    m_switch.Evaluate(data);
    if (const bool on = m_switch[L"on"] > 0; !on)
        return kVisFailed;
    if (m_component) {
        const PaintStep step(m_component->GetName());
        return m_component->Render(target, data);
    }
    return m_group ? RenderGroup(target, data, area) : kVisFailed;
}

int CVisLayerPiece::RenderGroup(IVisBuffer& target, ILegacyDataObject& data, const NQRect& area) {
    // Without this the children draw over the picture of the frame before. When a layout is due,
    // it follows in RenderChildren and brings a black surface of its own.
    if (m_groupSettings.clearEachFrame)
        m_group->GetSurface().ClearCurrent();
    const int result = m_group->RenderChildren(data, area);
    if (result == kVisOk) {
        const PaintStep step(kCompositingStep);
        // The area is read only now, since RenderChildren may have just laid the group out.
        Composite(target, m_group->GetArea());
    }
    return result;
}

// An area that reaches outside the target is pushed in from the left and cut at the right; its rows beyond the top or
// bottom land on the edge row, one after the other. A band takes whole rows of the target, which keeps that order.
void CVisLayerPiece::Composite(IVisBuffer& target, const NQRect& area) const {
    const CVisBufferHelper from(m_group->GetSurface());
    const CVisBufferHelper to(target);
    // The target must have at least one column and one row, or the clamps have no valid range.
    // With a target 640 wide and a group 100 wide, a left of -20 becomes 0 and keeps all 100
    // pixels, while a left of 600 keeps 40.
    const int left = std::clamp(area.left, 0, to.Width() - 1);
    const auto length = static_cast<size_t>(std::min(from.Width(), to.Width() - left));
    const int firstRow = std::clamp(area.top, 0, to.Height() - 1);
    // A group wholly above or below the target gives the same first and last row, and all its rows
    // land there.
    const int lastRow = std::clamp(area.top + from.Height() - 1, 0, to.Height() - 1);
    // The range excludes its end, hence the added 1.
    PaintBands().Run({firstRow, lastRow + 1}, [&](RowBand rows, int) {
        for (int row = rows.first; row < rows.end; ++row) {
            // With a top of -3, target row 0 takes source rows 0 to 3. With a top of 95, a height
            // of 10 and a target of 100 rows, row 99 takes source rows 4 to 9.
            const int firstSource = row == firstRow ? 0 : row - area.top;
            const int lastSource = row == lastRow ? from.Height() - 1 : row - area.top;
            // The order matters where several rows share one target row: in Replace the last one
            // covers the others, and in Blend it weighs the most.
            for (int y = firstSource; y <= lastSource; ++y) {
                CompositeRow(to.Row(row) + left, {from.Row(y), length}, m_groupSettings.outputMode,
                             m_groupSettings.transparentColor);
            }
        }
    });
}
