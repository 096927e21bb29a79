// What every part of the skin looks like.
#pragma once

#include <span>

#include "nq/skin.h"

class Sketch;

// The directions in which a part's middle is uniform, so that it can be drawn small and then pulled out.
enum class Uniform { Nowhere, Across, Down, Both };

struct PartDesign {
    // Outside the uniform middle, nothing reaches further than this from an edge. At the base scale.
    static constexpr int32_t kEdgeReach = 10;

    NQSkinName name;
    int32_t frameCount;
    NQSize size;  // At the base scale.
    Uniform uniform;
    void (*paint)(Sketch& sketch, int32_t frame);
};

[[nodiscard]] std::span<const PartDesign> PartDesigns();

// The frames are unchecked, checked and grayed.
[[nodiscard]] const PartDesign& ListIconsDesign();
