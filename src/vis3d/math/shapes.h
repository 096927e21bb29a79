#pragma once

#include <cstdint>
#include <span>

#include "vis3d/math/vertex.h"

// The vertices and indexes of the engine's own shapes, as clockwise triangle lists. No scene has a light, so only
// the box bothers with normals.

// In the order of a box's vertices. Front faces -z.
enum class BoxFace { Front, Back, Top, Bottom, Left, Right };
constexpr int kBoxFaceCount = 6;

struct BoxShape {
    static constexpr int kVertexCount = 36;

    NQVector3 size;
    NQVector3 corner;       // The one with the smallest coordinates.
    bool mirrored = false;  // Swaps left and right in the textures, for a box that is seen from inside.

    [[nodiscard]] static constexpr BoxShape Centered(const NQVector3& size) { return {size, size * -0.5f}; }

    void WriteVertices(std::span<Vertex> vertices) const;
};

// Joins two rings of radius 1 that lie across the z axis, and faces inwards. The texture's v runs once around.
struct TubeShape {
    static constexpr int kSides = 24;
    static constexpr int kRingVertexCount = kSides + 1;  // The last repeats the first, for the texture's seam.
    static constexpr int kVertexCount = 2 * kRingVertexCount;
    static constexpr int kIndexCount = 6 * kSides;

    struct Ring {
        NQVector3 center;
        float u = 0;
    };
    Ring start;
    Ring end;

    void WriteVertices(std::span<Vertex> vertices) const;
    static void WriteIndices(std::span<uint16_t> indices, int firstVertex);
};

// Columns run along x and rows along z. It faces up, and its texture reads upright from the +z side.
struct GridShape {
    float width = 0;
    float depth = 0;
    int columns = 0;
    int rows = 0;
    NQVector3 corner;
    std::span<const float> heights = {};  // One for each vertex, row by row; empty for a flat grid.

    [[nodiscard]] constexpr int GetVertexCount() const { return (columns + 1) * (rows + 1); }
    [[nodiscard]] constexpr int GetIndexCount() const { return 6 * columns * rows; }

    void WriteVertices(std::span<Vertex> vertices) const;
    void WriteIndices(std::span<uint16_t> indices) const;
};

// Projects a picture along z onto both halves of a ball; the offset is the point's from the ball's centre.
[[nodiscard]] TexCoord GetSphericalTexCoord(const NQVector3& offset, bool mirrored);
