// The colours of the whole design: neutral greys on white, and one accent.
#pragma once

#include "nq/color.h"
#include "nq/theme.h"

constexpr NQColor kInk = NQRgb(0x1F, 0x24, 0x2E);
constexpr NQColor kInkSoft = NQRgb(0x5B, 0x64, 0x72);
constexpr NQColor kInkFaint = NQRgb(0x98, 0xA0, 0xAC);

constexpr NQColor kPaper = kColorWhite;
constexpr NQColor kPaperShaded = NQRgb(0xF9, 0xFA, 0xFC);
constexpr NQColor kPanel = NQRgb(0xF3, 0xF5, 0xF8);
constexpr NQColor kPanelHot = NQRgb(0xE8, 0xEB, 0xF0);
constexpr NQColor kPanelPressed = NQRgb(0xDB, 0xDF, 0xE6);

constexpr NQColor kLineFaint = NQRgb(0xE6, 0xE9, 0xEE);
constexpr NQColor kLine = NQRgb(0xC9, 0xCF, 0xD8);
constexpr NQColor kLineStrong = NQRgb(0x8E, 0x97, 0xA5);

constexpr NQColor kAccent = NQRgb(0x2B, 0x66, 0xD9);
constexpr NQColor kAccentHot = NQRgb(0x45, 0x7D, 0xE8);
constexpr NQColor kAccentPressed = NQRgb(0x1E, 0x4F, 0xB0);
constexpr NQColor kAccentTint = NQRgb(0xD8, 0xE5, 0xFB);
constexpr NQColor kAccentWash = NQRgb(0xEE, 0xF4, 0xFE);

// Black for a number that the theme does not know.
[[nodiscard]] NQColor ThemeColor(NQThemeColor id);
