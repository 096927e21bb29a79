#pragma once

#include "nq/skin.h"
#include "ui/core/paint/font.h"

// What all windows of one menu are drawn with.
struct NQMenuLook {
    [[nodiscard]] static NQMenuLook FromTheme();

    NQColor text = kColorBlack;
    NQColor background = kColorBlack;
    NQColor hotBackground = kColorBlack;
    NQColor hotText = kColorBlack;
    NQColor disabledText = kColorBlack;
    NQColor frame = kColorBlack;
    NQColor lines = kColorBlack;

    bool separatorLines = true;
    bool subMenuArrows = true;
    bool scrollArrows = true;
    bool checkPrefix = false;  // "[X] " in place of the drawn check mark.

    INQSkinPart* backgroundPart = nullptr;
    INQSkinPart* itemPart = nullptr;
    int32_t itemNormalFrame = 0;
    int32_t itemHotFrame = 1;

    NQFontHandle font;
    NQFontHandle labelFont;
    int32_t minRowHeight = 0;
    int32_t rowInset = 2;  // Above and below each row.
    NQRect textMargins;
};
