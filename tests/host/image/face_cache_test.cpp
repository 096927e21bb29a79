// The typefaces that the image module keeps for its fonts.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "image/face.h"

namespace {

FaceKey KeyOfHeight(size_t height) {
    return {L"Liberation Sans", static_cast<int32_t>(height)};
}

TEST(FaceCache, WhenFullLetsGoOnlyTheFaceAskedForLongestAgoThatNoFontUses) {
    FaceCache cache;
    const std::shared_ptr<Face> used = cache.Get(KeyOfHeight(1));  // The oldest, but a font holds it.
    std::vector<std::weak_ptr<Face>> kept;
    for (size_t height = 2; height <= FaceCache::kCapacity; ++height)
        kept.push_back(cache.Get(KeyOfHeight(height)));
    std::ignore = cache.Get(KeyOfHeight(2));  // Asked for again, which leaves 3 the oldest that no font uses.

    std::ignore = cache.Get(KeyOfHeight(FaceCache::kCapacity + 1));
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].expired(), i == 1) << "height " << i + 2;
    EXPECT_EQ(cache.Get(KeyOfHeight(1)), used);
}

}  // namespace
