#include "expr/fast_trig.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Up to here the count of quarter turns has at most 20 bits. Beyond, the library reduces the argument.
constexpr double kMaxRadians = 1e6;

// pi/2 in three parts. The first two are short enough for their products with that count to be exact.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiMiddle = 0x1.0b4611ap-34;
constexpr double kHalfPiLow = 0x1.898cc51701b84p-64;

// Adding this rounds to a whole number and leaves that number in the low bits of the sum.
constexpr double kRounder = 0x1.8p52;

using Series = std::array<double, 8>;

// The Taylor coefficients that follow the leading term x^power.
constexpr Series TaylorSeries(int power) {
    Series series{};
    double factorial = 1.0;
    for (double& coefficient : series) {
        power += 2;
        factorial *= -power * (power - 1);
        coefficient = 1.0 / factorial;
    }
    return series;
}

constexpr Series kSineAndCosine[] = {TaylorSeries(1), TaylorSeries(0)};

// sin(radians + quarterTurns * pi/2), without a branch: neighbouring pixels often lie in different quadrants.
inline double ShiftedSine(double radians, uint64_t quarterTurns) {
    const double rounded = radians * (2 * std::numbers::inv_pi) + kRounder;
    const double count = rounded - kRounder;
    const uint64_t quadrant = std::bit_cast<uint64_t>(rounded) + quarterTurns;
    const double x = radians - count * kHalfPiHigh - count * kHalfPiMiddle - count * kHalfPiLow;

    const Series& c = kSineAndCosine[quadrant & 1];
    const double x2 = x * x;
    const double x4 = x2 * x2;
    const double lowTerms = (c[0] + c[1] * x2) + (c[2] + c[3] * x2) * x4;
    const double highTerms = (c[4] + c[5] * x2) + (c[6] + c[7] * x2) * x4;
    const double leadingTerms[] = {x, 1.0, -x, -1.0};
    return leadingTerms[quadrant & 3] * (1.0 + x2 * (lowTerms + highTerms * (x4 * x4)));
}

}  // namespace

double FastSin(double radians) {
    return std::abs(radians) <= kMaxRadians ? ShiftedSine(radians, 0) : std::sin(radians);
}

double FastCos(double radians) {
    return std::abs(radians) <= kMaxRadians ? ShiftedSine(radians, 1) : std::cos(radians);
}
