#pragma once

#include <cmath>

struct NQVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    [[nodiscard]] float GetLength() const { return std::sqrt(x * x + y * y + z * z); }

    constexpr NQVector3 operator-() const { return {-x, -y, -z}; }
    constexpr NQVector3 operator+(const NQVector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr NQVector3 operator-(const NQVector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr NQVector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr NQVector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr NQVector3& operator+=(const NQVector3& other) { return *this = *this + other; }
    constexpr NQVector3& operator-=(const NQVector3& other) { return *this = *this - other; }
    constexpr NQVector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const NQVector3&) const = default;
};
