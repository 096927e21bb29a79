/*
 * Draws a CDXBuffer in a test scene and checks it in two ways: by capturing the frame, for
 * placement, scaling, tilt and masking, and by reading texels directly, for colours, cropping, mip
 * levels and the choice of picture. The fixture adds one buffer to the scene before each test.
 * Screen coordinates are pixels with the origin at the top left.
 */
#include "vis3d/engine/buffer.h"

#include "vis3d/engine/layer.h"
#include "vis3d/scene_test_support.h"

namespace {

class Buffer : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        buffer = &Add<CDXBuffer>();
    }

    uint32_t GetTexel(int x, int y, int level = 0) const {
        D3DLOCKED_RECT rows{};
        buffer->GetTexture()->LockRect(level, &rows, nullptr, D3DLOCK_READONLY);
        // Pitch is the length of a row in bytes and may exceed width * 4, so it is divided by 4 to
        // step through 32-bit texels. The caller must keep x and y inside the chosen level, since
        // nothing checks them.
        const uint32_t texel = static_cast<const uint32_t*>(rows.pBits)[y * rows.Pitch / 4 + x];
        buffer->GetTexture()->UnlockRect(level);
        return texel;
    }

    CDXBuffer* buffer = nullptr;
};

TEST_F(Buffer, IsDrawnUprightOnExactlyItsPixels) {
    ASSERT_TRUE(buffer->SetImage(MakeCover({200, 100}).get()));
    buffer->GetPosition().position = {100, 50, 0};
    const Capture frame = NextFrame();

    EXPECT_EQ(FindContent(frame), NQRect(100, 50, 300, 150));
    EXPECT_EQ(Share(frame, kRed, {101, 51, 199, 99}), 1);
    EXPECT_EQ(Share(frame, kYellow, {201, 101, 299, 149}), 1);
    // Flat drawing must leave lighting and the depth test switched on for the objects drawn after
    // it.
    EXPECT_TRUE(GetRenderState(D3DRS_LIGHTING) && GetRenderState(D3DRS_ZENABLE));
}

TEST_F(Buffer, FollowsItsCornerAspectScaleAndTextureRect) {
    ASSERT_TRUE(buffer->SetImage(MakeCover({80, 40}).get()));
    buffer->GetCornerPosition().position = {200, 200, 0};
    EXPECT_EQ(FindContent(NextFrame()), NQRect(0, 0, 200, 200));
    buffer->SetKeepAspect(true);
    // The corners span 200 x 200; a 2:1 picture keeps the full width, takes 100 rows and is
    // centred, giving rows 50 to 150. A scale of 0.4 then shrinks it to 80 x 40 about the same
    // centre, (100, 100).
    EXPECT_EQ(FindContent(NextFrame()), NQRect(0, 50, 200, 150));
    buffer->GetPosition().scale = 0.4f;
    EXPECT_EQ(FindContent(NextFrame()), NQRect(60, 80, 140, 120));

    buffer->SetTextureRect({0.6f, 0, 1, 0.4f});
    buffer->GetPosition().secondScale = 0.5f;
    // The texture rectangle lies wholly in the green top right quarter, and the second scale
    // halves the brightness, 255 to 0x80.
    EXPECT_EQ(Share(NextFrame(), 0x008000, {61, 81, 139, 119}), 1);
}

TEST_F(Buffer, ATiltedQuadRecedesFromItsNearEdge) {
    ASSERT_TRUE(buffer->CreateSolid(0xFFFFFFFF, {200, 100}));
    buffer->GetPosition().position = {140, 85, 0};
    buffer->GetPosition().secondVector = {1, 0, 0};
    const Capture frame = NextFrame();

    const NQRect content = FindContent(frame);
    EXPECT_NEAR(content.Width(), 200, 2);
    // A turn of 1 radian about the x axis shortens 100 rows to about 100 * cos(1) = 54. The wider
    // upper row, compared below, shows that the top edge is the near one.
    EXPECT_LT(content.Height(), 60);
    const auto rowWidth = [&](int y) { return Share(frame, kWhite, {0, y, kScreen.cx, y + 1}) * kScreen.cx; };
    EXPECT_GT(rowWidth(content.top + 2), rowWidth(content.bottom - 3) + 30);
}

TEST_F(Buffer, ALayersMaskFeathersWhatIsDrawnUnderIt) {
    CDXObject& holder = Add<CDXObject>();
    holder.SetFlags(kObjectDrawsChildren);
    ASSERT_TRUE(holder.GetLayer().SetMask({0.25f, 0.25f, 0.75f, 0.75f}, 0.25f));
    CDXBuffer& sheet = *holder.AddNewChild<CDXBuffer>();
    sheet.CreateSolid(0xFFFFFFFF, {440, 260});
    // The sheet reaches beyond the feather on all four sides, so the edges measured below belong
    // to the mask. The full part runs from x = 120 to 360; the feather adds 60 pixels at each side
    // and about 34 above and below, so 30 and 17 pixels out are half bright.
    sheet.GetPosition().position = {40, 10, 0};
    const Capture frame = NextFrame();

    EXPECT_EQ(Share(frame, kWhite, {121, 69, 359, 201}), 1);
    for (const NQPoint& halfway : {NQPoint{90, 135}, {390, 135}, {240, 50}, {240, 219}})
        EXPECT_THAT(frame.At(halfway.x, halfway.y), IsColor(0x808080));
    EXPECT_TRUE(NQRect(59, 32, 421, 238).Contains(FindContent(frame)));
}

