/*
 * Draws on small images in memory and compares them with exact pixel values or with a sketch,
 * whose rows run from the top, parted by slashes, with # where something was drawn. Surfaces hold
 * colours without alpha, while pictures keep alpha beside the colour. The line code is also run
 * directly on a bare canvas, against a plain reference that must choose the same pixels.
 */
#include <climits>
#include <random>
#include <set>

#include "host/image/image_fixture.h"
#include "image/shapes.h"

namespace {

using Drawing = ImageFixture;

TEST_F(Drawing, ASurfaceIsBottomUpSharedWithGdiAndWithoutAlpha) {
    const auto surface = NewSurface(3, 2);
    uint32_t* const bits = surface->GetBits();
    // Colours are passed in the order of GDI's COLORREF, while pixels read back as 0xRRGGBB; the
    // 0xAB in the top byte must not reach the surface.
    surface->FillRect({0, 0, 1, 1}, 0xAB000000 | kRed);
    ::SetPixelV(surface->GetDC(), 2, 1, kBlue);

    ASSERT_TRUE(surface->Create(3, 2));
    EXPECT_EQ(surface->GetBits(), bits);
    // The bottom row comes first in memory: the red top-left pixel is at 1 * 3 + 0 = 3, and the
    // blue one at (2, 1) is at 0 * 3 + 2 = 2.
    EXPECT_EQ(std::vector(bits, bits + 6), (std::vector<uint32_t>{0, 0, 0x0000FF, 0xFF0000, 0, 0}));
    EXPECT_EQ(surface->GetBitmapInfo()->bmiHeader.biHeight, 2);

    surface->FillRect({0, 0, 1, 1}, kBlue, 128);
    EXPECT_EQ(surface->GetPixel(0, 0), 0x7F0080u);
}

TEST_F(Drawing, AnImpossibleSizeLeavesAnImageThatIgnoresEverything) {
    const auto other = NewSurface(2, 2);
    for (const NQSize size : {NQSize{0, 5}, {5, -1}, {INT_MAX, INT_MAX}, {30000, 30000}}) {
        // The image starts out valid, so a failed Create must also let go of the 4 x 4 pixels it
        // had.
        const auto image = NewSurface(4, 4);
        EXPECT_FALSE(image->Create(size.cx, size.cy));
        EXPECT_FALSE(image->IsValid() || image->HasDC() || image->GetBits());
        image->Fill(kRed);
        image->DrawLine({0, 0}, {3, 3}, kRed);
        image->DrawText(L"text", {0, 0, 50, 20}, kRed);
        other->DrawAllToImage(image.get(), {0, 0, 4, 4});
        image->DrawAllToImage(other.get(), {0, 0, 2, 2}, NQImageFit::KeepAspect);
    }
    EXPECT_EQ(Sketch(*other), "../..");
}

TEST_F(Drawing, EveryCallAddsTheOriginAndObeysTheClip) {
    const auto white = NewSurface(2, 2);
    white->Fill(kColorWhite);
    const NQRect large{-9, -9, 30, 30};
    const std::function<void(INQImage&)> calls[] = {
        [&](INQImage& image) { image.Fill(kRed); },
        [&](INQImage& image) { image.FillRect(large, kRed); },
        [&](INQImage& image) {
            image.FillGradient(large, std::array{kRed, kBlue}.data(), 2);
        },
        [&](INQImage& image) {
            image.FrameRect({0, 0, 2, 5}, kRed, kBlue);
        },
        [&](INQImage& image) {
            image.DrawLine({-9, 0}, {9, 0}, kRed);
        },
        [&](INQImage& image) {
            // The background colour fills behind the text, so the sketch does not depend on the
            // shapes of the letters.
            image.DrawText(L"<font bgcolor=FF>WWW", {0, 0, 50, 20}, kRed);
        },
        [&](INQImage& image) { white->DrawAllToImage(&image, large); },
        [&](INQImage& image) {
            white->DrawAllToImage(&image, {0, 0, 2, 2});
        },
    };
    for (const auto& call : calls) {
        const auto surface = NewSurface(4, 3);
        surface->SetOrigin({3, 3});
        // Seen from the origin (3, 3), this is the surface's own rectangle (1, 1, 3, 2). The clip
        // stays there when the origin moves, so from (1, 1) it reads as (0, 0, 2, 1).
        surface->SetClip({-2, -2, 0, -1});
        surface->SetOrigin({1, 1});
        EXPECT_EQ(surface->GetClip(), NQRect(0, 0, 2, 1));
        call(*surface);
        EXPECT_EQ(Sketch(*surface), "..../.##./....") << &call - calls;
    }
}

TEST_F(Drawing, LinesIncludeBothEndsWhereverThoseLie) {
    const struct {
        NQPoint from, to;
        const char* sketch;
    } cases[] = {
        {{1, 1}, {1, 1}, "..../.#../...."},       {{3, 1}, {0, 0}, "##../..##/...."},
        {{0, 2}, {2, 0}, "..#./.#../#..."},       {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, "#.../.#../..#."},
        {{2, INT_MIN}, {2, 1}, "..#./..#./...."}, {{INT_MIN, 0}, {0, INT_MIN}, "..../..../...."},
    };
    for (const auto& [from, to, sketch] : cases) {
        const auto surface = NewSurface(4, 3);
        surface->DrawLine(from, to, kRed);
        EXPECT_EQ(Sketch(*surface), sketch);
    }
}

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// The line as it was first drawn: each column that the clip holds (each row, for a steep line) is visited, and the
// other coordinate is worked out afresh there.
PixelSet PlainLinePixels(NQPoint from, NQPoint to, NQRect clip) {
    // Widened first, since INT_MAX - INT_MIN does not fit 32 bits. A steep line has x and y
    // exchanged, clip included, so that each step along x gives one pixel.
    const bool steep = std::abs(int64_t{to.y} - from.y) > std::abs(int64_t{to.x} - from.x);
    if (steep) {
        from = {from.y, from.x};
        to = {to.y, to.x};
        clip = {clip.top, clip.left, clip.bottom, clip.right};
    }
    // Starting from the smaller x makes a half round the same way whichever end the caller names
    // first.
    if (from.x > to.x)
        std::swap(from, to);
    // The difference is zero only when both ends are one point; 1 then keeps the division defined.
    const uint64_t run = std::max<int64_t>(int64_t{to.x} - from.x, 1);
    // Unsigned because the product below can reach (2^32 - 1)^2, which fits 64 bits even with run
    // / 2 added, but not signed ones.
    const uint64_t rise = std::abs(int64_t{to.y} - from.y);
    const int64_t sign = to.y < from.y ? -1 : 1;
    PixelSet pixels;
    for (int64_t x = std::max(from.x, clip.left); x <= std::min(to.x, clip.right - 1); ++x) {
        // Adding run / 2 rounds to the nearest: from (0, 0) to (3, 1), x = 1 gives (1 + 1) / 3 = 0
        // and x = 2 gives (2 + 1) / 3 = 1.
        const int64_t y =
            from.y + sign * static_cast<int64_t>((rise * static_cast<uint64_t>(x - from.x) + run / 2) / run);
        if (y >= clip.top && y < clip.bottom)
            pixels.insert(steep ? std::pair<int32_t, int32_t>(y, x) : std::pair<int32_t, int32_t>(x, y));
    }
    return pixels;
}

TEST(LineWalk, WalksOnlyThePixelsThatShowAndTheSameOnesAsBefore) {
    constexpr uint32_t kInk = 0xFF0000FF;
    const struct {
        NQSize size;
        NQRect clip;
    } canvases[] = {{{7, 5}, {0, 0, 7, 5}}, {{7, 5}, {2, 1, 5, 4}}, {{1, 1}, {0, 0, 1, 1}}, {{9, 2}, {0, 1, 9, 2}}};
    const NQPoint named[][2] = {
        {{-3, 2}, {10, 2}},
        {{3, -4}, {3, 9}},
        {{-5, -5}, {12, 12}},
        {{-20, 3}, {3, -20}},
        {{-1, 6}, {8, -2}},
        {{-9, -1}, {30, 0}},
        {{6, -1}, {-2, 5}},
        {{-4, 0}, {0, -4}},
        {{10, 10}, {20, 20}},
        {{-9, 9}, {9, 9}},
        {{0, 0}, {0, 0}},
        {{7, 5}, {7, 5}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
        {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
        {{-1000000, 2}, {1000000, 3}},
        {{-999999999, -562500000}, {1000000000, 562500001}},
        {{2, INT_MIN}, {3, INT_MAX}},
        {{INT_MIN, 0}, {0, INT_MIN}},
    };
    std::vector<std::array<NQPoint, 2>> lines;
    for (const auto& [from, to] : named)
        lines.push_back({from, to});
    std::mt19937 random(22);
    const int32_t reaches[] = {3, 12, 1000, 1000000, 1000000000, INT_MAX};
    const auto coordinate = [&] {
        const int64_t reach = reaches[random() % std::size(reaches)];
        // A reach of 3 gives a remainder of 0 to 6, less 3, so -3 to 3. Even a reach of INT_MAX
        // stops at -INT_MAX; INT_MIN comes only from the named lines.
        return static_cast<int32_t>(static_cast<int64_t>(random() % (2 * static_cast<uint64_t>(reach) + 1)) - reach);
    };
    for (int line = 0; line < 4000; ++line)
        lines.push_back({NQPoint(coordinate(), coordinate()), NQPoint(coordinate(), coordinate())});

    for (const auto& [size, clip] : canvases) {
        for (const auto& [from, to] : lines) {
            std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
            const Canvas canvas{{pixels.data(), size.cx, size, true}, clip};
            const int64_t walked = BlendLine(canvas, from, to, kInk);
            PixelSet drawn;
            // The whole canvas is searched, not just the clip, so that ink outside the clip counts
            // as a difference.
            for (int32_t y = 0; y < size.cy; ++y) {
                for (int32_t x = 0; x < size.cx; ++x) {
                    if (canvas.Row(y)[x] == kInk)
                        drawn.insert({x, y});
                }
            }
            const auto where = testing::Message()
                               << from.x << "," << from.y << " to " << to.x << "," << to.y << " in " << clip.left << ","
                               << clip.top << "," << clip.right << "," << clip.bottom;
            EXPECT_EQ(drawn, PlainLinePixels(from, to, clip)) << where;
            EXPECT_EQ(walked, static_cast<int64_t>(drawn.size())) << where;
        }
    }
}

TEST_F(Drawing, ModeAndOpacityDecideHowAnImageLands) {
    // The source is red of alpha 128. Blend multiplies alpha by opacity: 128 * 128 / 255 is 64
    // (0x40), which leaves 191 (0xBF) of the blue. Copy ignores the opacity, and ConstantAlpha
    // ignores the pixel's own alpha.
    const struct {
        NQDrawMode mode;
        uint8_t opacity;
        uint32_t onBlueSurface, onTransparent;
    } cases[] = {
        {NQDrawMode::Blend, 255, 0x80007F, 0x80FF0000},        {NQDrawMode::Blend, 128, 0x4000BF, 0x40FF0000},
        {NQDrawMode::Copy, 10, 0xFF0000, 0x80FF0000},          {NQDrawMode::ConstantAlpha, 255, 0xFF0000, 0xFFFF0000},
        {NQDrawMode::ConstantAlpha, 64, 0x4000BF, 0x40FF0000},
    };
    for (const auto& [mode, opacity, onBlueSurface, onTransparent] : cases) {
        // On a target of side 6 these enlarge by 6 and by 2, keep the size, and halve it.
        for (const int32_t side : {1, 3, 6, 12}) {
            const auto source = NewPicture(side, side);
            source->Fill(kRed, 128);
            source->SetDrawMode(mode);
            source->SetOpacity(opacity);
            const auto surface = NewSurface(6, 6);
            const auto picture = NewPicture(6, 6);
            surface->Fill(kBlue);
            source->DrawAllToImage(surface.get(), surface->GetBounds());
            source->DrawAllToImage(picture.get(), picture->GetBounds());
            EXPECT_EQ(surface->GetPixel(1, 5), onBlueSurface) << side;
            EXPECT_EQ(picture->GetPixel(5, 0), onTransparent) << side;
        }
    }
}

TEST_F(Drawing, StretchingAveragesWithoutBleeding) {
    const auto strip = NewPicture(4, 1);
    strip->SetPixel(0, 0, 0xFFFF0000);
    strip->SetPixel(1, 0, 0x0000FF00);
    strip->FillRect({2, 0, 4, 1}, kBlue);
    strip->SetCellSize({2, 1});

    const auto target = NewPicture(8, 2);
    strip->DrawCell(target.get(), {0, 0, 1, 1}, 0);
    strip->DrawCell(target.get(), {0, 1, 8, 2}, 1);
    strip->DrawCell(target.get(), {4, 0, 8, 1}, 2);
    // Alphas 255 and 0 average to 0x80, while the colour is weighted by alpha and so stays pure
    // red.
    EXPECT_EQ(target->GetPixel(0, 0), 0x80FF0000u) << "the transparent green must not show";
    EXPECT_EQ(target->GetPixel(0, 1), 0xFF0000FFu) << "nor the neighbouring cell";
    EXPECT_EQ(Sketch(*target), "#......./########");
}

TEST_F(Drawing, RectanglesChooseWhatIsDrawnWhere) {
    const auto source = NewSurface(2, 1);
    source->Fill(kRed);
    const auto sketchOf = [&](const std::function<void(INQImage*)>& draw) {
        const auto target = NewSurface(4, 4);
        draw(target.get());
        return Sketch(*target);
    };
    const NQRect all{0, 0, 4, 4};
    // Only the source's pixel (1, 0) lies in the source rectangle. At a scale of 2 it covers
    // columns 0 and 1 of rows 2 and 3; the rest draws nothing.
    EXPECT_EQ(sketchOf([&](INQImage* to) { source->DrawToImage(to, all, {1, -1, 3, 1}); }), "..../..../##../##..");
    EXPECT_EQ(sketchOf([&](INQImage* to) { source->DrawAllToImage(to, all, NQImageFit::KeepAspect); }),
              "..../####/####/....");
    EXPECT_EQ(sketchOf([&](INQImage* to) { source->DrawAllToImage(to, all, NQImageFit::ShrinkOnly); }),
              "..../.##./..../....");
    EXPECT_EQ(sketchOf([&](INQImage* to) {
                  source->DrawAllToImage(to, {INT_MIN, 3, INT_MAX, INT_MAX});
              }),
              "..../..../..../####");
    EXPECT_EQ(sketchOf([&](INQImage* to) {
                  to->SetPixel(0, 0, 1);
                  // Source and target overlap: copying row by row from the top would read back the
                  // pixel just written and smear it down the column.
                  to->DrawToImage(to, {0, 1, 4, 4}, {0, 0, 4, 3});
              }),
              "#.../#.../..../....");
}

TEST_F(Drawing, AttachedRowsAreTopDownAndReachADeviceContextUpright) {
    std::vector<uint32_t> rows(3 * 3);
    const auto texture = NewPicture(1, 1);
    // A pitch of 12 bytes is 3 pixels for a width of 2, so the third value of each row is padding
    // that drawing must leave alone.
    ASSERT_TRUE(texture->AttachBits(rows.data(), 2, 3, 12));
    texture->FillRect({1, -5, 9, 1}, kRed, 7);
    EXPECT_EQ(rows, (std::vector<uint32_t>{0, 0x07FF0000, 0, 0, 0, 0, 0, 0, 0}));

    const auto copy = NewPicture(1, 1);
    ASSERT_TRUE(copy->CopyFrom(texture.get()));
    for (INQImage* source : {texture.get(), copy.get()}) {
        const auto screen = NewSurface(4, 4);
        // Only the top two of three rows are asked for; counted from the bottom, they would miss
        // the red pixel at (1, 0).
        source->DrawToDC(screen->GetDC(), screen->GetBounds(), {0, 0, 2, 2});
        EXPECT_EQ(Sketch(*screen), "..##/..##/..../....");
    }
}

TEST_F(Drawing, EffectsChangeOnlyTheirOwnChannels) {
    const struct {
        std::function<void(INQImage&)> apply;
        uint32_t topLeft, bottomRight;
    } cases[] = {
        {[](INQImage& image) {
             // The ramp is taken at pixel centres: 200 * 0.25 = 50 (0x32) and 200 * 0.75 = 150
             // (0x96).
             image.AlphaRamp({0, 0, 2, 2}, NQRampDirection::Right);
         },
         0x32C86400, 0x96C86400},
        {[](INQImage& image) {
             image.AlphaRamp({0, 0, 2, 2}, NQRampDirection::Up, 0.2);
         },
         0x1EC86400, 0x0AC86400},
        {[](INQImage& image) {
             image.ApplyAlpha(255, {0, 0, 1, 1});
         },
         0xFFC86400, 0xC8C86400},
        {[](INQImage& image) { image.ApplyFactor(1.5); }, 0xC8FF9600, 0xC8FF9600},
        {[](INQImage& image) { image.Tint(kBlue, 51); }, 0xC8A05033, 0xC8A05033},
    };
    // ApplyFactor stops 200 * 1.5 at 255 and turns 100 into 150 (0x96). Tint mixes in 51 / 255, a
    // fifth, so 200, 100, 0 become 160, 80, 51. Both leave alpha at 0xC8.
    for (const auto& [apply, topLeft, bottomRight] : cases) {
        const auto image = NewPicture(2, 2);
        image->Fill(NQRgb(200, 100, 0), 200);
        apply(*image);
        EXPECT_EQ(image->GetPixel(0, 0), topLeft);
        EXPECT_EQ(image->GetPixel(1, 1), bottomRight);
    }
}

}  // namespace
