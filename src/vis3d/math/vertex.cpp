/*
 * Defines the engine's own vertex format and computes the byte size of a vertex from its Direct3D
 * format flags, by counting 32-bit words for the position, the texture coordinates and the
 * optional fields.
 */
#include "vis3d/math/vertex.h"

#include "vis3d/core/direct3d.h"

// Must match the members of Vertex: 3 + 3 + 2 words make its 32 bytes.
const uint32_t kVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

namespace {

uint32_t CountPositionWords(uint32_t format) {
    switch (format & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
        return 3;
    case D3DFVF_XYZRHW:
    case D3DFVF_XYZW:
    case D3DFVF_XYZB1:
        return 4;
    case D3DFVF_XYZB2:
        return 5;
    case D3DFVF_XYZB3:
        return 6;
    case D3DFVF_XYZB4:
        return 7;
    case D3DFVF_XYZB5:
        return 8;
    default:
        return 0;
    }
}

uint32_t CountTextureWords(uint32_t format) {
    // Indexed by Direct3D's two-bit size code, where 0 means two floats and 3 means one. A format
    // that sets no codes thus gets two for each set.
    constexpr uint32_t kWordsBySizeCode[] = {2, 3, 4, 1};
    const uint32_t sets = (format & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    uint32_t sizeCodes = format >> 16;  // Two bits for each set.
    uint32_t words = 0;
    for (uint32_t set = 0; set < sets; ++set, sizeCodes >>= 2)
        words += kWordsBySizeCode[sizeCodes & 3];
    return words;
}

}  // namespace

uint32_t GetFVFVertexSize(uint32_t format) {
    uint32_t words = CountPositionWords(format) + CountTextureWords(format);
    if (format & D3DFVF_NORMAL)
        words += 3;
    // A point size is one float and each colour is one packed 32-bit value.
    for (const uint32_t oneWord : {D3DFVF_PSIZE, D3DFVF_DIFFUSE, D3DFVF_SPECULAR})
        if (format & oneWord)
            ++words;
    return words * sizeof(uint32_t);
}
