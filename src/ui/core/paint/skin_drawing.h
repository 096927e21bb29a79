#pragma once

#include "core/text/nq_string.h"
#include "nq/skin.h"
#include "nq/theme.h"
#include "ui/core/paint/gdi_buffer.h"

// The skinned frames and measures that many controls share. Where the skin has no part, flat theme colours serve.

// Null unless the skin has a usable part of that name.
[[nodiscard]] INQSkinPart* NQGetSkinPart(const NQSkinName& name);

// The theme's colour stands in for kColorFromTheme.
[[nodiscard]] NQColor NQColorOrTheme(NQColor color, NQThemeColor id, const wchar_t* section = nullptr);

// The larger width with the larger height.
[[nodiscard]] NQSize NQLargerSize(const NQSize& a, const NQSize& b);
[[nodiscard]] NQSize NQGetSmallestButtonSize();
// With the room that a button leaves around it.
[[nodiscard]] NQSize NQMeasureButtonCaption(const NQString& text, INQFont* font = nullptr);
// The text is translated before it is measured.
[[nodiscard]] NQSize NQGetButtonIdealSize(const NQString& text, const NQSkinName& name = kSkinButton);
[[nodiscard]] int32_t NQGetStandardControlHeight();

// The look of a row or a similar part.
struct NQPartState {
    bool highlighted = false;  // Selected.
    bool pressed = false;      // Selected in the focused control.
    bool marked = false;       // Hot.
    bool disabled = false;
    bool fillFirst = false;  // Lay the background colour beneath.
};

struct NQPartColors {
    NQColor background = kColorFromTheme;
    NQColor selection = kColorFromTheme;
    NQColor marked = kColorFromTheme;
    NQColor disabled = kColorFromTheme;
};

bool NQDrawSkinPart(INQImage* image, const NQRect& rect, const NQSkinName& name, const NQPartState& state,
                    const NQPartColors& colors = {});

// Not quite half way from the background to the selection colour.
[[nodiscard]] NQColor NQGetHighlightColor(NQColor background, NQColor selection);

struct NQEditFrameState {
    bool enabled = true;
    bool hot = false;
    bool focused = false;
};

struct NQEditFrameColors {
    NQColor text;
    NQColor background;
    int32_t frame;
};

// Flags of NQDrawEditFrame.
enum NQEditFrameFlags : uint32_t {
    kEditFrameCombo = 1,
    kEditFrameArrow = 2,
    kEditFrameMarkup = 4,  // Obey tags in the text.
    kEditFrameFlat = 8,    // No frame until the field is hot or focused.
};

[[nodiscard]] NQEditFrameColors NQGetEditFrameColors(const NQEditFrameState& state);
[[nodiscard]] int32_t NQGetComboArrowWidth();
[[nodiscard]] NQRect NQGetEditTextInsets();
bool NQDrawEditFrame(CGDIBuffer& buffer, const NQRect& rect, const NQString& text, const NQEditFrameState& state,
                     uint32_t flags);

// Gives the skin's option a value for a scope.
class NQSkinOptionGuard {
public:
    [[nodiscard]] explicit NQSkinOptionGuard(bool option);
    NQSkinOptionGuard(const NQSkinOptionGuard&) = delete;
    NQSkinOptionGuard& operator=(const NQSkinOptionGuard&) = delete;
    ~NQSkinOptionGuard();

private:
    bool m_previous = false;
};
