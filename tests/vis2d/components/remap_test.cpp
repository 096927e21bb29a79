/*
 * Checks the Dynamic Transform and the Super Transform, which move a surface's pixels by
 * equations, against plain loops that do the same work. Both sides start from the same noise and
 * random seed, run the same frames and must end with equal pixels, under different lane widths and
 * divisions into bands. Because equations draw random numbers, the plain side has to evaluate
 * everything in the component's order. Further tests drive a component through a fixture that
 * paints a flat colour or a small spot, renders one frame and reads a pixel back, and others
 * measure what a component holds of its memory budget.
 */
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <string>
#include <vector>

#include "support/fixed_seed.h"
#include "vis2d/banding.h"
#include "vis2d/components/dynamic_transform.h"
#include "vis2d/components/super_transform.h"
#include "vis2d/lane_widths.h"
#include "vis2d/plain_warps.h"
#include "vis2d/vis_test_support.h"

namespace {

// The centre is (32, 24), from which the places expected of the Super Transform are reckoned.
constexpr NQSize kSize{64, 48};
// Interiors narrower than four and eight lanes, as wide, and a few pixels wider; one column of many rows.
constexpr NQSize kOddSizes[] = {{1, 1},  {2, 7},   {3, 3},  {4, 4},   {5, 9},  {1, 6},   {6, 1},  {9, 8},
                                {10, 3}, {10, 17}, {11, 5}, {16, 16}, {19, 6}, {61, 37}, {1, 70}, {2100, 5}};
// More than one, so that variables carried from frame to frame and random numbers drawn in later
// frames are compared as well.
constexpr int kFrames = 3;

// The equations of one comparison, for either component. A field left out keeps its default, so a
// scene names only what it puts to the test.
struct Scene {
    // Set as the PixelEquation and as the TransformEquation, so that one scene serves both
    // components.
    const wchar_t* motion = L"d=d*1.2;r=r+.02";
    const wchar_t* frame = L"";  // Of the Dynamic Transform; the next three are of the Super Transform.
    const wchar_t* scroll = L"";
    const wchar_t* zoom = L"";
    const wchar_t* rotate = L"";
    const wchar_t* fade = L"r=1;g=1;b=1";
    const wchar_t* add = L"";
};

// Equations that leave the usual ranges: places far off the surface, logarithms of negative
// numbers where d is below .5, fades below 0 and far above 1, and text that does not compile. The
// component has to give the plain loop's pixels even then.
const Scene kExtremeScenes[] = {
    {.motion = L"d=d*z;r=r+t",
     .frame = L"t=t+.1;z=.5+rand(1)",
     .scroll = L"x=randn(.3);y=randn(.3)",
     .zoom = L"x=randn(.5);y=randn(.5)",
     .rotate = L"r=randn(4)",
     .fade = L"r=rand(2);g=-.3;b=400",
     .add = L"r=randn(1);g=127.9;b=-128.2"},
    {.motion = L"d=d*3e4;r=-r*1e3", .scroll = L"x=1e6;y=-1e300", .zoom = L"x=-3e4;y=1e300", .rotate = L"r=1e9"},
    {.motion = L"d=log(d-.5);r=log(r-.3)", .rotate = L"r=.3"},
    {.zoom = L"x=.999;y=.999", .rotate = L"r=1e300"},
    {.motion = L"does not compile"},
    // Runs independent of one another, the last of which the frame equation reads; and two that carry a value from
    // one point to the next.
    {.motion = L"u=r*3;d=d*(1+t*.01);r=u/3+c", .frame = L"t=u;c=c+.01"},
    {.motion = L"c=c+.0001;d=d*(1-c)"},
    {.motion = L"x=y;y=d;d=x*.5+d*.5"},
};

// One frame of the plain pass, with the colour equations that both components have.
class PlainRemap {
public:
    // The evaluators live as long as the run of frames, so variables of the colour equations carry
    // over from one frame to the next.
    PlainRemap(const Scene& scene, bool clip) : m_clip(clip) {
        m_fade.Compile(scene.fade);
        m_add.Compile(scene.add);
    }

