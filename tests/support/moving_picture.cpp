#include "support/moving_picture.h"
#include "support/colors.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "support/pump.h"

namespace {

constexpr size_t kPixelsPerBrightOne = 200;  // More than one pixel in so many must be bright.
constexpr int kChangesToSee = 4;

}  // namespace

bool IsLitAndMoving(const std::function<Capture()>& take) {
    Capture previous;
    int changes = 0;
    return PumpUntil([&] {
        Capture now = take();
        const auto lit = std::ranges::count_if(now.pixels, IsBright);
        changes += lit > static_cast<ptrdiff_t>(now.pixels.size() / kPixelsPerBrightOne) && now != previous;
        previous = std::move(now);
        return changes == kChangesToSee;
    });
}

bool IsLitAndMoving(HWND window) {
    return IsLitAndMoving([window] { return Capture::OfClientArea(window); });
}
