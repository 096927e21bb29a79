/*
 * Checks the transform component, which moves, zooms, scrolls and fades the picture from one image
 * of a surface into the other. The TransformPass tests run it beside RenderPlainly, a simple loop
 * over the same scene, and demand equal pixels and equally many random draws, for several lane
 * widths and bandings. The TransformComponent tests check single properties on a 64 x 48 surface
 * by looking at chosen pixels or at the bounds of what is lit.
 */
#include "vis2d/components/transform.h"

#include <gtest/gtest.h>

#include "support/fixed_seed.h"
#include "vis2d/banding.h"
#include "vis2d/lane_widths.h"
#include "vis2d/plain_warps.h"
#include "vis2d/vis_test_support.h"

namespace {

constexpr NQSize kSize{64, 48};

struct Scene {
    const wchar_t* transform = L"d=d*0.9;r=r+.02";
    const wchar_t* scroll = L"x=0;y=0";
    const wchar_t* zoom = L"x=0;y=0";
    const wchar_t* color = L"r=1;g=1;b=1";
    int radiusMode = 2;
    bool clip = true;
    FractionPoint center{};
    const wchar_t* rectangle = L"0,0,1,1";
};

// Evaluates the equation once and returns its x and y as fractions of the given side, cut towards
// zero. The evaluator belongs to the caller, so a variable such as t carries over from frame to
// frame.
NQPoint PlainShift(CMathEvaluator& equation, int side) {
    equation.Evaluate();
    return {TruncateToInt(equation.Variable(L"x") * side), TruncateToInt(equation.Variable(L"y") * side)};
}

// The reference rendering. Its pass reads the current image and writes the other one, Advance then
// makes that one current, and a border one pixel wide is blackened in it. On a surface less than
// three pixels wide or high that leaves nothing lit.
void RenderPlainly(const Scene& scene, IVisBuffer& surface, int frames) {
    const auto [w, h] = surface.GetSize();
    const plain::Transform transform(w, h, scene.transform, scene.radiusMode, scene.clip, scene.center.x,
                                     scene.center.y);
    FractionRect rectangle;
    TextToRect(scene.rectangle, rectangle);
    CMathEvaluator color, scroll, zoom;
    color.Compile(scene.color);
    scroll.Compile(scene.scroll);
    zoom.Compile(scene.zoom);
    while (frames-- > 0) {
        // The image pointers are fetched anew in each frame, as Advance exchanges the images.
        const plain::Frame frame{surface.GetBits(kCurrentImage), surface.GetBits(kOtherImage), w, h};
        const plain::Words fade = plain::ColorWords(color, 204, 127);
        // Scroll is evaluated in a statement of its own because C++ leaves the order of function
        // arguments open. Both equations may call rand, and their draws must come in the
        // component's order: color, scroll, zoom.
        const NQPoint scrolled = PlainShift(scroll, std::min(w, h));
        transform.Pass(frame, rectangle.ToPixels({0, 0, w, h}), scrolled, PlainShift(zoom, std::min(w, h)), fade);
        surface.Advance();
        for (int i = 0; i < w * h; ++i) {
            if (!NQRect(1, 1, w - 1, h - 1).Contains(NQPoint{i % w, i / w}))
                PixelAt(surface, i % w, i / w) = 0;
        }
    }
}

// Renders three frames of a scene both ways and compares the current images. Three frames let
// variables and the zoom's phase carry over, so a state kept wrongly between frames shows too.
void ExpectSameAsPlain(const Scene& scene, NQSize size) {
    constexpr int kFrames = 3;
    PlainSurface fast(size), slow(size);
    // Both images get the same noise on both surfaces, so pixels that a pass leaves alone, such as
    // those outside the rectangle, also start out equal.
    for (const int image : {kCurrentImage, kOtherImage}) {
        FillWithNoise(PixelsOf(fast, image), image);
        FillWithNoise(PixelsOf(slow, image), image);
    }
    CTransformVisComponent component;
    Configure(component, {{L"TransformEquation", scene.transform},
                          {L"ScrollEquation", scene.scroll},
                          {L"ZoomEquation", scene.zoom},
                          {L"ColorEquation", scene.color},
                          {L"DrawFrequency", L"1"},
                          {L"RadiusMode", NQString(scene.radiusMode)},
                          {L"ClipAtMaxRadius", scene.clip ? L"Yes" : L"No"},
                          {L"CenterPoint", PointToText(scene.center)},
                          {L"TransformRectangle", scene.rectangle}});
    component.SetRect(NQRect::OfSize(size));

    FakeLegacyData data;
    // The seed is set after the component is configured and placed, and again before the reference
    // runs, so both start from the same draw. Random numbers that the component took before its
    // first Render would not be matched by the reference.
    FixRandomSeed(size.cx);
    for (int frame = 0; frame < kFrames; ++frame)
        component.Render(fast, data);
    // The number that follows the last frame is the same on both sides only if both took equally
    // many, which catches a draw too many or too few even where the pixels agree.
    const int nextRandom = std::rand();
    FixRandomSeed(size.cx);
    RenderPlainly(scene, slow, kFrames);

    EXPECT_TRUE(CopyPixels(fast) == CopyPixels(slow) && std::rand() == nextRandom)
        << size.cx << " x " << size.cy << ": " << scene.transform << " " << scene.zoom;
}

class TransformComponent : public testing::Test {
protected:
    void Start(PropertyValues values) {
        Configure(m_component, values);
        m_component.SetRect(NQRect::OfSize(kSize));
    }
    void Render() { m_component.Render(m_surface, m_data); }
    void Fill(uint32_t pixel) { std::ranges::fill(PixelsOf(m_surface), pixel); }