    // Reads the current image, writes the other and then advances, so that the result is the next
    // frame's source. Whatever the transform needs beyond its map comes in as motion; the Dynamic
    // Transform passes none.
    void Run(IVisBuffer& surface, const auto& transform, const auto&... motion) {
        const auto [w, h] = surface.GetSize();
        // Braces evaluate from left to right, so the fade runs before the add. Both draw random
        // numbers in the first extreme scene, and the other order would hand each the other's
        // values.
        const plain::RemapOptions options{m_clip, plain::ColorWords(m_fade, 204, 0), plain::ColorWords(m_add, 256, 0)};
        transform.Pass({surface.GetBits(kCurrentImage), surface.GetBits(kOtherImage), w, h}, options, motion...);
        surface.Advance();
    }

private:
    bool m_clip;
    CMathEvaluator m_fade;
    CMathEvaluator m_add;
};

// Makes a new map in every frame: the frame equation first, then the points, then the colours
// within Run.
void RenderDynamicPlainly(const Scene& scene, bool clip, IVisBuffer& surface) {
    PlainRemap remap(scene, clip);
    CMathEvaluator perFrame, perPoint;
    // The point equation reads what the frame equation sets, such as t and z, and the frame
    // equation can read what the last point left, as t=u does.
    perPoint.ShareVariables(perFrame.Variables());
    perFrame.Compile(scene.frame);
    perPoint.Compile(scene.motion);
    for (int frame = 0; frame < kFrames; ++frame) {
        perFrame.Evaluate();
        remap.Run(surface, plain::DynamicTransform(surface.GetSize().cx, surface.GetSize().cy, perPoint));
    }
}

// Makes the map once, before the first frame, as the component does with a list of a single
// equation; scroll, zoom and rotation then move that map in each frame.
void RenderSuperPlainly(const Scene& scene, bool clip, IVisBuffer& surface) {
    PlainRemap remap(scene, clip);
    CMathEvaluator perPixel, scroll, zoom, rotate;
    perPixel.Compile(scene.motion);
    scroll.Compile(scene.scroll);
    zoom.Compile(scene.zoom);
    rotate.Compile(scene.rotate);
    const plain::SuperTransform transform(surface.GetSize().cx, surface.GetSize().cy, perPixel);
    // The component draws this number even when there is nothing to choose from. Without the call
    // here, the random values of the frames below would all be one draw off.
    std::rand();  // Picks the next equation.
    for (int frame = 0; frame < kFrames; ++frame) {
        // The order matters, since all three equations draw from the same random sequence in the
        // first extreme scene.
        for (CMathEvaluator* equation : {&scroll, &zoom, &rotate})
            equation->Evaluate();
        remap.Run(
            surface, transform,
            plain::SuperTransform::Motion{scroll.Variable(L"x"), scroll.Variable(L"y"), float(zoom.Variable(L"x")),
                                          float(zoom.Variable(L"y")), float(rotate.Variable(L"r"))});
    }
}

// Renders the same scene by the component and by the plain loop, with clipping and without. The
// parameter renderPlainly has to be the loop that belongs to Component.
template <class Component>
void ExpectSameAsPlain(const Scene& scene, NQSize size, auto renderPlainly) {
    for (const bool clip : {false, true}) {
        PlainSurface fast(size), slow(size);
        FillWithNoise(PixelsOf(fast), size.cy);
        FillWithNoise(PixelsOf(slow), size.cy);
        Component component;
        Configure(component, {{L"PixelEquation", scene.motion},
                              {L"TransformEquation", scene.motion},
                              {L"FrameEquation", scene.frame},
                              {L"ScrollEquation", scene.scroll},
                              {L"ZoomEquation", scene.zoom},
                              {L"RotateEquation", scene.rotate},
                              {L"ColorFadeEquation", scene.fade},
                              {L"ColorAddEquation", scene.add},
                              {L"ClipAtBorders", clip ? L"Yes" : L"0"}});
        component.SetRect(NQRect::OfSize(size));
        component.Initialize();

        FakeLegacyData data;
        // Seeded after Initialize, in which the Super Transform draws its first equation; the
        // plain loops have no counterpart to that draw.
        FixRandomSeed(size.cx);
        for (int frame = 0; frame < kFrames; ++frame)
            EXPECT_EQ(component.Render(fast, data), kVisOk);
        // The number that follows the component's last draw. If the plain side, from the same
        // seed, comes to the same one, both took equally many, even where a missing draw would not
        // show in the pixels.
        const int nextRandom = std::rand();
        FixRandomSeed(size.cx);
        renderPlainly(scene, clip, slow);

        EXPECT_TRUE(CopyPixels(fast) == CopyPixels(slow) && std::rand() == nextRandom)
            << size.cx << " x " << size.cy << ", clip " << clip << ": " << scene.motion << " " << scene.rotate;
    }
}

// Runs the presets, from the third on, at one size, then every extreme scene at every odd size.
// The second part alone makes 8 x 16 scenes and sizes, each with and without clipping: 256
// comparisons for each pair of lane width and banding.
template <class Component>
void ExpectAllScenesSameAsPlain(auto renderPlainly) {
    ForEachLaneWidth([&] {
        ForEachBanding([&](const CRowBands&) {
            // A width of 45 is no multiple of 4 or 8, so rows end in a remainder of lanes.
            for (const Preset& preset : kRemapMotionPresets.subspan(2))
                ExpectSameAsPlain<Component>({.motion = preset.value}, {45, 31}, renderPlainly);
        });
    });
    ForEachLaneWidth([&] {
        ForEachBanding([&](const CRowBands&) {
            for (const Scene& scene : kExtremeScenes) {
                for (const NQSize size : kOddSizes)
                    ExpectSameAsPlain<Component>(scene, size, renderPlainly);
            }
        });
    });
}

// Holds one component, surface and set of data for a test. Values set in m_data stay for later
// frames until the test changes them, whereas RenderFlat and Moves repaint the surface each time.
template <class Component>
class RemapComponent : public testing::Test {
protected:
    // Can be called again within a test to set the component up with other values; SetRect comes
    // after the properties.
    void Start(PropertyValues values) {
        Configure(m_component, values);
        m_component.SetRect(NQRect::OfSize(kSize));
    }
    int Render() { return m_component.Render(m_surface, m_data); }

