#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/truncate.h"
#include "expr/fast_trig.h"
#include "expr/math_evaluator.h"
#include "nq/player.h"
#include "vis2d/gradient.h"
#include "vis2d/vis_buffer.h"

// The Blob Oscilloscope's rays and the Super-Scope's lines as they were first drawn: what the fast ones must equal.
namespace plain {

constexpr double kRayCircle = 6.2831852;

// Four rays for each pixel of the blob's radius, however far past the picture that reaches.
//
// The first frame of a blob with these radii, as fractions of the width; returns the number of rays cast.
inline int64_t DrawBlob(IVisBuffer& target, float base, float delta, NQPoint center, CGradientEx& gradient,
                        const LEGACY_VIS_DATA& audio) {
    const CVisBufferHelper image(target);
    const int deltaRadius = std::min(TruncateToInt(static_cast<float>(image.Width()) * delta), kMaxGradientSpan);
    const int baseRadius = std::min(TruncateToInt(static_cast<float>(image.Width()) * base), kMaxGradientSpan);
    const int fullRadius = baseRadius + deltaRadius;
    if (fullRadius <= 0)
        return 0;
    const std::span<const uint32_t> colors = gradient.BuildTable(NextCyclePosition(0), fullRadius + 1);
    const double step = kRayCircle / (4 * fullRadius);
    int64_t rays = 0;
    for (double angle = 0; angle < kRayCircle; angle += step, ++rays) {
        const double turns = angle / kRayCircle;
        const double folded = turns < 0.5 ? turns : 1 - turns;
        const double sample = audio.waveform[0][TruncateToInt(2 * folded * 1023.0)] / 128.0;
        const double length = sample * deltaRadius + baseRadius;
        const double stepX = FastCos(angle);
        const double stepY = FastSin(angle);
        double x = center.x;
        double y = center.y;
        for (int drawn = 0; drawn < length; ++drawn) {
            x += stepX;
            y += stepY;
            if (x < 0 || x > image.Width() - 1 || y < 0 || y > image.Height() - 1)
                break;
            image.Row(TruncateToInt(y))[TruncateToInt(x)] =
                colors[std::min(drawn, static_cast<int>(colors.size()) - 1)];
        }
    }
    return rays;
}

// Every line between the points that `perPoint` places, each drawn where and when it comes, however far out. False when
// the equation does not compile.
inline bool DrawScopeLines(IVisBuffer& target, int count, const wchar_t* perPoint, uint32_t color,
                           const LEGACY_VIS_DATA& audio) {
    CMathEvaluator equation;
    equation.Compile(perPoint);
    if (!equation.IsCompiled())
        return false;
    const NQSize size = target.GetSize();
    const auto toPixel = [](double coordinate, int center) {
        return TruncateToInt(static_cast<float>(coordinate) * static_cast<float>(center) + static_cast<float>(center));
    };
    NQPoint previous;
    for (int index = 0; index < count; ++index) {
        equation.Variable(L"i") = static_cast<float>(index) / static_cast<float>(count);
        equation.Variable(L"v") = audio.waveform[0][index * 1024 / count] / 128.0F;
        equation.Evaluate();
        const NQPoint point{toPixel(equation.Variable(L"x"), (size.cx + 1) / 2),
                            toPixel(equation.Variable(L"y"), (size.cy + 1) / 2)};
        if (index > 0)
            target.GetImage(kCurrentImage)->DrawLine(previous, point, NQSwapRedBlue(color));
        previous = point;
    }
    return true;
}

}  // namespace plain
