// How the scene objects move.

#include <set>

#include "support/fixed_clock.h"
#include "support/fixed_seed.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"
#include "vis3d/engine/text_overlay.h"
#include "vis3d/scene/dot_fountain.h"
#include "vis3d/scene/info_box.h"
#include "vis3d/scene/pong.h"
#include "vis3d/scene/text_cannon.h"
#include "vis3d/scene/tunnel.h"
#include "vis3d/scene_test_support.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using InfoBox = SceneTest;

TEST_F(InfoBox, TheSlideshowSettlesSquareAndUprightOnEachNewPicture) {
    const CDXInfoBox& box = Add<CDXInfoBox>(NQString(), CDXInfoBox::Mode::Slideshow);
    NextFrame();
    std::set<std::array<long, 3>> restingPlaces;
    for (int turn = 0; turn < 24; ++turn) {
        // Six frame lengths take turns, from very short to 166 ms, because the box must come to
        // rest exactly however coarse the steps are.
        const float stepMs = std::array{4.0f, kFrameMs, 25.0f, 33.3f, 70.0f, 166.0f}[turn % 6];
        const uint32_t mark = turn % 2 ? kMagenta : kCyan;
        source.cover = MakeCover();
        // The mark changes colour and moves one column with each turn, so a face still showing the
        // previous picture would be noticed.
        source.cover->FillRect({turn, 28, turn + 8, 36}, NQSwapRedBlue(mark));
        source.impact = 76;
        Run(25000, stepMs);

        const Capture frame = NextFrame();
        const NQRect face = FindContent(frame);
        ASSERT_NEAR(face.Width(), 217, 2) << turn;
        ASSERT_NEAR(face.Height(), 217, 2) << turn;
        ASSERT_THAT(frame.At(face.left + 30, face.top + 30), IsColor(kRed)) << turn;
        ASSERT_THAT(frame.At(face.right - 30, face.top + 30), IsColor(kGreen)) << turn;
        // The mark is 8 columns wide and starts at column turn of 64, so its middle is at turn +
        // 4. On turn 10 that is 14 * 217 / 64, about 47 pixels from the left edge of the face.
        ASSERT_THAT(frame.At(face.left + (turn + 4) * face.Width() / 64, 135), IsColor(mark)) << turn;
        // At rest each angle is a whole number of quarter turns. Rounding removes the small
        // remainder, so equal places compare equal in the set.
        const NQVector3 quarters = box.GetPosition().secondVector / (kPi / 2);
        restingPlaces.insert({std::lround(quarters.x), std::lround(quarters.y), std::lround(quarters.z)});
    }
    // Six different resting places mean that every face of the box has had its turn.
    EXPECT_EQ(restingPlaces.size(), 6u);
}

TEST_F(InfoBox, TheSlideshowTurnsSlowlyAndThenWaitsFiveSeconds) {
    const CDXInfoBox& box = Add<CDXInfoBox>(NQString(), CDXInfoBox::Mode::Slideshow);
    const auto holdImpact = [&](float durationMs) {
        for (int frame = 0; frame < CountFrames(durationMs); ++frame) {
            // Impact is renewed for every frame, so the turn and the wait are seen to keep their
            // own time even under constant impact.
            source.impact = 76;
            Run(kFrameMs);
        }
        core.RenderScene();
        return box.GetPosition().secondVector;
    };
    NextFrame();
    // 0.95 radians in 2 s is about 0.475 per second, so a quarter turn takes about 3.3 s.
    EXPECT_NEAR(holdImpact(2000).GetLength(), 0.95, 0.05);
    // 7.5 s have passed here, which lies within the five seconds of waiting that last until about
    // 8.3 s.
    const NQVector3 resting = holdImpact(5500);
    EXPECT_NEAR(resting.GetLength(), kPi / 2, 0.01);
    // At 9.5 s the next turn has been going for about 1.2 s.
    EXPECT_GT((holdImpact(2000) - resting).GetLength(), 0.3);
}