    // On a flat surface each point finds the same colour wherever it is taken from, so the result
    // shows the colour equations alone, whatever the motion is.
    uint32_t RenderFlat(uint32_t pixel) {
        std::ranges::fill(PixelsOf(m_surface), pixel);
        Render();
        return PixelAt(m_surface, 20, 20);
    }

    // Whether a small spot at `from` is at `to` after one frame.
    bool Moves(NQPoint from, NQPoint to) {
        // The spot is 3 x 3 pixels of full blue, with i = 4 at its centre, so `from` has to lie at
        // least one pixel inside the surface. Its middle stays bright even when the map samples
        // between pixels. Only the blue byte is ever set, so the comparison with 0x80 asks for
        // more than half of its brightness.
        std::ranges::fill(PixelsOf(m_surface), 0);
        for (int i = 0; i < 9; ++i)
            PixelAt(m_surface, from.x - 1 + i % 3, from.y - 1 + i / 3) = 0xFF;
        Render();
        return PixelAt(m_surface, to.x, to.y) > 0x80;
    }

    Component m_component;
    PlainSurface m_surface{kSize};
    FakeLegacyData m_data;
};

using RemapComponents = testing::Types<CDynamicTransformVisComponent, CSuperTransformVisComponent>;
TYPED_TEST_SUITE(RemapComponent, RemapComponents);

using DynamicTransform = RemapComponent<CDynamicTransformVisComponent>;
using SuperTransform = RemapComponent<CSuperTransformVisComponent>;

}  // namespace

TEST(RemapPass, OfTheDynamicTransformMatchesThePlainLoop) {
    ExpectAllScenesSameAsPlain<CDynamicTransformVisComponent>(RenderDynamicPlainly);
}

