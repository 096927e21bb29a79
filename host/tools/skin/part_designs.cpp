#include "tools/skin/part_designs.h"

#include <array>

#include "tools/palette.h"
#include "tools/skin/sketch.h"

namespace {

enum State : int32_t { kNormal, kHot, kPressed, kDisabled, kStateCount };
using StateColors = std::array<NQColor, kStateCount>;

constexpr double kRadius = 4.0;
constexpr double kSmallRadius = 3.0;
constexpr double kRound = 1000.0;
constexpr double kWhole = -1.0;
constexpr double kGlyphStroke = 1.4;
constexpr double kTrackThickness = 4.0;

constexpr StateColors kGlyphColors{kInkSoft, kInk, kAccent, kLine};
constexpr StateColors kAccentColors{kAccent, kAccentHot, kAccentPressed, kLine};

// Symbols.

enum class Heading { Up, Down, Left, Right };

// `reach` is half the distance between its two ends.
void DrawChevron(Sketch& sketch, Heading heading, double reach, NQColor color) {
    const double tip = heading == Heading::Down || heading == Heading::Right ? reach / 2 : -reach / 2;
    if (heading == Heading::Up || heading == Heading::Down)
        sketch.Stroke({{-reach, -tip}, {0, tip}, {reach, -tip}}, kGlyphStroke, color);
    else
        sketch.Stroke({{-tip, -reach}, {tip, 0}, {-tip, reach}}, kGlyphStroke, color);
}

// The face of a button that shows only under the cursor.
void DrawQuietFace(Sketch& sketch, int32_t state) {
    if (state == kHot || state == kPressed)
        sketch.Fill(sketch.Inset(1, 1), kSmallRadius, state == kHot ? kPanelHot : kPanelPressed);
}

void DrawBottomLine(Sketch& sketch, NQColor color) {
    const NQRect& frame = sketch.Frame();
    sketch.Fill({frame.left, frame.bottom - sketch.Hairline(), frame.right, frame.bottom}, 0, color);
}

template <NQColor Color>
void PaintPlain(Sketch& sketch, int32_t) {
    sketch.Fill(sketch.Frame(), 0, Color);
}

// Buttons and fields.

void PaintButton(Sketch& sketch, int32_t state) {
    constexpr StateColors kFills{kPaper, kAccentWash, kAccentTint, kPanel};
    constexpr StateColors kOutlines{kLine, kAccentHot, kAccent, kPanelPressed};
    sketch.FillOutlined(sketch.Frame(), kRadius, kFills[state], kOutlines[state]);
}

void PaintCheckBox(Sketch& sketch, int32_t frame) {
    constexpr StateColors kFills{kPaper, kAccentWash, kAccentTint, kPanel};
    constexpr StateColors kOutlines{kLineStrong, kAccentHot, kAccent, kLine};
    const int32_t state = frame / 2;
    if (frame % 2 == 0) {
        sketch.FillOutlined(sketch.Middle(16, 16), kSmallRadius, kFills[state], kOutlines[state]);
        return;
    }
    sketch.Fill(sketch.Middle(16, 16), kSmallRadius, kAccentColors[state]);
    sketch.Stroke({{-3.8, 0.3}, {-1.2, 2.9}, {3.8, -2.7}}, 1.8, kPaper);
}

void PaintListIcon(Sketch& sketch, int32_t frame) {
    constexpr int32_t kGrayed = 2;
    PaintCheckBox(sketch, frame == kGrayed ? 0 : frame);
    if (frame == kGrayed)
        sketch.Fill(sketch.Middle(8, 8), 1.5, kAccent);
}

void PaintEditField(Sketch& sketch, int32_t frame) {
    constexpr StateColors kOutlines{kLine, kLineStrong, kAccent, kPanelPressed};
    sketch.FillOutlined(sketch.Frame(), kRadius, frame == kDisabled ? kPanel : kPaper, kOutlines[frame]);
}

// Its two kinds of user disagree on which of the middle frames means "hot", so both look alike.
void PaintComboField(Sketch& sketch, int32_t frame) {
    constexpr StateColors kOutlines{kLine, kAccentHot, kAccent, kPanelPressed};
    sketch.FillOutlined(sketch.Frame(), kRadius, frame == kDisabled ? kPanel : kPaper, kOutlines[frame]);
}

void PaintComboArrow(Sketch& sketch, int32_t frame) {
    constexpr StateColors kColors{kInkSoft, kAccent, kAccent, kLine};
    DrawChevron(sketch, Heading::Down, 3.5, kColors[frame]);
}

template <Heading Way>
void PaintSpinButton(Sketch& sketch, int32_t state) {
    constexpr StateColors kFills{kPanelHot, kAccentTint, kAccentTint, kPanel};
    NQRect face = sketch.Frame();
    if (Way == Heading::Up)
        face.bottom -= sketch.Hairline();  // Parts it from the button below.
    sketch.Fill(face, kSmallRadius, kFills[state]);
    DrawChevron(sketch, Way, 3, kGlyphColors[state]);
}

void PaintSearchBox(Sketch& sketch, int32_t) {
    sketch.FillOutlined(sketch.Frame(), kRadius, kPaper, kLine);
}

void PaintSearchMenuButton(Sketch& sketch, int32_t state) {
    DrawQuietFace(sketch, state);
    const NQPoint shift{-sketch.Pixels(1), -sketch.Pixels(1)};
    const NQRect lens = sketch.Middle(10, 10).Moved(shift);
    sketch.Stroke({{2, 2}, {5, 5}}, 1.6, kGlyphColors[state]);
    sketch.Fill(lens, kRound, kGlyphColors[state]);
    sketch.Fill(lens.Deflated(sketch.Pixels(1.4), sketch.Pixels(1.4)), kRound, kPaper);
}

void PaintSearchClearButton(Sketch& sketch, int32_t state) {
    DrawQuietFace(sketch, state);
    sketch.Stroke({{-3.5, -3.5}, {3.5, 3.5}}, kGlyphStroke, kGlyphColors[state]);
    sketch.Stroke({{-3.5, 3.5}, {3.5, -3.5}}, kGlyphStroke, kGlyphColors[state]);
}

void PaintSearchGoButton(Sketch& sketch, int32_t state) {
    DrawQuietFace(sketch, state);
    sketch.Stroke({{-4.5, 0}, {4, 0}}, kGlyphStroke, kGlyphColors[state]);
    sketch.Stroke({{0.5, -4}, {4.5, 0}, {0.5, 4}}, kGlyphStroke, kGlyphColors[state]);
}

// Sliders and scrollbars.

template <NQColor Color>
void PaintHorizontalTrack(Sketch& sketch, int32_t) {
    sketch.Fill(sketch.Middle(kWhole, kTrackThickness), kRound, Color);
}

template <NQColor Color>
void PaintVerticalTrack(Sketch& sketch, int32_t) {
    sketch.Fill(sketch.Middle(kTrackThickness, kWhole), kRound, Color);
}

void PaintSliderHandle(Sketch& sketch, int32_t state) {
    constexpr std::array<double, kStateCount> kDotSizes{8, 10, 6, 8};
    sketch.FillOutlined(sketch.Middle(16, 16), kRound, kPaper, state == kDisabled ? kLine : kLineStrong);
    sketch.Fill(sketch.Middle(kDotSizes[state], kDotSizes[state]), kRound, kAccentColors[state]);
}

// The margins follow the bar's thickness, which doubles while an enlarging bar is hovered.
template <Uniform Along>
void PaintScrollHandle(Sketch& sketch, int32_t state) {
    constexpr StateColors kColors{kLine, kLineStrong, kInkSoft, kLineFaint};
    const NQRect& frame = sketch.Frame();
    const int32_t thickness = Along == Uniform::Down ? frame.Width() : frame.Height();
    const int32_t margin = (thickness + 2) / (state == kHot || state == kPressed ? 5 : 4);
    const NQRect bar = Along == Uniform::Down ? frame.Deflated(margin, 0) : frame.Deflated(0, margin);
    sketch.Fill(bar, PartDesign::kEdgeReach, kColors[state]);
}

void PaintScrollArrow(Sketch& sketch, int32_t state) {
    PaintPlain<kPaperShaded>(sketch, state);
    DrawQuietFace(sketch, state);
}

template <Heading Way>
void PaintScrollGlyph(Sketch& sketch, int32_t state) {
    DrawChevron(sketch, Way, 3, state == kNormal ? kLineStrong : kGlyphColors[state]);
}

// Menus and lists.

void PaintMenuBack(Sketch& sketch, int32_t) {
    sketch.FillOutlined(sketch.Frame(), 0, kPaper, kLine);
}

void PaintMenuItem(Sketch& sketch, int32_t state) {
    if (state == kHot)
        sketch.Fill(sketch.Inset(1, 0), kRadius, kAccentTint);
}

void PaintSelection(Sketch& sketch, int32_t frame) {
    constexpr int32_t kPlainRow = 3;
    constexpr int32_t kDisabledRow = 4;
    constexpr NQColor kFills[] = {kAccentTint, kPanelHot, kAccentWash};
    if (frame == kDisabledRow)
        PaintPlain<kPanel>(sketch, frame);
    else if (frame != kPlainRow)
        sketch.Fill(sketch.Frame(), kSmallRadius, kFills[frame]);
}

void PaintExpandButton(Sketch& sketch, int32_t frame) {
    constexpr int32_t kExpanded = 1;
    constexpr NQColor kColors[] = {kInkSoft, kInk, kAccent};
    DrawChevron(sketch, frame == kExpanded ? Heading::Down : Heading::Right, 3.5, kColors[frame]);
}

void PaintHeaderBar(Sketch& sketch, int32_t state) {
    constexpr NQColor kFills[] = {kPanel, kPanelHot, kPanelPressed};
    const NQRect divider = sketch.Inset(0, 4);
    sketch.Fill(sketch.Frame(), 0, kFills[state]);
    sketch.Fill({divider.right - sketch.Hairline(), divider.top, divider.right, divider.bottom}, 0, kPanelPressed);
    DrawBottomLine(sketch, kPanelPressed);
}

void PaintSortArrow(Sketch& sketch, int32_t frame) {
    DrawChevron(sketch, frame == 0 ? Heading::Up : Heading::Down, 3, kAccent);
}

void PaintFindToolbar(Sketch& sketch, int32_t) {
    sketch.FillOutlined(sketch.Frame(), 0, kPanel, kPanelPressed);
}

void PaintLasso(Sketch& sketch, int32_t) {
    constexpr uint8_t kFillAlpha = 40;
    sketch.FillOutlined(sketch.Frame(), 2, kAccent, kAccentHot, kFillAlpha);
}

template <NQColor Color>
void PaintProgress(Sketch& sketch, int32_t) {
    sketch.Fill(sketch.Middle(kWhole, 6), kRound, Color);
}

constexpr NQSize kField{75, 24};
constexpr NQSize kRow{64, 20};
constexpr NQSize kIcon{16, 16};
constexpr NQSize kIconButton{20, 20};
constexpr NQSize kSpinButton{16, 12};
constexpr NQSize kSliderAcross{64, 20};
constexpr NQSize kSliderDown{20, 64};
constexpr NQSize kScrollSquare{14, 14};
constexpr NQSize kScrollAcross{40, 14};
constexpr NQSize kScrollDown{14, 40};

using enum Uniform;

constexpr PartDesign kDesigns[] = {
    {kSkinDialogBack, 1, kField, Both, PaintPlain<kPanel>},
    {kSkinButton, kStateCount, kField, Both, PaintButton},
    {kSkinCheckBox, 2 * kStateCount, kIcon, Nowhere, PaintCheckBox},
    {kSkinEditBackground, kStateCount, kField, Both, PaintEditField},
    {kSkinComboBackground, kStateCount, kField, Both, PaintComboField},
    {kSkinComboArrow, kStateCount, kIcon, Nowhere, PaintComboArrow},
    {kSkinSpinUp, kStateCount, kSpinButton, Nowhere, PaintSpinButton<Heading::Up>},
    {kSkinSpinDown, kStateCount, kSpinButton, Nowhere, PaintSpinButton<Heading::Down>},
    {kSkinSearchBox, 1, kField, Both, PaintSearchBox},
    {kSkinSearchMenuButton, kStateCount, kIconButton, Nowhere, PaintSearchMenuButton},
    {kSkinSearchClearButton, kStateCount, kIconButton, Nowhere, PaintSearchClearButton},
    {kSkinSearchGoButton, kStateCount, kIconButton, Nowhere, PaintSearchGoButton},

    {kSkinSliderHorizontalBackground, 1, kSliderAcross, Across, PaintHorizontalTrack<kLine>},
    {kSkinSliderHorizontalFront, 1, kSliderAcross, Across, PaintHorizontalTrack<kAccent>},
    {kSkinSliderHorizontalHandle, kStateCount, kIcon, Nowhere, PaintSliderHandle},
    {kSkinSliderVerticalBackground, 1, kSliderDown, Down, PaintVerticalTrack<kLine>},
    {kSkinSliderVerticalFront, 1, kSliderDown, Down, PaintVerticalTrack<kAccent>},
    {kSkinSliderVerticalHandle, kStateCount, kIcon, Nowhere, PaintSliderHandle},

    {kSkinScrollHorizontalBackground, kStateCount, kScrollAcross, Both, PaintPlain<kPaperShaded>},
    {kSkinScrollHorizontalHandle, kStateCount, kScrollAcross, Across, PaintScrollHandle<Across>},
    {kSkinScrollVerticalBackground, kStateCount, kScrollDown, Both, PaintPlain<kPaperShaded>},
    {kSkinScrollVerticalHandle, kStateCount, kScrollDown, Down, PaintScrollHandle<Down>},
    {kSkinScrollUpArrow, kStateCount, kScrollSquare, Both, PaintScrollArrow},
    {kSkinScrollDownArrow, kStateCount, kScrollSquare, Both, PaintScrollArrow},
    {kSkinScrollLeftArrow, kStateCount, kScrollSquare, Both, PaintScrollArrow},
    {kSkinScrollRightArrow, kStateCount, kScrollSquare, Both, PaintScrollArrow},
    {kSkinScrollUpGlyph, kStateCount, kScrollSquare, Nowhere, PaintScrollGlyph<Heading::Up>},
    {kSkinScrollDownGlyph, kStateCount, kScrollSquare, Nowhere, PaintScrollGlyph<Heading::Down>},
    {kSkinScrollLeftGlyph, kStateCount, kScrollSquare, Nowhere, PaintScrollGlyph<Heading::Left>},
    {kSkinScrollRightGlyph, kStateCount, kScrollSquare, Nowhere, PaintScrollGlyph<Heading::Right>},
    {kSkinScrollStump, 1, kScrollSquare, Both, PaintPlain<kPaperShaded>},

    {kSkinMenuBack, 1, kRow, Both, PaintMenuBack},
    {kSkinMenuItem, 2, kRow, Both, PaintMenuItem},
    {kSkinListSelection, 5, kRow, Both, PaintSelection},
    {kSkinTreeSelection, 5, kRow, Both, PaintSelection},
    {kSkinTreeExpandButton, 3, kIcon, Nowhere, PaintExpandButton},
    {kSkinTreeBackground, 1, kRow, Both, PaintPlain<kPaper>},
    {kSkinHeaderBar, 3, kField, Both, PaintHeaderBar},
    {kSkinHeaderBarArrow, 2, {10, 10}, Nowhere, PaintSortArrow},
    {kSkinFindToolbar, 1, kField, Both, PaintFindToolbar},
    {kSkinLasso, 1, kRow, Both, PaintLasso},
    {kSkinProgressBack, 1, kRow, Across, PaintProgress<kPanelPressed>},
    {kSkinProgressFront, 1, kRow, Across, PaintProgress<kAccent>},
};

constexpr PartDesign kListIcons{{}, 3, kIcon, Nowhere, PaintListIcon};

}  // namespace

std::span<const PartDesign> PartDesigns() {
    return kDesigns;
}

const PartDesign& ListIconsDesign() {
    return kListIcons;
}