TEST(InfoBoxSlides, TheNextFaceIsNeitherTheShownOneNorItsOppositeAndAtFirstNotTheFront) {
    FixRandomSeed(11);
    using Faces = std::set<int>;
    // Faces 0 and 1, 2 and 3, and 4 and 5 lie opposite each other, so a shown face rules out its
    // pair. With no slide shown yet, only face 0 is left out.
    for (const auto& [current, expected] : {std::pair{kNoSlide, Faces{1, 2, 3, 4, 5}},
                                            {0, Faces{2, 3, 4, 5}},
                                            {1, Faces{2, 3, 4, 5}},
                                            {2, Faces{0, 1, 4, 5}},
                                            {5, Faces{0, 1, 2, 3}}}) {
        Faces chosen;
        // With at most five faces to choose from, 200 draws practically never miss one, and the
        // fixed seed makes the outcome repeatable.
        for (int draw = 0; draw < 200; ++draw)
            chosen.insert(PickNextSlide(current));
        EXPECT_EQ(chosen, expected) << current;
    }
}

TEST_F(InfoBox, NamedPicturesRepeatOverTheFaces) {
    const TemporaryFolder folder;
    CDXInfoBox& box =
        Add<CDXInfoBox>(WritePlainPictures(folder, {kMagenta, kCyan}).Join(L"|"), CDXInfoBox::Mode::Slideshow);
    // Two pictures take turns over the six faces, so the front is magenta, the back cyan and the
    // left side magenta again.
    for (const auto& [eye, color] :
         {std::pair{NQVector3{0, 0, -12}, kMagenta}, {{0, 0, 12}, kCyan}, {{-12, 0, 0}, kMagenta}}) {
        LookFrom(eye);
        EXPECT_THAT(NextFrame().At(240, 135), IsColor(color));
    }
    // The ray runs parallel to the z axis and passes beside the box's face; 5 units off centre
    // still hits, 5.4 does not.
    EXPECT_TRUE(box.HitTest({{5, 0, -20}, {0, 0, 1}})) << "its bounding sphere counts";
    EXPECT_FALSE(box.HitTest({{5.4f, 0, -20}, {0, 0, 1}}));
}

using Tunnel = SceneTest;

TEST_F(Tunnel, MovesAtOnceAndIsBoostedByImpactsOrAfterAWhile) {
    // Holds the clock still while Run passes scene time, so the long runs below cannot set off the
    // boost that comes after a while.
    FixedClock clock;
    const CDXTunnel& tunnel = Add<CDXTunnel>();
    const auto travel = [&](float durationMs) {
        const double before = tunnel.GetDistance();
        Run(durationMs);
        return tunnel.GetDistance() - before;
    };
    EXPECT_GT(travel(100), 0.05);
    travel(20000);
    // The opening boost has died away after 20 s, which makes the later ones measurable.
    EXPECT_LT(travel(1000), 0.01);

    source.impact = 51;
    EXPECT_GT(travel(1000), 2);
    travel(20000);
    // No new impact is given; only the clock moves on.
    clock.Advance(7501ms);
    EXPECT_GT(travel(1000), 2);
}

TEST(TunnelLayout, SegmentsJoinAndRepeatEveryThreeUnitsHoweverFarItHasGone) {
    // The first depth is minus the distance modulo 3, so 4.5 gives -1.5. Near 3e7 neighbouring
    // floats are 2 apart, so the 0.01 survives only if the remainder is taken in double precision
    // before narrowing.
    for (const auto& [distance, firstDepth] : {std::pair{0.0, 0.0f}, {4.5, -1.5f}, {3e7 + 0.01, -0.01f}}) {
        const std::vector<TubeShape> segments = LayOutTunnel(distance);
        EXPECT_THAT(segments.front().start.center, IsNearVector(NQVector3{0, 0, firstDepth}));
        EXPECT_GE(segments.back().end.center.z, 60);
        for (size_t i = 1; i < segments.size(); ++i) {
            // Compared exactly, because even a tiny difference between one end and the next start
            // could show as a gap.
            ASSERT_EQ(segments[i].start.center, segments[i - 1].end.center);
            // The texture coordinate starts at 0, 1/3 and 2/3 in turn, so one picture spans three
            // segments.
            ASSERT_NEAR(segments[i].start.u, i % 3 / 3.0, 1e-6);
        }
    }
}

using DotFountain = SceneTest;