TEST(RemapPass, OfTheSuperTransformMatchesThePlainLoop) {
    ExpectAllScenesSameAsPlain<CSuperTransformVisComponent>(RenderSuperPlainly);
}

// A player may round otherwise, or flush tiny values to zero, on the thread that paints: equations that run in bands
// must do so on the workers as well.
TEST(RemapPass, OfTheDynamicTransformInBandsKeepsThePaintThreadsRounding) {
    // Bits of the SSE control register. The second value sets two: tiny results become zero, and
    // tiny operands are read as zero.
    constexpr unsigned kRoundUp = 0x4000;
    constexpr unsigned kFlushTiny = 0x8040;
    // Each equation turns a difference in the mode into a visible motion. With d = .7, adding
    // 1e-30 changes nothing in the usual rounding and gives 0, but rounding up reaches the next
    // double, about 1.1e-16 higher, and gives about 1.1. In the second, x is near 1e-310, below
    // the smallest normal double: flushed, d becomes 0, and otherwise it comes back almost
    // unchanged.
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {kRoundUp, L"d=(d+1e-30-d)*1e16"},
        {kFlushTiny, L"x=d*1e-300*1e-10;d=x*1e300*1e10"},
    };
    const unsigned usual = _mm_getcsr();
    for (const auto& [mode, motion] : cases) {
        ForEachBanding([&](const CRowBands&) {
            // Added to the usual bits, so that the exception masks stay as they are. The mode is
            // put back before the callback returns, and ForEachBanding itself goes on in the usual
            // one.
            _mm_setcsr(usual | mode);
            ExpectSameAsPlain<CDynamicTransformVisComponent>({.motion = motion}, {61, 37}, RenderDynamicPlainly);
            _mm_setcsr(usual);
        });
    }
}

// Copies of an equation for the paint's threads take memory as the equation grows, so they are held of the script's
// budget; where it has no room, the points run in order, to the same picture.
TEST(RemapPass, OfTheDynamicTransformHoldsItsEquationsCopiesOfTheBudget) {
    constexpr NQSize kArea{61, 37};
    // A long equation with a mild effect: 200 factors of 1.0005 scale d by about 1.105. As x is
    // set from d first, no point depends on the one before it. The other case adds to c at each
    // point, so its points can only run in order.
    std::wstring independent = L"x=d;";
    for (int statement = 0; statement < 200; ++statement)
        independent += L"x=x*1.0005;";
    independent += L"d=x;r=r+.01";
    const std::pair<std::wstring, bool> cases[] = {{independent, true}, {L"c=c+.0001;d=d*(1-c)", false}};
    const int64_t gridBytes = DisplacementGrid::BytesFor(kArea);
    for (const auto& [motion, independentPoints] : cases) {
        // The budget is the caller's and outlives the component. The used bytes are read while the
        // component still lives, since its memory is what is being counted.
        const auto render = [&](CVisMemoryBudget& budget) {
            PlainSurface surface(kArea);
            FillWithNoise(PixelsOf(surface), 7);
            CDynamicTransformVisComponent component;
            component.UseMemoryBudget(&budget);
            Configure(component, {{L"PixelEquation", motion.c_str()}});
            component.SetRect(NQRect::OfSize(kArea));
            component.Initialize();
            FakeLegacyData data;
            FixRandomSeed(1);
            EXPECT_EQ(component.Render(surface, data), kVisOk);
            return std::pair(CopyPixels(surface), budget.GetUsedBytes());
        };
        // The reference picture, made outside ForEachBanding, where the grid is all that the
        // component holds.
        CVisMemoryBudget inOrderBudget;
        const auto [inOrder, gridOnly] = render(inOrderBudget);
        EXPECT_EQ(gridOnly, gridBytes);
        ForEachBanding([&](const CRowBands& bands) {
            // The second limit is exactly the grid's size, which leaves no byte for a copy.
            for (const int64_t limit : {kScriptMemoryBudgetBytes, gridBytes}) {
                CVisMemoryBudget budget(limit);
                const auto [pixels, used] = render(budget);
                EXPECT_TRUE(pixels == inOrder) << limit;
                // More than the grid may be held only if the points are independent, there is a
                // second thread to need a copy and the limit leaves room. If one of these fails,
                // the count must not exceed the grid's.
                EXPECT_EQ(used > gridBytes, independentPoints && bands.GetThreadCount() > 1 && limit > gridBytes)
                    << limit << ": " << used;
            }
        });
    }
}

