#include "vis3d/math/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vis3d/math/geometry.h"

namespace {

// The corners of a face of the unit cube as seen from outside: top left, top right, bottom left, bottom right.
struct FaceLayout {
    NQVector3 normal;
    NQVector3 corners[4];
};

constexpr FaceLayout kFaceLayouts[kBoxFaceCount] = {
    {{0, 0, -1}, {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}}},
    {{0, 0, 1}, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
    {{0, 1, 0}, {{0, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 0}}},
    {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}},
    {{-1, 0, 0}, {{0, 1, 1}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
    {{1, 0, 0}, {{1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 0, 1}}},
};
constexpr TexCoord kCornerTexCoords[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
constexpr int kFaceCornerOrder[6] = {0, 1, 2, 2, 1, 3};

float Fraction(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

// A ring about the origin with u = 0.
using UnitRing = std::array<Vertex, TubeShape::kRingVertexCount>;

UnitRing MakeUnitRing() {
    UnitRing ring;
    for (int i = 0; i < TubeShape::kRingVertexCount; ++i) {
        const float turn = Fraction(i, TubeShape::kSides);
        ring[i] = {{std::cos(turn * 2 * kPi), std::sin(turn * 2 * kPi), 0}, {}, {0, turn}};
    }
    return ring;
}

// Made as the module loads. A static in the function would take the C++ runtime's guard, and its first use in a load
// has the threading library keep two handles of the calling thread, the player's, after the module is unloaded.
const UnitRing kUnitRing = MakeUnitRing();

// Two triangles for each cell of a lattice whose vertices are stored row by row.
void WriteLatticeIndices(std::span<uint16_t> indices, int firstVertex, int columns, int rows) {
    auto next = indices.begin();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int here = firstVertex + row * (columns + 1) + column;
            const int beyond = here + columns + 1;
            for (const int index : {here + 1, here, beyond, here + 1, beyond, beyond + 1})
                *next++ = static_cast<uint16_t>(index);
        }
    }
}

}  // namespace

void BoxShape::WriteVertices(std::span<Vertex> vertices) const {
    auto next = vertices.begin();
    for (const FaceLayout& face : kFaceLayouts) {
        for (const int index : kFaceCornerOrder) {
            const NQVector3& unit = face.corners[index];
            const auto [u, v] = kCornerTexCoords[index];
            const NQVector3 offset{unit.x * size.x, unit.y * size.y, unit.z * size.z};
            *next++ = {corner + offset, face.normal, {mirrored ? 1 - u : u, v}};
        }
    }
}

void TubeShape::WriteVertices(std::span<Vertex> vertices) const {
    auto next = vertices.begin();
    for (const Ring& ring : {start, end})
        for (const Vertex& unit : kUnitRing)
            *next++ = {unit.position + ring.center, {}, {ring.u, unit.texture.v}};
}

void TubeShape::WriteIndices(std::span<uint16_t> indices, int firstVertex) {
    WriteLatticeIndices(indices, firstVertex, kSides, 1);
}

void GridShape::WriteVertices(std::span<Vertex> vertices) const {
    size_t index = 0;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column, ++index) {
            const float height = heights.empty() ? 0 : heights[index];
            const NQVector3 offset{Fraction(column, columns) * width, height, Fraction(row, rows) * depth};
            vertices[index] = {corner + offset, {}, {Fraction(columns - column, columns), Fraction(row, rows)}};
        }
    }
}

void GridShape::WriteIndices(std::span<uint16_t> indices) const {
    WriteLatticeIndices(indices, 0, columns, rows);
}

TexCoord GetSphericalTexCoord(const NQVector3& offset, bool mirrored) {
    // Rounding can take a component of a unit vector just past 1.
    const auto unroll = [](float sine) { return std::asin(std::clamp(sine, -1.0f, 1.0f)) / kPi + 0.5f; };
    const NQVector3 direction = Normalized(offset);
    const float u = unroll(direction.x);
    return {mirrored ? 1 - u : u, 1 - unroll(direction.y)};
}
