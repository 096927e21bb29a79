#pragma once

#include <atomic>
#include <cmath>

#include "common/this_module.h"
#include "nq/ui_manager.h"

// The toolkit's units are device pixels; only lengths given at the base resolution follow the display.
class DisplayScaler final : public INQDisplayScaler {
public:
    int32_t Scale(int32_t pixels, NQScaleMode = NQScaleMode::Layout) override {
        return static_cast<int32_t>(std::llround(pixels * m_factor));
    }
    double GetScaleFactor() override { return m_factor; }
    NQPoint PointToUnits(const NQPoint& pixels) override { return pixels; }
    NQRect RectToUnits(const NQRect& pixels) override { return pixels; }
    NQRect RectToPixels(const NQRect& units) override { return units; }

    // Zero follows the display.
    void SetScaleFactor(double factor) { m_factor = factor > 0.0 ? factor : SystemScaleFactor(); }

private:
    std::atomic<double> m_factor = SystemScaleFactor();
};