TYPED_TEST(RemapComponent, ColorEquationsSeeBeatAndImpactAsOneOrZero) {
    // The first equation keeps the Super Transform's map still; the flat colour makes the motion
    // of either component irrelevant.
    this->Start(
        {{L"TransformEquation", L"(none)"}, {L"ColorFadeEquation", L"g=1-impact"}, {L"ColorAddEquation", L"b=beat/8"}});
    this->m_data.level = 100;
    // At a level of 100, impact is 0. The full fade still takes a little off, FF to FD and 40 to
    // 3F, and the top byte comes out as 0.
    EXPECT_EQ(this->RenderFlat(0x80FF8040), 0x00FD7F3FU);
    this->m_data.level = 101;
    this->m_data.beat = 5;
    // At 101 impact is 1, so green fades to 0. A beat of 5 counts as 1, and 256 / 8 = 0x20 is
    // added to blue: 0x3F + 0x20 = 0x5F.
    EXPECT_EQ(this->RenderFlat(0x80FF8040), 0x00FD005FU);
}

TYPED_TEST(RemapComponent, VariablesStartAfreshAfterAChange) {
    // The add is scaled by 256, so t/256 adds exactly t to blue, and the pixel tells how many
    // frames t has counted.
    this->Start({{L"ColorAddEquation", L"t=t+1;b=t/256"}});
    EXPECT_EQ(this->RenderFlat(0), 1U);
    EXPECT_EQ(this->RenderFlat(0), 2U);
    // Setting the rectangle starts the variables again even when it is the same one.
    this->m_component.SetRect(NQRect::OfSize(kSize));
    EXPECT_EQ(this->RenderFlat(0), 1U);
}

TYPED_TEST(RemapComponent, FailsOnASurfaceOfAnotherSizeAndLeavesItAdvanced) {
    this->Start({{L"ColorAddEquation", L"r=1"}});
    // One column too narrow, empty, and with its right and bottom edges before its left and top.
    for (const NQRect area : {NQRect{0, 0, 63, 48}, NQRect{}, NQRect{9, 9, 0, 0}}) {
        // Taken before rendering, because advancing exchanges the two images: the other one has to
        // be current afterwards, even though the render failed.
        const uint32_t* other = this->m_surface.GetBits(kOtherImage);
        this->m_component.SetRect(area);
        EXPECT_EQ(this->Render(), kVisFailed);
        EXPECT_EQ(this->m_surface.GetBits(kCurrentImage), other);
        // Had the pass run, the added red would have lit the surface.
        EXPECT_TRUE(LitBounds(this->m_surface).IsEmpty());
    }
}

TEST_F(DynamicTransform, TurnsAboutTheCenterOfItsGrid) {
    Start({{L"PixelEquation", L"r=r+.25"}});
    // Here r counts whole turns, so .25 is a quarter. The grid's centre comes out at (36, 28), not
    // at the surface's (32, 24): the spot starts 10 to the right of it and lands 10 below.
    EXPECT_TRUE(Moves({46, 28}, {36, 38}));
}

TEST_F(DynamicTransform, KeepsThePictureInPlaceForAListOfEquations) {
    Start({{L"PixelEquation", L"Kitchen Sink"}});
    // The spot lies far from the centre, where even a slight turn or zoom would carry it away.
    EXPECT_TRUE(Moves({10, 40}, {10, 40}));
}

