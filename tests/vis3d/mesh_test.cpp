/*
 * Builds meshes in a test scene and checks them by the pixels they produce and by their answers
 * about bounds, rays and collisions. The fixture adds one mesh, which a test fills with a shape
 * and then gives solid or pictured textures. Expected pixels are placed relative to the centre of
 * the picture, (240, 135), and depend on the camera, lights, fog and clip plane of the scene.
 */
#include "vis3d/engine/mesh.h"

#include "vis3d/engine/buffer.h"
#include "vis3d/engine/fog.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/lights.h"
#include "vis3d/scene_test_support.h"

namespace {

class Mesh : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        mesh = &Add<CDXMesh>();
    }

    CDXBuffer* MakeSolid(uint32_t color) {
        auto* buffer = new CDXBuffer(core);
        buffer->CreateSolid(0xFF000000 | color, {4, 4});
        return buffer;
    }
    uint32_t RenderCenter() { return NextFrame().At(kScreen.cx / 2, kScreen.cy / 2); }

    CDXMesh* mesh = nullptr;
};

TEST_F(Mesh, EachFaceOfABoxShowsItsOwnTexture) {
    // The order counts twice: the textures are added in it, so it must be the order of the box's
    // faces, and each eye looks at the face of its colour. The -1 in the views from above and
    // below keeps the line of sight off the vertical axis, where a look-at matrix is undefined.
    const std::pair<NQVector3, uint32_t> views[] = {{{0, 0, -9}, kRed},     {{0, 0, 9}, kGreen},    {{0, 9, -1}, kBlue},
                                                    {{0, -9, -1}, kYellow}, {{-9, 0, 0}, kMagenta}, {{9, 0, 0}, kCyan}};
    mesh->BuildBox(BoxShape::Centered({2, 2, 2}));
    mesh->AssignFaceTextures();
    mesh->ClearTextures();
    for (const auto& [eye, color] : views)
        mesh->AddTexture(MakeSolid(color), NQOwnership::Owned);

    for (const auto& [eye, color] : views) {
        LookFrom(eye);
        EXPECT_THAT(RenderCenter(), IsColor(color));
    }
}

TEST_F(Mesh, ASphereShowsThePictureUprightOrMirrored) {
    const DXRef<CDXBuffer> cover = new CDXBuffer(core);
    cover->PickPicture(1);
    for (const bool mirrored : {false, true}) {
        ASSERT_TRUE(mesh->CreateSphere(3, 16, 16, mirrored));
        mesh->BorrowTexture(cover.Get());
        const Capture frame = NextFrame();
        // The two pixels lie 30 up and left, and 30 down and right, of the centre, so they fall
        // into opposite quarters of the cover; mirroring swaps left and right only.
        EXPECT_THAT(frame.At(210, 105), IsColor(mirrored ? kGreen : kRed));
        EXPECT_THAT(frame.At(270, 165), IsColor(mirrored ? kBlue : kYellow));
    }
    EXPECT_NEAR(mesh->GetBoundingSphere()->radius, 3, 0.01);
}

TEST_F(Mesh, CentringMovesTheVerticesAndNeedsTheEnginesFormat) {
    mesh->BuildBox({{2, 4, 6}, {0, 0, 0}});
    ASSERT_TRUE(mesh->CentreAt({10, 0, 0}));
    // The box of 2 x 4 x 6 extends by half its size on each side of the new centre, x from 9 to
    // 11. Its position stays zero because the vertices themselves have moved.
    EXPECT_THAT(mesh->GetBounds()->minimum, IsNearVector(NQVector3{9, -2, -3}));
    EXPECT_THAT(mesh->GetBounds()->maximum, IsNearVector(NQVector3{11, 2, 3}));
    EXPECT_EQ(mesh->GetPosition().position, NQVector3{});

    ASSERT_TRUE(mesh->CreateCylinder(1, 1, 4, 8, 2));
    EXPECT_FALSE(mesh->CentreAt({}));
    ASSERT_TRUE(mesh->TransformVertices(MatrixTranslation({0, 0, 100})));
    const CDXVertexLock vertices(*mesh);
    // The cylinder is 4 long along z, so its vertices lie within 2 of the new centre.
    for (int i = 0; i < vertices.GetCount(); ++i)
        ASSERT_NEAR(vertices.GetPosition(i).z, 100, 2.01) << i;
}

