// The values that a careless or hostile script may give, each with what bounds the work that it causes. Every row
// plays a few loud, seeded frames on a full-HD surface and on one of a single pixel.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "support/application.h"
#include "support/fixed_seed.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/super_scope.h"
#include "vis2d/vis_test_support.h"

namespace {

constexpr NQSize kPictures[] = {{1920, 1080}, {1, 1}};
constexpr int kFrames = 3;
constexpr unsigned kSeed = 22;

struct ExtremeValue {
    const char* name;
    std::unique_ptr<CVisComponent> (*make)();
    PropertyValues values;
    // After the frames, on the component and the size of the picture that it drew.
    std::function<void(const CVisComponent&, NQSize)> check;
};

template <typename Component>
std::unique_ptr<CVisComponent> Make() {
    return std::make_unique<Component>();
}

int64_t RaysCast(const CVisComponent& component) {
    return dynamic_cast<const CBlobOscilloscopeVisComponent&>(component).RaysCast();
}

int64_t LinesDrawn(const CVisComponent& component) {
    return dynamic_cast<const CSuperScopeVisComponent&>(component).LinesDrawn();
}

// Four rays for each pixel of four times the longest distance within the picture, and a pixel to spare.
int64_t MostRays(NQSize picture) {
    return 4 * 4 * (static_cast<int64_t>(std::ceil(std::hypot(picture.cx, picture.cy))) + 2);
}

const ExtremeValue kExtremeValues[] = {
    {"Blob Oscilloscope, radii 1000",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}},
     [](const CVisComponent& blob, NQSize picture) { EXPECT_LE(RaysCast(blob), MostRays(picture)); }},
    {"Blob Oscilloscope, base 2, delta 0",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"2"}, {L"MaxDeltaRadius", L"0"}},
     [](const CVisComponent& blob, NQSize picture) { EXPECT_LE(RaysCast(blob), MostRays(picture)); }},
    {"Blob Oscilloscope, radii 1000 from far out",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=1e9;r=rand(1)"}},
     [](const CVisComponent& blob, NQSize) { EXPECT_EQ(RaysCast(blob), 0); }},
    {"Blob Oscilloscope, radii 1000 from nowhere",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=log(-1);r=pow(10,400)"}},
     [](const CVisComponent& blob, NQSize) { EXPECT_EQ(RaysCast(blob), 0); }},
    {"Super-Scope, 65536 points at corners 1e6 out",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),1e6,-1e6);y=if(above(rand(2),1),1e6,-1e6)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 4); }},  // The diagonals, both ways.
    {"Super-Scope, 65536 points within 1e6",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=(rand(2)-1)*1e6;y=(rand(2)-1)*1e6"}},
     [](const CVisComponent& scope, NQSize) {
         EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Lt(65535 / 2)));
     }},
    {"Super-Scope, 65536 points beyond one edge",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=rand(2)*1e6;y=2+rand(1)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 0); }},
    {"Super-Scope, points at infinity and NaN",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),pow(10,400),log(-1));y=if(above(rand(2),1),-x,x)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 0); }},
    {"Super-Scope, n=1e9, points on the picture",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=1000000000|x=rand(2)-1;y=rand(2)-1"}},
     [](const CVisComponent& scope, NQSize) {
         EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Le(65535)));
     }},
};

// A different loud waveform in every frame.
void MakeLoud(FakeLegacyData& data, std::mt19937& random) {
    for (auto& channel : data.audio.waveform) {
        for (int8_t& sample : channel)
            sample = static_cast<int8_t>(random());
    }
    data.level = 200;
    data.beat = 1;
}

TEST(ExtremeValues, CostNoMoreThanThePictureCanShow) {
    for (const NQSize picture : kPictures) {
        CDibBuffer surface;
        ASSERT_TRUE(surface.Create(picture));
        for (const ExtremeValue& row : kExtremeValues) {
            SCOPED_TRACE(testing::Message() << row.name << " on " << picture.cx << " x " << picture.cy);
            const std::unique_ptr<CVisComponent> component = row.make();
            Configure(*component, row.values);
            FixRandomSeed(kSeed);
            std::mt19937 random(kSeed);
            FakeLegacyData data;
            for (int frame = 0; frame < kFrames; ++frame) {
                MakeLoud(data, random);
                component->Render(surface, data);
                row.check(*component, picture);
            }
        }
    }
}

}  // namespace