TEST_F(SuperTransform, ScrollsTurnsAndZoomsItsMap) {
    // All reckoned from (32, 24), with the spot 10 to the right of it. The scroll moves it by 64 /
    // 8 = 8 to the right and 48 / 8 = 6 up. The rotation is in radians, so 1.5708 is a quarter
    // turn and puts it 10 above the centre. The zoom of .5 doubles its distance to 20.
    const std::pair<Preset, NQPoint> cases[] = {
        {{L"ScrollEquation", L"x=.125;y=.125"}, {50, 18}},
        {{L"RotateEquation", L"r=1.5708"}, {32, 14}},
        {{L"ZoomEquation", L"x=.5"}, {52, 24}},
    };
    // The same component is set up again for each case, and the places hold only if nothing of the
    // case before remains.
    for (const auto& [property, expected] : cases) {
        Start({{L"TransformEquation", L"(none)"}, property});
        EXPECT_TRUE(Moves({42, 24}, expected)) << property.name;
    }
}

TEST_F(SuperTransform, RebuildsItsMapOnlyWhenTheChangeEquationSays) {
    // The list holds the same equation twice because a single one would never be switched. With
    // beat at 1 the map makes half a turn, from (42, 24) to (22, 24).
    Start({{L"TransformEquation", L"r=r+beat/2|r=r+beat/2"}, {L"TransformChangeEquation", L"c=impact"}});
    m_data.beat = 1;
    EXPECT_TRUE(Moves({42, 24}, {22, 24}));
    // The beat is gone, but impact is still 0, so the old map stays and the spot still turns. Only
    // the level of 101 below has it made again, now without a turn.
    m_data.beat = 0;
    EXPECT_TRUE(Moves({42, 24}, {22, 24}));
    m_data.level = 101;
    EXPECT_TRUE(Moves({42, 24}, {42, 24}));
}

TEST_F(SuperTransform, NeverSwitchesWithASingleEquation) {
    // The bar at the end adds no second equation, so the map made in the first frame, without a
    // beat, stays although the change equation is always 1.
    Start({{L"TransformEquation", L"r=r+beat/2|"}, {L"TransformChangeEquation", L"c=1"}});
    Render();
    m_data.beat = 1;
    EXPECT_TRUE(Moves({42, 24}, {42, 24}));
}

// A change in every frame makes a new map in every frame, except where it would come out the same.
TEST(SuperTransformMap, IsMadeAgainAsOftenAsItCouldChange) {
    // Runs of equal beats, where a map that depends on the beat alone would come out the same, and
    // changes both ways.
    constexpr int kBeats[] = {0, 0, 1, 1, 1, 0, 1, 0};
    // The first list depends on the beat alone; the second mixes in impact, a constant zoom and a
    // t that grows from point to point; the third is random, so no two of its maps need be alike.
    const std::vector<std::wstring> lists[] = {
        {L"r=r+beat/4", L"r=r+beat/4"},
        {L"r=r+beat/4;d=d*(1-impact/2)", L"d=d*.9", L"r=r-t;t=t+.001"},
        {L"d=d+rand(.1)", L"d=d+rand(.1)"},
    };
    for (const std::vector<std::wstring>& list : lists) {
        std::wstring joined;
        for (const std::wstring& equation : list)
            joined += (joined.empty() ? L"" : L"|") + equation;
        CSuperTransformVisComponent component;
        Configure(component, {{L"TransformEquation", joined.c_str()}, {L"TransformChangeEquation", L"c=1"}});
        component.SetRect(NQRect::OfSize(kSize));
        // Seed 1 covers the first choice of equation in Initialize, and seed 2 the frames. The
        // plain side below replays both in the same order.
        FixRandomSeed(1);
        component.Initialize();
        FixRandomSeed(2);
        PlainSurface fast(kSize), slow(kSize);
        FillWithNoise(PixelsOf(fast), 3);
        FillWithNoise(PixelsOf(slow), 3);
        FakeLegacyData data;
        for (const int beat : kBeats) {
            data.beat = beat;
            data.level = 101 * beat;
            component.Render(fast, data);
        }

        FixRandomSeed(1);
        size_t next = std::rand() % list.size();
        FixRandomSeed(2);
        CMathEvaluator fade, add;
        fade.Compile(L"r=1;g=1;b=1");
        for (const int beat : kBeats) {
            // New for each map, since variables such as t start again from 0 with it.
            CMathEvaluator transform;
            transform.Compile(list[next].c_str());
            transform.Variable(L"beat") = beat;
            transform.Variable(L"impact") = beat;
            const plain::SuperTransform map(kSize.cx, kSize.cy, transform);
            // Drawn after the map, whose own equation may have used random numbers, and in every
            // frame, even if the component can keep its old map. A skipped draw would change all
            // later choices.
            next = std::rand() % list.size();
            const plain::RemapOptions options{false, plain::ColorWords(fade, 204, 0), plain::ColorWords(add, 256, 0)};
            map.Pass({slow.GetBits(kCurrentImage), slow.GetBits(kOtherImage), kSize.cx, kSize.cy}, options, {});
            slow.Advance();
        }
        EXPECT_TRUE(CopyPixels(fast) == CopyPixels(slow)) << joined;
    }
}

