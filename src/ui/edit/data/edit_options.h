#pragma once

#include <optional>

#include "core/text/nq_string.h"
#include "nq/image.h"

struct NQEditColors {
    NQColor text = kColorBlack;
    NQColor selectedText = kColorBlack;
    NQColor cueText = kColorBlack;
    NQColor hotText = kColorBlack;  // Of the link under the mouse.
    NQColor selectionFill = kColorBlack;
};

// How a tab shows, and what replaces it where the control does not accept tabs.
inline constexpr wchar_t kTabAsBlanks[] = L"    ";

// What an owner chooses for its edit control, best before the control is given its text.
struct NQEditOptions {
    static constexpr int32_t kNoLimit = -1;

    // The content.
    bool multiLine = false;
    bool markup = false;
    bool readOnly = false;    // Only displays: no edit starts.
    bool password = false;    // Shows bullets, and lets nothing be copied or logged.
    bool checksText = false;  // What is inserted must pass the string service's check.
    int32_t maxLength = kNoLimit;

    // Editing.
    bool selectsAllOnEdit = true;
    bool acceptsTab = false;
    bool keepsEnter = false;  // A single line too keeps Enter from its dialog.
    bool enterNotifies = false;
    bool enterEndsEditing = false;
    bool suggestions = false;  // The completion choices are offered in a popup instead of in the text.
    bool formattingMenu = false;
    int32_t changeDelayMs = 1000;

    // The look.
    bool centred = false;
    bool rightToLeft = false;
    bool showsFieldLabels = false;
    bool noFrame = false;
    bool menuButton = false;
    bool clearButton = false;
    std::optional<NQEditColors> customColors{};

    // What an empty control shows.
    NQString cueText{};
    bool showsCue = true;
    bool showsCueWhileFocused = false;
    uint32_t cueFlags = kTextCenter | kTextMiddle;
};