    CTransformVisComponent m_component;
    PlainSurface m_surface{kSize};
    FakeLegacyData m_data;
};

}  // namespace

TEST(TransformPass, MatchesThePlainLoopForEveryPreset) {
    // The 45 x 31 surface has an interior 43 pixels wide, 5 * 8 + 3, so a row does not divide
    // evenly into lanes of four or eight.
    ForEachLaneWidth([] {
        ForEachBanding([](const CRowBands&) {
            for (const Preset& preset : kTransformMotionPresets)
                ExpectSameAsPlain({.transform = preset.value}, {45, 31});
        });
    });
}

// Interiors narrower than four and eight lanes, as wide, and a few pixels wider.
TEST(TransformPass, MatchesThePlainLoopAtOddSizesAndExtremeValues) {
    // The scenes cover random shifts, shifts and distances that overflow, equations that do not
    // compile, rectangles that are reversed or reach outside, and radius modes 0 to 4. The second
    // scene's zoom changes by frame: with t at 1, 2 and 3, x is -0.4, 0 and 0.4, so it passes
    // through both signs and zero.
    const Scene scenes[] = {
        {.scroll = L"x=randn(.2);y=randn(.2)", .zoom = L"x=rand(.5);y=rand(.5)", .color = L"r=rand(2);g=-.3;b=400"},
        {.zoom = L"t=t+1;x=t*.4-.8;y=1.3-t*.5", .radiusMode = 0},
        {.zoom = L"x=.5;y=.5", .radiusMode = 1, .clip = false, .center = {.5F, -.25F}},
        {.transform = L"d=x*y+1;r=t;t=t+.001", .radiusMode = 3, .rectangle = L".25,.125,.75,.5"},
        {.transform = L"d=d*60", .radiusMode = 4, .clip = false, .rectangle = L"-3,-1e9,7,2"},
        {.transform = L"d=1e308*1e308*d", .scroll = L"x=1e300", .zoom = L"x=rand(2e5);y=-1e300", .clip = false},
        {.transform = L"does not compile", .color = L"r=1;g=", .rectangle = L".75,0,.25,1"},
        {.center = {1e9F, -1e9F}, .rectangle = L"1e7,0,1,1"},
    };
    constexpr NQSize kSizes[] = {{2, 2},  {3, 3},  {1, 7},  {7, 1},   {5, 9},   {6, 4},  {7, 5},
                                 {10, 3}, {11, 4}, {13, 6}, {32, 32}, {61, 37}, {1, 70}, {2100, 5}};
    ForEachLaneWidth([&] {
        ForEachBanding([&](const CRowBands&) {
            for (const Scene& scene : scenes) {
                for (const NQSize size : kSizes)
                    ExpectSameAsPlain(scene, size);
            }
        });
    });
}

// The phase starts at random and its edge cases are one row in 1024.
TEST(TransformPass, MatchesThePlainLoopInEveryZoomPhase) {
    ForEachLaneWidth([] {
        ForEachBanding([](const CRowBands&) {
            // With 2000 rows the interior is taller than 1024, so wherever the phase starts, the
            // rare rows occur.
            for (const wchar_t* zoom : {L"x=.2;y=.1", L"x=.5;y=.5", L"x=.7"})
                ExpectSameAsPlain({.transform = L"", .zoom = zoom}, {12, 2000});
        });
    });
}

// A draw frequency of 0 still draws. Even without movement a flat picture loses a little in its
// colors, FF to FD for one.
TEST_F(TransformComponent, FadesAFlatPictureAndBlackensItsBorder) {
    Start({{L"TransformEquation", L"(none)"}, {L"DrawFrequency", L"0"}});
    Fill(0x80FF8040);
    Render();
    EXPECT_EQ(PixelAt(m_surface, 20, 20), 0x4FFD7F3FU);
    EXPECT_EQ(LitBounds(m_surface), NQRect::OfSize(kSize).Deflated(1, 1));
}

