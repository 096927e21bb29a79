/*
 * Each transform runs a script equation once per map point when it is constructed, and stores
 * where pixels are to be fetched from in 32nds of a pixel. Its Pass then reads that map, fetches a
 * sample from the source, mixes in four neighbours, applies the fade and writes the destination.
 * Transform has its own Pass and Shade, while DynamicTransform and SuperTransform give RemapPass a
 * rule for finding the source point. Passes draw from std::rand, so two runs agree only if they
 * start from the same seed and draw in the same order.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/truncate.h"
#include "expr/math_evaluator.h"
#include "nq/geometry.h"

// The three transforms pixel by pixel and byte by byte. They share no code with the fast ones, which the tests hold
// against them bit for bit and the benchmark races against them.
namespace plain {

// This stays a float, as more digits would change the low bits of the angles.
constexpr float kTurn = 6.2831855F;
// Marks a map entry without a source, and counts only when both of its words hold it.
constexpr int kNoSource = 32767;

using Words = std::array<uint16_t, 4>;  // Blue, green, red, fourth.

// Coordinates count rows from the top, while the memory holds the bottom row first: with h = 3 and
// w = 4, row 0 starts at index 8. The two buffers must not overlap, because neighbours are still
// read from the source while the destination is being written.
struct Frame {
    const uint32_t* source;
    uint32_t* destination;
    int w;
    int h;

    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
    // Neither accessor checks its range; callers use Contains or keep to the inner pixels.
    [[nodiscard]] uint32_t In(int x, int y) const { return source[(h - 1 - y) * w + x]; }
    [[nodiscard]] uint32_t& Out(int x, int y) const { return destination[(h - 1 - y) * w + x]; }
};

inline int Byte(uint32_t pixel, int index) {
    return pixel >> 8 * index & 0xFF;
}

// Turns 32nds of a pixel into whole pixels, going up when the fraction exceeds the threshold. 79
// is 2 pixels and 15/32, so threshold 10 gives 3 and threshold 15 gives 2. The shift rounds down
// for negatives too: -5 is -1 and 27/32, which threshold 10 turns into 0.
inline int Round(int subpixels, int threshold) {
    return (subpixels >> 5) + ((subpixels & 31) > threshold ? 1 : 0);
}

// One evaluation serves all three channels. Values are truncated and then kept modulo 65536, so a
// negative one becomes a large word: -1 at scale 256 is 65280.
inline Words ColorWords(CMathEvaluator& equation, int scale, uint16_t fourth) {
    equation.Evaluate();
    const auto word = [&](const wchar_t* name) { return uint16_t(TruncateToInt(equation.Variable(name) * scale)); };
    return {word(L"b"), word(L"g"), word(L"r"), fourth};
}

struct Polar {
    float d;
    float r;
};

// Hands the equation the distance as a fraction of the radius and the angle as a fraction of a
// turn, and returns both as it leaves them. acos covers only half a turn, so positive dy is
// mirrored into the other half: dx = 0, dy = 1 gives r = 0.75. At distance 0 the angle is set to
// 0, which avoids a division by zero.
inline Polar RunEquation(CMathEvaluator& equation, float dx, float dy, float radius) {
    const float distance = std::sqrt(dx * dx + dy * dy);
    float angle = distance == 0 ? 0 : std::acos(dx / distance);
    if (dy > 0)
        angle = kTurn - angle;
    equation.Variable(L"d") = distance / radius;
    equation.Variable(L"r") = angle / kTurn;
    equation.Evaluate();
    return {float(equation.Variable(L"d")), float(equation.Variable(L"r"))};
}

struct Transform {
    // radiusMode indexes the five radii and must be 0 to 4. A centre of 0 is the middle, and -1
    // and 1 are the edges: w = 40 with centerX = 0.5 puts it at column 30.
    Transform(int w, int h, const wchar_t* text, int radiusMode, bool clip, float centerX, float centerY) {
        const int cx = w / 2;
        const int cy = h / 2;
        const float radii[] = {float(std::min(cx, cy)), float(std::max(cx, cy)),
                               std::sqrt(float(cx * cx + cy * cy)) + 1, float(cx), float(cy)};
        const float radius = radii[radiusMode];
        const int ccx = TruncateToInt(w * centerX * 0.5F + cx);
        const int ccy = TruncateToInt(h * centerY * 0.5F + cy);
        CMathEvaluator equation;
        equation.Compile(text);
        for (int i = 0; i < w * h; ++i) {
            const auto dx = float(i % w - ccx);
            const auto dy = float(ccy - i / w);
            equation.Variable(L"x") = dx / radius;
            equation.Variable(L"y") = dy / radius;
            const Polar moved = RunEquation(equation, dx, dy, radius);
            const float distance = moved.d * radius;
            // dy pointed up here, so RunEquation measured the angle the other way round;
            // subtracting from a full turn undoes that.
            const double angle = kTurn - moved.r * kTurn;
            const int u = TruncateToInt((float(std::cos(angle)) * distance + ccx) * 32);
            const int v = TruncateToInt((ccy - float(std::sin(angle)) * distance) * 32);
            const bool none = (clip && distance > radius) || u < 0 || v < 0;
            map.push_back({uint16_t(none ? kNoSource : u), uint16_t(none ? kNoSource : v)});
        }
    }

    void Pass(const Frame& frame, const NQRect& region, NQPoint scroll, NQPoint zoom, const Words& fade) const {
        // The random draws come in a fixed order: the threshold, the vertical phase, then one
        // horizontal phase per row.
        const int threshold = std::rand() % 32;
        // The offset starts at zoom and drops by one for each 1024 of phase. With zoom.x = 10 and
        // w = 40 the step is 512, so a full row takes about 20 drops, from +10 to -10.
        const NQPoint step{zoom.x * 2048 / frame.w, zoom.y * 2048 / frame.h};
        NQPoint phase{0, std::rand() % 1024};
        NQPoint offset = zoom;
        // The outermost rows and columns are left out because Shade reads all four direct
        // neighbours without a check.
        for (int y = std::max(1, region.top); y < std::min(region.bottom, frame.h - 1); ++y) {
            StepZoom(phase.y, offset.y, step.y);
            offset.x = zoom.x;
            phase.x = std::rand() % 1024;
            for (int x = std::max(1, region.left); x < std::min(region.right, frame.w - 1); ++x) {
                const auto [u, v] = map[y * frame.w + x];
                const int sx = Round(u, threshold) - scroll.x + offset.x;
                const int sy = Round(v, threshold) - scroll.y + offset.y;
                StepZoom(phase.x, offset.x, step.x);
                // The marker needs its own test, since 32767 rounds to 1023 or 1024, which can lie
                // inside a large or scrolled picture.
                const bool hasSource = frame.Contains(sx, sy) && !(u == kNoSource && v == kNoSource);
                frame.Out(x, y) = Shade(frame, x, y, hasSource ? frame.In(sx, sy) : 0, fade);
            }
        }
    }

    // Moves the offset by at most one pixel per call and carries the rest of the phase over.
    static void StepZoom(int& phase, int& offset, int step) {
        phase += step;
        if (phase > 1024) {
            phase -= 1024;
            --offset;
        }
    }

    // The weights add up to 20/16, so a flat area of 100 becomes 125, and a fade of 200 makes that
    // 125 * 200 / 256 = 97. The product wraps at 65536 and does not saturate: a flat 255 gives
    // 318, which a fade of 256 turns into 62.
    static uint32_t Shade(const Frame& frame, int x, int y, uint32_t sample, const Words& fade) {
        uint32_t pixel = 0;
        for (int i = 0; i < 4; ++i) {
            const int blurred = (16 * Byte(sample, i) + Byte(frame.In(x, y - 1), i) + Byte(frame.In(x, y + 1), i) +
                                 Byte(frame.In(x - 1, y), i) + Byte(frame.In(x + 1, y), i)) /
                                16;
            pixel |= uint32_t(blurred * fade[i] % 65536 / 256) << 8 * i;
        }
        return pixel;
    }

    std::vector<std::array<uint16_t, 2>> map;
};

struct RemapOptions {
    bool clip;
    Words fade;
    Words add;
};

inline uint32_t RemapPixel(const Frame& frame, const RemapOptions& options, int x, int y, NQPoint from) {
    uint32_t sample = 0;
    // Without clipping, the byte offset wraps as an unsigned 32-bit number. One pixel past the
    // right edge is the first pixel of the row above. One pixel before the buffer of a 40 by 30
    // picture is 2^32 - 4, which modulo 4800 is 4092, so pixel 1023 and not the last one.
    if (!options.clip)
        sample = frame.source[uint32_t(((frame.h - 1 - from.y) * frame.w + from.x) * 4) % (frame.w * frame.h * 4) / 4];
    else if (frame.Contains(from.x, from.y))
        sample = frame.In(from.x, from.y);

    uint32_t pixel = 0;
    for (int i = 0; i < 4; ++i) {
        // The neighbours here are the diagonal ones, unlike in Shade.
        const int blurred = (16 * Byte(sample, i) + Byte(frame.In(x - 1, y - 1), i) + Byte(frame.In(x + 1, y - 1), i) +
                             Byte(frame.In(x - 1, y + 1), i) + Byte(frame.In(x + 1, y + 1), i)) >>
                            4;
        // Reading the sum as a signed 16-bit number lets an added word act as a negative: 5 +
        // 65526 is -5, which is clamped to 0.
        const auto shifted = int16_t((blurred * options.fade[i] % 65536 >> 8) + options.add[i]);
        pixel |= uint32_t(std::clamp<int>(shifted, 0, 255)) << 8 * i;
    }
    return pixel;
}

// sourceOf maps a destination pixel and the pass's single threshold to a whole source pixel. Only
// inner pixels are computed, as the blur needs a neighbour on each side.
template <class Rule>
void RemapPass(const Frame& frame, const RemapOptions& options, Rule sourceOf) {
    const int threshold = std::rand() % 32;
    for (int y = 1; y <= frame.h - 2; ++y) {
        for (int x = 1; x <= frame.w - 2; ++x)
            frame.Out(x, y) = RemapPixel(frame, options, x, y, sourceOf(x, y, threshold));
    }
    if (frame.w < 4 || frame.h < 4)
        return;
    for (int x = 0; x < frame.w; ++x) {
        frame.Out(x, frame.h - 1) = frame.Out(x, frame.h - 2);
        frame.Out(x, 0) = frame.Out(x, 1);
    }
    // Running over the full height after the rows are copied gives each corner the value of the
    // inner pixel diagonal to it.
    for (int y = 0; y < frame.h; ++y) {
        frame.Out(0, y) = frame.Out(1, y);
        frame.Out(frame.w - 1, y) = frame.Out(frame.w - 2, y);
    }
}

// Where the equation sends the point (x, y), as the way right and up from the centre.
inline std::array<float, 2> MoveAround(CMathEvaluator& equation, NQPoint center, int x, int y) {
    // The centre's distance from the corner at the origin, so half the diagonal counts as 1.
    const float radius = std::sqrt(float(center.x * center.x + center.y * center.y));
    const Polar moved = RunEquation(equation, float(x - center.x), float(y - center.y), radius);
    // The angle snaps to 8192 steps per turn, and the mask folds whole turns and negatives: r =
    // 1.25 gives 2048, a quarter turn, and r = -0.25 gives 6144.
    const double angle = (TruncateToInt(moved.r * 8192) & 8191) * kTurn * 0.0001220703125F;
    return {moved.d * float(std::cos(angle) * radius), moved.d * float(std::sin(angle) * radius)};
}

struct DynamicTransform {
    DynamicTransform(int w, int h, CMathEvaluator& equation) : columns(w / 8 + 1), rows(h / 8 + 1) {
        // This is the middle of the grid and not of the picture: w = 40 has 6 columns and its
        // centre at 24.
        const NQPoint center{(columns * 8 + 1) / 2, (rows * 8 + 1) / 2};
        for (int i = 0; i < columns * rows; ++i) {
            const NQPoint at{i % columns * 8, i / columns * 8};
            const auto [right, up] = MoveAround(equation, center, at.x, at.y);
            // The grid holds displacements from each point, so a point that the equation leaves in
            // place stores about zero.
            grid.push_back({TruncateToInt((right + center.x - at.x) * 32), TruncateToInt((center.y - up - at.y) * 32)});
        }
    }

    void Pass(const Frame& frame, const RemapOptions& options) const {
        RemapPass(frame, options, [this](int x, int y, int threshold) {
            // x runs from 1 to 8 within a column, so its weight ends at 1024, which yields the
            // right-hand point exactly. Rows use weights 0 to 896.
            const int column = (x - 1) / 8;
            const int row = y / 8;
            const NQPoint left = Mix(At(row, column), At(row + 1, column), y % 8 * 128);
            const NQPoint right = Mix(At(row, column + 1), At(row + 1, column + 1), y % 8 * 128);
            const NQPoint moved = Mix(left, right, (x - 8 * column) * 128);
            return NQPoint{x + Round(moved.x, threshold), y + Round(moved.y, threshold)};
        });
    }

    [[nodiscard]] NQPoint At(int row, int column) const {
        // The cell below the last row reuses that row: h = 30 has 4 rows, and y = 28 asks for row
        // 4.
        return grid[std::min(row, rows - 1) * columns + std::min(column, columns - 1)];
    }

    // The weight runs from 0 to 1024. The shift rounds down, so halfway from 0 to -3 is -2, and
    // mixing in another order could change the last bit.
    static NQPoint Mix(NQPoint a, NQPoint b, int weight) {
        return {a.x + ((b.x - a.x) * weight >> 10), a.y + ((b.y - a.y) * weight >> 10)};
    }

    int columns;
    int rows;
    std::vector<NQPoint> grid;
};

struct SuperTransform {
    struct Motion {
        double scrollX;
        double scrollY;
        float zoomX;
        float zoomY;
        float radians;
    };

    SuperTransform(int w, int h, CMathEvaluator& equation) : center((w + 1) / 2, (h + 1) / 2) {
        for (int i = 0; i < w * h; ++i) {
            const auto [right, up] = MoveAround(equation, center, i % w, i / w);
            // The entry is a vector from the centre with y pointing down, so that Pass can turn
            // and scale it before the centre is added.
            map.push_back({int16_t(TruncateToInt(right * 32)), int16_t(TruncateToInt(-up * 32))});
        }
    }

    void Pass(const Frame& frame, const RemapOptions& options, const Motion& motion) const {
        const NQPoint scroll{TruncateToInt(frame.w * motion.scrollX) * 32,
                             TruncateToInt(frame.h * motion.scrollY) * 32};
        // 1024 stands for unchanged size; zoomX = 0.25 gives 768, which samples nearer the centre
        // and enlarges the picture.
        const NQPoint zoom{TruncateToInt(1024 - motion.zoomX * 1024), TruncateToInt(1024 - motion.zoomY * 1024)};
        const int sine = TruncateToInt(std::sin(double{motion.radians}) * 1024);
        const int cosine = TruncateToInt(std::cos(double{motion.radians}) * 1024);
        RemapPass(frame, options, [&](int x, int y, int threshold) {
            const auto [mx, my] = map[y * frame.w + x];
            // The vector is turned, then scaled, then scrolled, and rounded last. With no turn or
            // scroll, mx = 320 at zoom 768 becomes 240, or 7.5 pixels, and the threshold decides
            // between 7 and 8.
            const NQPoint turned{(mx * cosine - my * sine) >> 10, (my * cosine + mx * sine) >> 10};
            return center + NQPoint{Round((turned.x * zoom.x >> 10) - scroll.x, threshold),
                                    Round((turned.y * zoom.y >> 10) + scroll.y, threshold)};
        });
    }

    NQPoint center;
    std::vector<std::array<int16_t, 2>> map;
};

}  // namespace plain
