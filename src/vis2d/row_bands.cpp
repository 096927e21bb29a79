#include "vis2d/row_bands.h"

namespace {

constinit const CRowBands kOneBand;
// Read and written by the painting thread alone.
constinit const CRowBands* g_paintBands = &kOneBand;

}  // namespace

const CRowBands& PaintBands() {
    return *g_paintBands;
}

CPaintBandsScope::CPaintBandsScope(const CRowBands& bands) : m_previous(g_paintBands) {
    g_paintBands = &bands;
}

CPaintBandsScope::~CPaintBandsScope() {
    g_paintBands = m_previous;
}