TEST_F(DotFountain, BurstsComeAtTheStartAndWithImpactAndShrinkAway) {
    using enum CDXDotFountain::Mode;
    for (const auto& [mode, burst, lifeMs] :
         {std::tuple{Cloud, 40u, 4600.0f}, {Fountain, 10u, 15350.0f}, {Ring, 60u, 9200.0f}}) {
        const auto& particles = Add<CDXDotFountain>(mode).GetParticles();
        // 75 is just too weak for a burst and 76 is enough, so the first particles come from the
        // start alone.
        source.impact = 75;
        Run(200);
        EXPECT_EQ(particles.size(), burst);
        source.impact = 76;
        // For Cloud this is 4400 ms after the start: the first burst lives until 4600 and the
        // second until about 4800, so both are there. 500 ms later both have gone.
        Run(lifeMs - 400);
        EXPECT_EQ(particles.size(), 2 * burst);
        Run(500);
        EXPECT_EQ(particles.size(), 0u);
    }
}

TEST_F(DotFountain, BallsRiseEightUnitsBounceAndComeToRestOnTheFloor) {
    const auto& particles = Add<CDXDotFountain>(CDXDotFountain::Mode::Fountain).GetParticles();
    const auto highestDuring = [&](float durationMs) {
        float highest = 0;
        for (int frame = 0; frame < CountFrames(durationMs); ++frame) {
            Run(kFrameMs);
            highest = std::max(highest, particles.front()->position.y);
        }
        return highest;
    };
    EXPECT_NEAR(highestDuring(1800), 8.1, 0.3);
    // A bounce keeps three quarters of the speed, and height goes with its square: 8.1 * 0.5625 is
    // about 4.6.
    EXPECT_NEAR(highestDuring(1400), 8.1 * 0.75 * 0.75, 0.4);
    Run(8000);
    EXPECT_LT(highestDuring(100), 0.1) << "lower than its first radius";
    // At rest the centre stays above the floor by the ball's radius, which has shrunk by then.
    EXPECT_GT(particles.front()->position.y, 0);
}

class Pong : public SceneTest {
protected:
    void SetUp() override {
        // The base has to set up the core before anything can be added to it.
        SceneTest::SetUp();
        pong = &Add<CDXPong>();
    }

    // The paddles' meshes follow them only when they are drawn.
    void Play(float durationMs) {
        for (int frame = 0; frame < CountFrames(durationMs); ++frame) {
            Run(kFrameMs);
            pong->DrawTree(DXPass::Main);
        }
    }
    // Replaces the ball's place and speed in mid-game. The serve comes at about 3 s, so the tests
    // play 3100 ms first; otherwise it would overwrite these values.
    void SendBall(const NQVector3& from, const NQVector3& velocity) {
        pong->GetBall().position = from;
        pong->GetBall().GetVelocityAction()->velocity = velocity;
    }
    std::vector<NQString> GetMessages() const { return pong->GetTextCannon().GetMessages(); }

    CDXPong* pong = nullptr;
};

TEST_F(Pong, TheFirstFrameStartsOneGameEvenWithoutAPicture) {
    source.cover.reset();
    const HiddenFile logo(FindLogoFile());
    Play(500);
    EXPECT_THAT(GetMessages(), ElementsAre(L"Dead Ball", L"New Game"));
    EXPECT_THAT(std::wstring(core.GetTextOverlay().GetText()),
                testing::EndsWith(L": 0\r\nThe Band: 0\r\nTakeover with 'W' / 'S'"));

    Play(2400);
    // 2900 ms after the start the ball still waits in the middle; by 3200 ms it has been served.
    EXPECT_EQ(pong->GetBall().position, NQVector3{});
    Play(300);
    EXPECT_GT(std::abs(pong->GetBall().position.x), 0.5);
    EXPECT_THAT(GetMessages(), testing::IsEmpty());
}

TEST_F(Pong, APaddleGoesToMeetTheBallAndReturnsItFaster) {
    Play(3100);
    SendBall({3, 0, 0}, {-4, 1, 0});
    // The ball covers 8 units to the left at 4 per second in 2 s and climbs about 2 units
    // meanwhile, which is where the paddle has to be. It comes back faster than the 4 it arrived
    // with.
    Play(2300);
    EXPECT_NEAR(pong->GetLeftPlayer().paddle.position.y, 2, 1.5);
    EXPECT_GT(pong->GetBall().GetVelocityAction()->velocity.x, 4.5);
    EXPECT_EQ(pong->GetRightPlayer().score, 0);
}

