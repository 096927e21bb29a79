// Whether a window keeps drawing new frames.
#pragma once

#include <functional>

#include "nq/win32.h"
#include "support/capture.h"

// Frames keep coming: `take` gives four pictures in a row that each differ from the one before, with more than a few
// bright pixels in each. It pumps messages between them; false when the frames stop within the patience of PumpUntil.
[[nodiscard]] bool IsLitAndMoving(const std::function<Capture()>& take);

// The same for what is in the client area of `window`.
[[nodiscard]] bool IsLitAndMoving(HWND window);
