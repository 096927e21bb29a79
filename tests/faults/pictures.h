// What the faults' pictures are judged by: a plain ground with a little on it.
#pragma once

#include <cstdint>

#include "support/capture.h"

// Nine pixels in ten are `color`.
[[nodiscard]] inline bool IsMostly(const Capture& picture, uint32_t color) {
    return picture.Count(color) > picture.width * picture.height * 9 / 10;
}

// A few letters in colours of their own on a plain ground, as a page that tells of a problem shows them.
[[nodiscard]] inline bool ShowsPlainText(const Capture& picture) {
    return picture.CountColors() > 2 && IsMostly(picture, picture.At(0, 0));
}

// Some of the white letters that "Show FPS" writes into every frame.
[[nodiscard]] inline bool ShowsFrameRate(const Capture& picture) {
    constexpr int kFewestLetterPixels = 20;
    return picture.Count(0xFFFFFF) > kFewestLetterPixels;
}
