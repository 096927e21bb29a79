#pragma once

#include <cstdint>

#include "nq/color.h"
#include "nq/geometry.h"

class INQImage;

// Names a part or a value of the skin, without regard to case.
struct NQSkinName {
    const wchar_t* section = L"";
    const wchar_t* element = L"";
};

// Parts. Unless a comment lists the frames, a control's part has four: normal, hot, pressed and disabled.
constexpr NQSkinName kSkinDialogBack{L"Frame", L"DialogBack"};  // One frame.
constexpr NQSkinName kSkinButton{L"Frame", L"Button"};
constexpr NQSkinName kSkinCheckBox{L"Frame", L"CheckBox"};                // Each of the four unchecked, then checked.
constexpr NQSkinName kSkinEditBackground{L"Frame::Edit", L"Background"};  // Normal, hot, focused, disabled.
constexpr NQSkinName kSkinComboBackground{L"Frame::ComboBox", L"Background"};  // Normal, focused, hot, disabled.
constexpr NQSkinName kSkinComboArrow{L"Frame", L"ComboBox"};
constexpr NQSkinName kSkinSpinUp{L"UpDown", L"Up"};
constexpr NQSkinName kSkinSpinDown{L"UpDown", L"Down"};

constexpr NQSkinName kSkinSearchBox{L"PlayerBar", L"Search"};  // One frame.
constexpr NQSkinName kSkinSearchMenuButton{L"PlayerBar", L"SearchMenuButton"};
constexpr NQSkinName kSkinSearchClearButton{L"PlayerBar", L"SearchClearButton"};
constexpr NQSkinName kSkinSearchGoButton{L"PlayerBar", L"SearchGoButton"};

// Backgrounds and fronts have one frame.
constexpr NQSkinName kSkinSliderHorizontalBackground{L"Slider", L"HorizontalBackground"};
constexpr NQSkinName kSkinSliderHorizontalFront{L"Slider", L"HorizontalFront"};
constexpr NQSkinName kSkinSliderHorizontalHandle{L"Slider", L"HorizontalHandle"};
constexpr NQSkinName kSkinSliderVerticalBackground{L"Slider", L"VerticalBackground"};
constexpr NQSkinName kSkinSliderVerticalFront{L"Slider", L"VerticalFront"};
constexpr NQSkinName kSkinSliderVerticalHandle{L"Slider", L"VerticalHandle"};

constexpr NQSkinName kSkinScrollHorizontalBackground{L"Scrollbar", L"HorizontalBackground"};
constexpr NQSkinName kSkinScrollHorizontalHandle{L"Scrollbar", L"HorizontalHandle"};
constexpr NQSkinName kSkinScrollVerticalBackground{L"Scrollbar", L"VerticalBackground"};
constexpr NQSkinName kSkinScrollVerticalHandle{L"Scrollbar", L"VerticalHandle"};
constexpr NQSkinName kSkinScrollUpArrow{L"Scrollbar", L"VerticalUpArrow"};
constexpr NQSkinName kSkinScrollUpGlyph{L"Scrollbar", L"VerticalUpArrowGlyph"};
constexpr NQSkinName kSkinScrollDownArrow{L"Scrollbar", L"VerticalDownArrow"};
constexpr NQSkinName kSkinScrollDownGlyph{L"Scrollbar", L"VerticalDownArrowGlyph"};
constexpr NQSkinName kSkinScrollLeftArrow{L"Scrollbar", L"HorizontalLeftArrow"};
constexpr NQSkinName kSkinScrollLeftGlyph{L"Scrollbar", L"HorizontalLeftArrowGlyph"};
constexpr NQSkinName kSkinScrollRightArrow{L"Scrollbar", L"HorizontalRightArrow"};
constexpr NQSkinName kSkinScrollRightGlyph{L"Scrollbar", L"HorizontalRightArrowGlyph"};
constexpr NQSkinName kSkinScrollStump{L"Scrollbar", L"Stump"};  // One frame.

constexpr NQSkinName kSkinMenuBack{L"Menu", L"Back"};  // One frame.
constexpr NQSkinName kSkinMenuItem{L"Menu", L"Item"};  // Normal, hot.

// Selected with the focus, selected without it, hot, plain, disabled.
constexpr NQSkinName kSkinListSelection{L"List", L"Selection"};
constexpr NQSkinName kSkinTreeSelection{L"Tree", L"Selection"};
constexpr NQSkinName kSkinTreeExpandButton{L"Tree", L"ExpandButton"};  // Collapsed, expanded, collapsed and hot.
constexpr NQSkinName kSkinHeaderBar{L"List", L"HeaderBar"};            // Normal, hot, pressed.
constexpr NQSkinName kSkinHeaderBarArrow{L"List", L"HeaderBarArrow"};  // Ascending, descending.

// One frame each.
constexpr NQSkinName kSkinTreeBackground{L"Tree", L"Background"};
constexpr NQSkinName kSkinFindToolbar{L"List", L"InPlaceFindToolbar"};
constexpr NQSkinName kSkinLasso{L"List", L"Lasso"};
constexpr NQSkinName kSkinProgressBack{L"ProgressBar", L"Back"};
constexpr NQSkinName kSkinProgressFront{L"ProgressBar", L"Front"};