TEST_F(Pong, AMissScoresForTheOtherSideUntilTheTrackChanges) {
    Play(3100);
    // Placed so close to the left edge and so high that the paddle has no time to reach it.
    SendBall({-5.3f, 3.9f, 0}, {-8, 0, 0});
    Play(100);
    EXPECT_EQ(pong->GetRightPlayer().score, 1);
    EXPECT_THAT(GetMessages(), ElementsAre(L"The Band Scored!"));

    source.artist = L"Another";
    // A new track resets the score, and the right player takes the artist's name.
    source.fileChanged = true;
    NextFrame();
    EXPECT_EQ(pong->GetRightPlayer().score, 0);
    EXPECT_EQ(pong->GetRightPlayer().name, L"Another");
}

TEST_F(Pong, TheBallStillSpinsAfterDaysOfPlay) {
    Play(3100);
    CPosition& ball = pong->GetBall();
    ball.secondVector = {3e6f, -3e6f, 3e6f};  // Where five days of spinning take it.
    ball.GetVelocityAction()->secondVelocity = {5, -5, 5};
    // At 3e6 neighbouring floats are 0.25 apart, so the small turn of a single frame could be
    // rounded away. Bringing the angles back below a full turn restores the precision.
    Play(100);
    const NQVector3 angles = ball.secondVector;
    Play(100);
    for (const auto axis : {&NQVector3::x, &NQVector3::y, &NQVector3::z}) {
        EXPECT_LT(std::abs(angles.*axis), 2 * kPi);
        // 5 radians per second for 100 ms make 0.5.
        EXPECT_NEAR(std::abs(ball.secondVector.*axis - angles.*axis), 0.5, 0.05);
    }
}

TEST_F(Pong, TheKeysTakeTheRightPaddleOverForEightSeconds) {
    const auto holdKey = [&](int key, float durationMs) {
        std::array<BYTE, 256> keys{};
        // The high bit marks a key as held down. The state belongs to the calling thread, so no
        // real key press or window focus is needed.
        keys[key] = 0x80;
        ::SetKeyboardState(keys.data());
        Play(durationMs);
        keys[key] = 0;
        ::SetKeyboardState(keys.data());
    };
    // The game moves the paddle itself through this action, so its absence shows that the player
    // is in control.
    const auto isSteered = [&] {
        return pong->GetRightPlayer().paddle.FindAction(PositionActionId::AccelerateToPoint);
    };
    holdKey('W', 600);
    EXPECT_NEAR(pong->GetRightPlayer().paddle.position.y, 4, 0.1);
    holdKey('S', 1000);
    EXPECT_NEAR(pong->GetRightPlayer().paddle.position.y, -8, 0.1);
    // The eight seconds count from the last key: after 7800 ms the player still has the paddle,
    // after 8200 ms the game has it back.
    Play(7800);
    EXPECT_FALSE(isSteered());
    Play(400);
    EXPECT_TRUE(isSteered());
}

using TextCannon = SceneTest;

TEST_F(TextCannon, MessagesTakeTheirPlaceAndFadeInTheLastThird) {
    CDXTextCannon& cannon = Add<CDXTextCannon>();
    const auto fire = [&](uint32_t placement) {
        // Lets the previous message run out, so that the frame shows only the new one.
        Run(1100);
        cannon.Fire({.text = L"HHHH", .color = NQRgb(255, 0, 0), .fadeIn = false, .placement = placement});
        return NextFrame();
    };
    cannon.Fire({.text = L"Fading in"});
    EXPECT_EQ(Share(Render(), kBlack), 1) << "it does not flash before its first update";

    const NQRect top = FindContent(fire(0)), bottom = FindContent(fire(kTextBottom | kTextCenter));
    // 0.15 * 480 is 72 pixels; placement 0 means the upper left.
    EXPECT_NEAR(top.left, 0.15 * kScreen.cx, 4);
    EXPECT_LT(top.bottom, kScreen.cy / 4);
    EXPECT_GT(bottom.top, 3 * kScreen.cy / 4);

    const Capture middle = fire(kTextCenter | kTextMiddle);
    EXPECT_NEAR(FindContent(middle).Center().x, 240, 3);
    EXPECT_NEAR(FindContent(middle).Center().y, 135, 3);
    Run(600);
    // Still identical after 600 ms, so the fade has not begun.
    EXPECT_EQ(NextFrame(), middle);
    Run(200);
    // A little past 800 ms the red has halved from 0xFF to 0x80. That fits a life of 1000 ms,
    // whose last third begins at 667 ms and is half over at 833.
    EXPECT_GT(Share(NextFrame(), 0x800000), 0.8 * Share(middle, kRed));
}

}  // namespace
