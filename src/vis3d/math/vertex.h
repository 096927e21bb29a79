#pragma once

#include <cstdint>

#include "core/motion/vector3.h"

struct TexCoord {
    float u = 0;
    float v = 0;
};

// The vertex of everything that the engine builds itself.
struct Vertex {
    NQVector3 position;
    NQVector3 normal;
    TexCoord texture;
};
static_assert(sizeof(Vertex) == 32);

// The flexible vertex format of Vertex.
extern const uint32_t kVertexFormat;

// In bytes, for any flexible vertex format.
[[nodiscard]] uint32_t GetFVFVertexSize(uint32_t format);