// Numbers and rectangles. Lengths are answered at the display's scale.
constexpr NQSkinName kSkinComboArrowBorder{L"Frame", L"ComboBox::ArrowBorder"};
constexpr NQSkinName kSkinEditIndent{L"Frame::Edit", L"Indent"};
constexpr NQSkinName kSkinSearchPaddingY{L"Playerbar::Search", L"PaddingY"};
constexpr NQSkinName kSkinSortArrows{L"List::HeaderBar", L"SortArrows"};  // How many sort levels a header marks.
constexpr NQSkinName kSkinSliderHorizontalLeftDeadSpace{L"Slider::HorizontalBackground", L"LeftDeadSpace"};
constexpr NQSkinName kSkinSliderHorizontalRightDeadSpace{L"Slider::HorizontalBackground", L"RightDeadSpace"};
constexpr NQSkinName kSkinSliderVerticalLeftDeadSpace{L"Slider::VerticalBackground", L"LeftDeadSpace"};
constexpr NQSkinName kSkinSliderVerticalRightDeadSpace{L"Slider::VerticalBackground", L"RightDeadSpace"};

// Colours.
constexpr NQSkinName kSkinButtonText{L"Frame::Button", L"TextColor"};
constexpr NQSkinName kSkinButtonHotText{L"Frame::Button", L"OverTextColor"};
constexpr NQSkinName kSkinButtonPressedText{L"Frame::Button", L"PressedTextColor"};
constexpr NQSkinName kSkinButtonDisabledText{L"Frame::Button", L"DisabledTextColor"};
constexpr NQSkinName kSkinCheckBoxText{L"Frame::Checkbox", L"TextColor"};
constexpr NQSkinName kSkinCheckBoxHotText{L"Frame::Checkbox", L"OverTextColor"};
constexpr NQSkinName kSkinCheckBoxPressedText{L"Frame::Checkbox", L"PressedTextColor"};
constexpr NQSkinName kSkinCheckBoxDisabledText{L"Frame::Checkbox", L"DisabledTextColor"};
constexpr NQSkinName kSkinTopBarText{L"Toolbars::TopBar", L"TextColor"};
constexpr NQSkinName kSkinTopBarHotText{L"Toolbars::TopBar", L"HilightTextColor"};
constexpr NQSkinName kSkinTopBarSelectedText{L"Toolbars::TopBar", L"SelectedTextColor"};
constexpr NQSkinName kSkinTopBarSeparator{L"Toolbars::TopBar", L"SeparatorColor"};
constexpr NQSkinName kSkinBottomBarText{L"Toolbars::BottomBar", L"TextColor"};
constexpr NQSkinName kSkinBottomBarHotText{L"Toolbars::BottomBar", L"HilightTextColor"};
constexpr NQSkinName kSkinBottomBarSelectedText{L"Toolbars::BottomBar", L"SelectedTextColor"};
constexpr NQSkinName kSkinBottomBarSeparator{L"Toolbars::BottomBar", L"SeparatorColor"};

// A picture with one frame for each state of a control. It stays the skin's.
class INQSkinPart {
public:
    virtual bool IsUsable() = 0;
    // Whether what lies beneath shows through somewhere.
    virtual bool HasGaps() = 0;
    virtual int32_t GetFrameCount() = 0;
    // Of one frame; a negative measure means "whatever the target has".
    virtual NQSize GetNaturalSize() = 0;
    // All frames side by side. Its opacity applies to Draw too.
    virtual INQImage* GetImage() = 0;
    virtual double GetScale() = 0;
    // Corners and symbols keep their size in any rectangle. A frame that the part lacks draws nothing.
    virtual void Draw(INQImage* target, const NQRect& rect, int32_t frame = 0) = 0;

protected:
    ~INQSkinPart() = default;
};

class INQSkinColorizer {
public:
    virtual void Apply(INQImage* image) = 0;

protected:
    ~INQSkinColorizer() = default;
};

class INQSkin {
public:
    virtual void Initialize() = 0;
    virtual bool IsAvailable() = 0;
    virtual void SetOption(bool option) = 0;
    virtual bool GetOption() = 0;

    // Null when the skin has no such part.
    virtual INQSkinPart* GetPart(const NQSkinName& name) = 0;
    virtual bool HasPart(const NQSkinName& name) = 0;
    virtual int32_t GetMetric(const NQSkinName& name, int32_t defaultValue = 0) = 0;
    virtual NQColor GetColor(const NQSkinName& name, NQColor defaultColor) = 0;
    virtual NQRect GetRect(const NQSkinName& name, const NQRect& defaultRect) = 0;
    // May be null.
    virtual INQSkinColorizer* GetColorizer() = 0;

protected:
    ~INQSkin() = default;
};

constexpr wchar_t kListIconChecked[] = L"Checked";
constexpr wchar_t kListIconUnchecked[] = L"Unchecked";
constexpr wchar_t kListIconGrayedCheck[] = L"GrayedCheck";

// The numbered icons of lists and toolbars.
class INQListPainter {
public:
    // -1 for an unknown name.
    virtual int32_t GetPart(const wchar_t* name) = 0;
    // Square icons side by side; it stays the painter's.
    virtual INQImage* GetImageStrip() = 0;
    virtual void Draw(int32_t icon, INQImage* target, const NQRect& rect, uint8_t alpha = kOpaque) = 0;

protected:
    ~INQListPainter() = default;
};