// Once its map is done, the copies of the equation that made it in bands have gone, and their memory with them.
TEST(SuperTransformMap, GivesBackTheBandsMemoryOnceItsMapIsDone) {
    // Counts while the component still lives, so the finished map is included. The equation
    // carries nothing from point to point, so its points can be shared out among bands.
    const auto usedAfterTheFirstPicture = [](CVisMemoryBudget& budget) {
        CSuperTransformVisComponent component;
        component.UseMemoryBudget(&budget);
        Configure(component, {{L"TransformEquation", L"d=d*.9;r=r+d/8"}, {L"TransformChangeEquation", L"c=0"}});
        component.SetRect(NQRect::OfSize(kSize));
        component.Initialize();
        PlainSurface surface(kSize);
        FakeLegacyData data;
        EXPECT_EQ(component.Render(surface, data), kVisOk);
        return budget.GetUsedBytes();
    };
    CVisMemoryBudget inOrderBudget;
    const int64_t inOrder = usedAfterTheFirstPicture(inOrderBudget);
    ForEachBanding([&](const CRowBands&) {
        CVisMemoryBudget budget;
        EXPECT_EQ(usedAfterTheFirstPicture(budget), inOrder);
    });
}

// Replays the component's draws: each frame shows the equation picked before it and then draws the
// one for the next frame.
TEST_F(SuperTransform, DrawsEachNextEquationAtRandom) {
    Start({{L"TransformEquation", L"|r=r+.5"}, {L"TransformChangeEquation", L""}});
    FixRandomSeed(5);
    m_component.Initialize();
    FixRandomSeed(5);
    // Of the two entries, the one before the bar leaves the picture still and the second gives it
    // half a turn, so an odd draw means that the spot moves to (22, 24).
    bool turns = std::rand() % 2 == 1;
    for (unsigned seed = 1000; seed < 9000; seed += 1000) {
        FixRandomSeed(seed);
        EXPECT_EQ(Moves({42, 24}, {22, 24}), turns);
        FixRandomSeed(seed);
        turns = std::rand() % 2 == 1;
    }
}

TEST_F(SuperTransform, ListsItsEquationsAsTheyWereSplit) {
    // Read before any Start, so this is the list that the component has by default: 31 bars, and
    // so 32 equations.
    const std::wstring kitchenSink = PropertyOf(m_component, L"TransformEquation");
    EXPECT_EQ(std::ranges::count(kitchenSink, L'|'), 31);
    EXPECT_TRUE(kitchenSink.starts_with(L"d=d*(1-abs((sin(r*100)/10)))|d=d*0.995|d=d*0.95|d=d*0.80|r=r-0.01|"));
    EXPECT_TRUE(kitchenSink.ends_with(L";|r=r-(sin(d*15)*.01);d=d-(cos(r*50)/100);"));

    // An empty equation between two bars keeps its place in the list, while the bar at the end is
    // dropped.
    Start({{L"TransformEquation", L"a||b|"}});
    EXPECT_EQ(PropertyOf(m_component, L"TransformEquation"), L"a||b");
}