TEST_F(Mesh, ARayFindsTheNearestFaceWhereTheMeshStands) {
    mesh->BuildBox(BoxShape::Centered({2, 2, 2}));
    mesh->GetPosition().position = {0, 0, 10};
    mesh->GetPosition().scale = 2;

    const auto hit = mesh->IntersectRay({{-1, 1.5f, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->triangle, 0);
    // Scaled by 2, the front face stands at z = 8 and spans -2 to 2. The ray meets it at u = (-1 +
    // 2) / 4 = 0.25 and v = (2 - 1.5) / 4 = 0.125; the back face at 12 is farther away.
    EXPECT_THAT((NQVector3{hit->texture.u, hit->texture.v, hit->distance}), IsNearVector(NQVector3{0.25f, 0.125f, 8}));
    EXPECT_FALSE(mesh->IntersectRay({{-2.5f, 0, 0}, {0, 0, 1}}));
}

TEST_F(Mesh, AMoverCollidesOnlyWhenItGetsThereInTime) {
    ASSERT_TRUE(mesh->BuildHeightGrid({.width = 4, .depth = 4, .columns = 2, .rows = 2, .corner = {-2, 0, -2}}));
    CPosition mover;
    mover.position = {0.3f, 1, 0.4f};
    EXPECT_FALSE(mesh->WillCollide(mover, 1000));

    mover.GetVelocityAction()->velocity = {0, -10, 0};
    // From a height of 1 at 10 units per second the mover needs 100 ms to reach the flat grid, so
    // 95 is too short and 105 is enough.
    EXPECT_FALSE(mesh->WillCollide(mover, 95));
    EXPECT_TRUE(mesh->WillCollide(mover, 105));
    mover.GetVelocityAction()->velocity = {0, 10, 0};
    EXPECT_FALSE(mesh->WillCollide(mover, 1000));
}

TEST_F(Mesh, AFailedBuildLeavesAHarmlessEmptyMesh) {
    mesh->BuildBox(BoxShape::Centered({2, 2, 2}));
    // The valid box built first makes sure that a failure empties the mesh instead of leaving the
    // old shape.
    EXPECT_FALSE(mesh->CreateSphere(1, 0, 0));
    EXPECT_FALSE(mesh->BuildHeightGrid({.width = 1, .depth = 1, .columns = 300, .rows = 300, .corner = {}}));
    EXPECT_TRUE(mesh->IsEmpty());
    EXPECT_FALSE(mesh->GetBounds() || mesh->HitTest({{0, 0, -5}, {0, 0, 1}}));
    EXPECT_EQ(Share(NextFrame(), kBlack), 1);
}

TEST_F(Mesh, TheMirrorShowsAFaintImageOfWhatIsAboveItWithoutFog) {
    mesh->BuildBoxes(std::array{BoxShape{{2, 2, 0.1f}, {-3, 1, 0}}, BoxShape{{2, 2, 0.1f}, {1, -3, 0}}});
    mesh->BorrowTexture(MakeSolid(kGreen));
    mesh->SetFlags(kObjectMirrored);
    // The mirror is the plane y = 0, given with a normal of length 2, so the result must not
    // depend on that length.
    core.GetRoot().GetLayer().SetClipPlane({0, 2, 0, 0});
    core.GetFog().Set(true, 24);
    const Capture frame = NextFrame();

    EXPECT_THAT(frame.At(186, 81), IsColor(0x80FF80)) << "half way into the fog";
    // The image of the upper box lies as far below the centre as the box lies above it. Its green
    // is 0x26, about 15 percent, with no fog mixed in.
    EXPECT_THAT(frame.At(186, 189), IsColor(0x002600));
    EXPECT_THAT(frame.At(294, 189), IsColor(0x80FF80));
    EXPECT_THAT(frame.At(294, 81), IsColor(kBlack)) << "what is below the mirror has no image";
}

TEST_F(Mesh, LightsAndMaterialsTintIt) {
    mesh->BuildBox(BoxShape::Centered({2, 2, 2}));
    mesh->BorrowTexture(MakeSolid(kWhite));
    CDXLights& lights = mesh->GetSceneLights();
    // The first component of the ambient colour is blue, whereas a light's Diffuse starts with
    // red; together they give magenta.
    lights.SetAmbient({255, 0, 0});
    EXPECT_THAT(RenderCenter(), IsColor(kBlue));

    CDXLight light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 0, 0, 1};
    light.Direction = {0, 0, 1};
    // An empty light comes first and must not keep the next one from shining.
    lights.AddLight({});
    lights.AddLight(light);
    EXPECT_THAT(RenderCenter(), IsColor(kMagenta));

    D3DMATERIAL9 noAmbient{};
    noAmbient.Diffuse = {1, 1, 1, 1};
    // The material belongs to the texture. Without an ambient part it ignores the blue, and only
    // the red light remains.
    mesh->GetTexture(0)->SetMaterial(noAmbient);
    EXPECT_THAT(RenderCenter(), IsColor(kRed));
}

}  // namespace
