// The system's settings and programs that the edit control's caret bar and touch keyboard follow.
#pragma once

#include "core/text/nq_string.h"

// From the text of the user's "CursorBlinkRate": 530 ms unless it is above 0, and then kept within 100 and 1000.
[[nodiscard]] int32_t NQCaretBlinkPeriodMs(const NQString& setting);

// The touch keyboard below the system's common files folder; empty when that is not known, so that the current folder
// never decides what runs.
[[nodiscard]] NQString NQTouchKeyboardPath(const NQString& commonFilesFolder);
// The on-screen keyboard, by the full path of the system folder.
[[nodiscard]] NQString NQOnScreenKeyboardPath();
