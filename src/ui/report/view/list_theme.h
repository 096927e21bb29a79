#pragma once

#include <cstdint>

#include "nq/color.h"

class INQImage;

struct NQListColors {
    // From the theme. The alternative set, which trees may ask for, replaces seven of them.
    [[nodiscard]] static NQListColors Load(bool alternative);

    NQColor text = kColorBlack;
    NQColor secondText = kColorBlack;
    NQColor selectedSecondText = kColorBlack;
    NQColor selectedText = kColorBlack;
    NQColor hotText = kColorBlack;
    NQColor disabledText = kColorBlack;
    NQColor background = kColorBlack;
    NQColor selection = kColorBlack;
    NQColor alternateRow = kColorBlack;
    NQColor hotRow = kColorBlack;
    NQColor inactiveSelection = kColorBlack;
    NQColor disabledBackground = kColorBlack;
    NQColor grid = kColorBlack;
};

// How a report control looks.
struct NQListTheme {
    enum class Style : int32_t { Normal = 1, Popup = 3 };  // For the owner to read; both draw alike.

    // Whether the user wants shaded rows and grid lines.
    [[nodiscard]] static bool ReadShadingSetting();
    [[nodiscard]] NQColor GetRowBackground(int32_t ordinal) const {
        return shading && ordinal % 2 != 0 ? colors.alternateRow : colors.background;
    }

    NQListColors colors;
    Style style = Style::Normal;
    bool alternative = false;  // Takes effect with the next ApplyTheme.
    bool shading = false;      // Of odd rows. It also gives columns their grid lines.
    int32_t topLevelFontSizePercent = 100;
    int32_t topLevelFontWeightPercent = 100;

    // These three concern the rows of lists only.
    bool translatesCells = false;
    bool showsStateImages = false;
    INQImage* stateImages = nullptr;  // A strip; not owned.
};