TEST_F(Buffer, SolidColoursKeepTheirChannelsAndAlpha) {
    ASSERT_TRUE(buffer->CreateSolid(0x80102030, {3, 2}));
    EXPECT_EQ(GetTexel(2, 1), 0x80102030);
}

TEST_F(Buffer, AnAspectRatioTakesTheMiddleOfThePicture) {
    const NQOwned<INQImage> picture = MakePlainPicture(kRed, {100, 100});
    // An aspect of 0.5 keeps columns 25 to 75, all inside the cyan band from 20 to 80. Squeezing
    // the whole picture instead would leave red at texel (0, 0). The smoothing mode is checked
    // last because the picture belongs to the caller.
    picture->FillRect({20, 0, 80, 100}, NQSwapRedBlue(kCyan));
    ASSERT_TRUE(buffer->SetImage(picture.get(), {}, 0.5f));
    EXPECT_EQ(buffer->GetSize(), (NQSize{50, 100}));
    EXPECT_EQ(GetTexel(0, 0), 0xFF000000 | kCyan);
    EXPECT_EQ(picture->GetSmoothingMode(), NQSmoothing::Default);
}

TEST_F(Buffer, LowerLevelsAreDrawnFromTheOnesAbove) {
    ComPtr<IDirect3DTexture9> texture;
    core.GetDevice()->CreateTexture(16, 16, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put(), nullptr);
    buffer->AttachTexture(texture.Get());
    ASSERT_TRUE(buffer->SetImage(MakeCover({16, 16}).get()));
    // Level 3 of a 16 x 16 texture is 2 x 2, one texel for each quarter of the cover.
    EXPECT_THAT(GetTexel(0, 0, 3), IsColor(kRed));
    EXPECT_THAT(GetTexel(1, 1, 3), IsColor(kYellow));
}

TEST_F(Buffer, PicturesComeFromThePlaylistThenTheTrackThenTheLogo) {
    const TemporaryFolder folder;
    NQStringArray files = WritePlainPictures(folder, {kMagenta, kCyan});
    files.Add((folder / L"missing.png").c_str());
    core.GetPlaylist().Set(files, 1);
    // The playlist starts at index 1, cyan. Index 2 is the missing file, so the 64-pixel cover of
    // the track steps in, and the next call wraps round to magenta.
    for (const auto& [color, side] : {std::pair{kCyan, 256}, {kRed, 64}, {kMagenta, 256}}) {
        ASSERT_TRUE(buffer->LoadNextPicture(0.5f));
        EXPECT_THAT(GetTexel(3, 3), IsColor(color));
        EXPECT_EQ(buffer->GetSize().cx, side);
    }

    source.cover.reset();
    EXPECT_TRUE(buffer->PickPicture(0.25f));
    EXPECT_EQ(buffer->GetSize().cx, 128);
}

TEST_F(Buffer, WithoutAnyPictureItStaysEmpty) {
    source.cover.reset();
    const HiddenFile logo(FindLogoFile());

    ASSERT_TRUE(buffer->LoadImage(L"", 0.5f));
    EXPECT_EQ(GetTexel(9, 9), 0u);
    // The order matters: a failed LoadLogo must still find the texture made above, while a failed
    // PickPicture or LoadImage must leave none.
    EXPECT_FALSE(buffer->LoadLogo(1));
    EXPECT_TRUE(buffer->HasTexture()) << "a missing logo leaves the texture alone";
    EXPECT_FALSE(buffer->PickPicture(1));
    EXPECT_FALSE(buffer->HasTexture());
    EXPECT_FALSE(buffer->LoadImage(L"Z:\\no\\such.png", 1));
    EXPECT_FALSE(buffer->HasTexture());
}

TEST_F(Buffer, TextOfTheSameSizeReusesTheTextureAndLeavesNoTrace) {
    ASSERT_TRUE(buffer->DrawText(L"10", nullptr));
    const ComPtr first(buffer->GetTexture());
    const Capture ten = NextFrame();
    EXPECT_FALSE(FindContent(ten).IsEmpty());

    // Drawing other digits in between proves that the reused texture is cleared: any remnant of
    // them would make the second "10" differ from the first capture.
    buffer->DrawText(L"88", nullptr);
    EXPECT_NE(NextFrame(), ten);
    buffer->DrawText(L"10", nullptr);
    EXPECT_EQ(buffer->GetTexture(), first.Get());
    EXPECT_EQ(NextFrame(), ten);
}

}  // namespace