// The block's middle is (42, 24), ten pixels right of the surface's. A quarter turn takes it to
// ten above the middle, (32, 14). Halving d reads from half as far out, so the picture doubles and
// ten becomes twenty, (52, 24). Scrolling counts in the smaller side, 48: a beat of 3 gives 3 / 48
// * 48 = 3 pixels and an impact of 1 gives 48 / 8 = 6.
TEST_F(TransformComponent, MovesThePictureAsItsEquationsSay) {
    const struct {
        const wchar_t* transform;
        const wchar_t* scroll;
        NQPoint expected;
    } cases[] = {
        {L"r=r+.25", L"", {32, 14}},  // Counter-clockwise.
        {L"d=d/2", L"", {52, 24}},
        {L"", L"x=beat/48;y=impact/8", {45, 30}},
    };
    m_data.beat = 3;
    m_data.level = 101;
    for (const auto& [transform, scroll, expected] : cases) {
        Start({{L"TransformEquation", transform}, {L"ScrollEquation", scroll}, {L"DrawFrequency", L"1"}});
        Fill(0);
        // A block of 3 x 3 surrounds its middle with equal pixels, so blending with neighbours
        // does not dim the pixel that is checked.
        for (int i = 0; i < 9; ++i)
            PixelAt(m_surface, 41 + i % 3, 23 + i / 3) = 0xFF;
        Render();
        EXPECT_EQ(PixelAt(m_surface, expected.x, expected.y), 0xFFU * 204 / 256) << transform << scroll;
    }
}

// The pixel stays where it was although the preset would move it. The pass still spreads it by one
// pixel to each side, hence lit bounds of 3 x 3.
TEST_F(TransformComponent, AnUnknownRadiusModeLeavesEveryPixelInPlace) {
    Start({{L"TransformEquation", L"Vortex"}, {L"RadiusMode", L"5"}, {L"DrawFrequency", L"1"}});
    PixelAt(m_surface, 10, 7) = 0xFF;
    Render();
    EXPECT_EQ(PixelAt(m_surface, 10, 7), 0xFFU * 204 / 256);
    EXPECT_EQ(LitBounds(m_surface), NQRect(9, 6, 12, 9));
}

// With a frequency of 3 the third and sixth calls draw. A drawn frame exchanges the images, so a
// changed pointer to the current one shows it.
TEST_F(TransformComponent, DrawsOneFrameInEveryFew) {
    Start({{L"DrawFrequency", L"3"}});
    for (const bool drawn : {false, false, true, false, false, true}) {
        const uint32_t* before = m_surface.GetBits(kCurrentImage);
        Render();
        EXPECT_EQ(m_surface.GetBits(kCurrentImage) != before, drawn);
    }
}

// The visible image keeps its interior but gets the black border; the faded result waits in the
// other image until Advance brings it up.
TEST_F(TransformComponent, WithoutFlippingKeepsTheResultOutOfSight) {
    Start({{L"FlipBuffer", L"No"}, {L"DrawFrequency", L"1"}});
    Fill(0xFF);
    Render();
    EXPECT_EQ(PixelAt(m_surface, 20, 20), 0xFFU);
    EXPECT_EQ(PixelAt(m_surface, 0, 20), 0U);
    m_surface.Advance();
    EXPECT_EQ(PixelAt(m_surface, 20, 20), 0xFDU);
}

// The component's rectangle stays at 64 x 48 while the surfaces differ, so on the 90 x 70 one only
// the part within that rectangle is lit, less the border.
TEST_F(TransformComponent, FollowsTheSizeOfTheSurface) {
    Start({{L"DrawFrequency", L"1"}});
    for (const NQSize size : {kSize, NQSize{1, 1}, NQSize{0, 0}, NQSize{90, 70}}) {
        PlainSurface surface(size);
        std::ranges::fill(PixelsOf(surface), 0xFF);
        m_component.Render(surface, m_data);
        EXPECT_EQ(LitBounds(surface), NQRect::OfSize(size).Deflated(1, 1).Intersection(NQRect::OfSize(kSize)));
    }
}

TEST_F(TransformComponent, RandomizePicksPresetsAndResetsTheRest) {
    Start({{L"FlipBuffer", L"No"}, {L"CenterPoint", L"1,1"}});
    FixRandomSeed(3);
    m_component.Randomize();
    // The same seed replays the draws of Randomize, so the expectations must take them in its
    // order: the motion preset, one number that is discarded here, then the color preset.
    FixRandomSeed(3);
    EXPECT_EQ(PropertyOf(m_component, L"TransformEquation"), PickRandomPreset(kTransformMotionPresets).View());
    std::rand();
    EXPECT_EQ(PropertyOf(m_component, L"ColorEquation"), PickRandomPreset(kTransformColorPresets).View());
    EXPECT_EQ(PropertyOf(m_component, L"DrawFrequency"), L"1");
    EXPECT_EQ(PropertyOf(m_component, L"FlipBuffer"), L"1");
    EXPECT_EQ(PropertyOf(m_component, L"CenterPoint"), L"0,0");
}
