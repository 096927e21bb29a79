/*
 * Checks the scene camera through the pick ray at the centre of the picture, whose origin is the
 * eye and whose direction is the line of sight. The fixture advances the scene in time and reads
 * that ray again, which covers fixed places, ranges of movement and bursts of speed. Visibility
 * tests, the path's precision and the transform stacks are checked directly.
 */
#include "vis3d/engine/camera.h"

#include "support/fixed_seed.h"
#include "vis3d/scene_test_support.h"

namespace {

class Camera : public SceneTest {
protected:
    CDXCamera& Get() { return core.GetRoot().GetSceneCamera(); }
    Ray GetCentralRay() { return Get().GetPickRay(NQRect::OfSize(kScreen).Center()); }

    // How far the eye goes in that time.
    float MeasureWay(float durationMs) {
        float way = 0;
        for (int frame = 0; frame < CountFrames(durationMs); ++frame) {
            const NQVector3 before = GetCentralRay().origin;
            Run(kFrameMs);
            // Adds up the distance of each frame, so a curved or returning path counts in full.
            way += (GetCentralRay().origin - before).GetLength();
        }
        return way;
    }
};

TEST_F(Camera, StillModesLookAlongZFromTheirPlaces) {
    // Mode 77 is unknown and ends up at the same place as mode 5.
    for (const auto& [mode, z] : {std::pair{3, 0.0f}, {4, -12.0f}, {5, -100.0f}, {77, -100.0f}}) {
        core.SetCameraMode(CameraMode{mode});
        Run(100);
        EXPECT_THAT(GetCentralRay().origin, IsNearVector(NQVector3{0, 0, z})) << mode;
        EXPECT_THAT(GetCentralRay().direction, IsNearVector(NQVector3{0, 0, 1})) << mode;
    }
}

TEST_F(Camera, MovingModesStayInTheirRangeAndFaceTheOrigin) {
    const struct {
        CameraMode mode;
        NQVector3 lowest, highest;
    } cases[] = {
        {CameraMode::Flyby, {-8, 1.5f, -5}, {8, 13.5f, 15}},
        {CameraMode::SlowCircle, {-8, 1.5f, -5}, {8, 13.5f, 15}},
        {CameraMode::SlowLookingIn, {-5, 1, 15}, {5, 4, 15}},
    };
    for (const auto& [mode, lowest, highest] : cases) {
        core.SetCameraMode(mode);
        for (int look = 0; look < 100; ++look) {
            Run(5000, 500);
            const auto [eye, direction] = GetCentralRay();
            // Clamping returns the coordinate itself while it is in range, so the assertion
            // measures only how far it strays outside. For SlowLookingIn both z limits are 15,
            // which pins that axis.
            for (const auto axis : {&NQVector3::x, &NQVector3::y, &NQVector3::z})
                ASSERT_NEAR(eye.*axis, std::clamp(eye.*axis, lowest.*axis, highest.*axis), 0.01);
            ASSERT_THAT(direction, IsNearVector(Normalized(-eye)));
        }
    }
}

TEST_F(Camera, FlybyBurstsOnAnImpactAtMostEveryFourSeconds) {
    const auto fly = [&](std::initializer_list<float> impactsAfterMs) {
        // The same seed gives each call the same flight, so differences in distance come from the
        // impacts alone. An impact is set after each pause; the one after the last pause is
        // cleared before time moves on.
        FixRandomSeed(3);
        core.SetCameraMode(CameraMode::Flyby);
        Run(kFrameMs);
        float way = 0;
        for (const float pauseMs : impactsAfterMs) {
            way += MeasureWay(pauseMs);
            source.impact = 76;
        }
        source.impact = 0;
        return way;
    };
    const float calm = fly({3000});
    const float burst = fly({0, 3000});
    EXPECT_GT(burst, 2 * calm);
    // A second impact 1.5 s after the first adds nothing, whereas one after 9 s lengthens the way
    // again.
    EXPECT_FLOAT_EQ(fly({0, 1500, 1500}), fly({0, 1500 + 1500}));
    EXPECT_GT(fly({0, 9000, 3000}), fly({0, 12000}) + calm / 4);
}

TEST_F(Camera, SeesABallUntilAllOfItHasLeftThePicture) {
    Run(kFrameMs);
    for (const NQPoint& edge : {NQPoint{0, 135}, {480, 135}, {240, 0}, {240, 270}}) {
        const Ray ray = Get().GetPickRay(edge);
        // Takes a point 12 units out along the edge of the picture and pushes a ball of radius 1
        // outwards from there: at 1.05 part of it still shows, at 1.3 none does.
        const NQVector3 onEdge = ray.origin + ray.direction * 12;
        EXPECT_TRUE(Get().CanSee(onEdge + Normalized(onEdge) * 1.05f, 1));
        EXPECT_FALSE(Get().CanSee(onEdge + Normalized(onEdge) * 1.3f, 1));
    }
    EXPECT_FALSE(Get().CanSee({0, 0, -20}, 1));
}

TEST(CameraPath, StillMovesAfterAMonth) {
    CDXCameraPath path;
    path.Restart();
    // A month is 2,592,000,000 ms, where neighbouring floats lie 256 apart. A plain float sum of
    // milliseconds would swallow the 16 ms added next, and the eye would stand still.
    path.AdvanceSteadily(30 * 24 * 3600'000.0f, 0.002f);
    const NQVector3 before = path.GetCirclingEye();
    path.AdvanceSteadily(16, 0.002f);
    EXPECT_NE(path.GetCirclingEye(), before);
}

TEST_F(Camera, EarlierTransformsApplyFirstAndNoStackEmpties) {
    CPosition moved, turned;
    moved.position = {0, 0, 1};
    turned.secondVector = {0, kPi / 2, 0};
    Get().PushTransform(moved, D3DTS_WORLD);
    Get().PushTransform(turned, D3DTS_WORLD);
    // The origin first moves to (0, 0, 1) and then turns a quarter about y to (1, 0, 0); in the
    // opposite order it would stay at (0, 0, 1). The five pops below outnumber the two pushes, and
    // an identity matrix must remain.
    EXPECT_THAT(TransformPoint({}, Get().GetTop(D3DTS_WORLD)), IsNearVector(NQVector3{1, 0, 0}));

    for (int pop = 0; pop < 5; ++pop)
        Get().PopTransform(D3DTS_WORLD);
    EXPECT_EQ(Get().GetTop(D3DTS_WORLD), kIdentityMatrix);
    EXPECT_FALSE(Get().Push(MatrixScaling({2, 2, 2}), D3DTS_TEXTURE0));
}

}  // namespace
