// The Starfield, the Particle and the Dot Fountain.

#include <gmock/gmock.h>

#include <cstdlib>

#include "support/application.h"
#include "vis2d/components/dot_fountain.h"
#include "vis2d/components/particle.h"
#include "vis2d/components/starfield.h"
#include "vis2d/vis_test_support.h"

namespace {

class Dots : public testing::Test {
protected:
    NQRect DrawOnBlack(CVisComponent& component) {
        // Clearing first makes the returned bounds those of this one frame, whatever was drawn
        // before.
        std::ranges::fill(PixelsOf(m_surface), 0);
        component.Render(m_surface, m_data);
        return LitBounds(m_surface);
    }

    PlainSurface m_surface{{160, 120}};
    FakeLegacyData m_data;
};

TEST_F(Dots, AStarIsProjectedFromItsBirthUntilItPassesTheViewer) {
    constexpr unsigned kSeedOfOneBirth = 1;
    std::srand(kSeedOfOneBirth);
    // The test draws the same random numbers as the component. The first, modulo the density of 2,
    // is the number of stars born, and the next two place the star. A C library whose sequence
    // starts otherwise fails here, not further down.
    ASSERT_EQ(std::rand() % 2, 1);
    const int x = std::rand() % 160;
    const int y = std::rand() % 120;

    CStarfieldVisComponent stars;
    const auto configure = [&](const wchar_t* density) {
        Configure(stars, {{L"StarDensity", density},
                          {L"CreationOffsetScale", L"1"},
                          {L"CreationDistance", L"4096"},
                          {L"Speed", L"2048"},
                          {L"StarColorGradient", L"Black-White"}});
    };
    configure(L"2");
    std::srand(kSeedOfOneBirth);
    // The star is born in this frame but not yet seen. Density 1 then adds none, as any number
    // modulo 1 is 0, so the later frames show this star alone.
    EXPECT_TRUE(DrawOnBlack(stars).IsEmpty());

    configure(L"1");
    // Halving the distance doubles the offset from the middle. With x = 40 and y = 80 the star is
    // at (85, 70) at distance 4096, at (90, 80) at 2048, and gone at 0.
    EXPECT_EQ(DrawOnBlack(stars), NQRect::At({80 + x / 8, 60 + y / 8}, {1, 1}));
    EXPECT_EQ(PixelAt(m_surface, 80 + x / 8, 60 + y / 8), 0xFEFEFEu);
    DrawOnBlack(stars);
    EXPECT_EQ(PixelAt(m_surface, 80 + x / 4, 60 + y / 4), 0x7F7F7Fu);
    EXPECT_TRUE(DrawOnBlack(stars).IsEmpty());
}

TEST_F(Dots, VeryDistantStarsTakeTheLastColor) {
    CStarfieldVisComponent stars;
    Configure(stars, {{L"CreationDistance", L"2000000000"}, {L"StarColorGradient", L"Black-White"}});
    for (int frame = 0; frame < 20; ++frame)
        DrawOnBlack(stars);
    // From so far away the offsets shrink to nothing, and the stars fall on the middle pixel.
    EXPECT_EQ(PixelAt(m_surface, 80, 60), 0xFEFEFEu);
}

TEST_F(Dots, ParticleBlendsItsColorWithRedAndBlueExchanged) {
    // The red of 1 gives 255 and lands in blue. The blue of 1.5 gives 382, of which the low byte
    // 0x7E lands in red. On a ground of 0x80, Add gives 0xFE in red and stops at 0xFF in blue;
    // Subtract gives 0x02 and stops at 0. An unknown mode acts as Replace.
    const std::pair<const wchar_t*, uint32_t> cases[] = {{L"Replace", 0x7E00FF},  {L"Add", 0xFE80FF},
                                                         {L"Subtract", 0x028000}, {L"Average", 0x7F40BF},
                                                         {L"Multiply", 0x808080}, {L"word", 0x7E00FF}};
    for (const auto& [mode, expected] : cases) {
        CParticleVisComponent particle;
        Configure(particle,
                  {{L"ParticleEquation", L"r=.25;d=.3;s=.05"}, {L"ColorEquation", L"r=1;b=1.5"}, {L"BlendMode", mode}});
        std::ranges::fill(PixelsOf(m_surface), 0x808080);
        particle.Render(m_surface, m_data);
        EXPECT_EQ(PixelAt(m_surface, 80, 30), expected) << mode;
        EXPECT_EQ(PixelAt(m_surface, 80, 60), 0x808080u);
    }
}

TEST_F(Dots, ParticleVariablesStartAgainWithNewSettings) {
    CParticleVisComponent particle;
    // The size t grows by .1 a frame, giving widths of 20 and 40. If t outlived Configure, the
    // second round would begin at 60.
    for (int round = 0; round < 2; ++round) {
        Configure(particle, {{L"ParticleEquation", L"t=t+.1;s=t"}});
        EXPECT_EQ(DrawOnBlack(particle).Width(), 20);
        EXPECT_EQ(DrawOnBlack(particle).Width(), 40);
    }
}

TEST_F(Dots, DotFountainAddsItsRingOnImpactsOnly) {
    CDotFountainVisComponent fountain;
    m_data.level = 100;
    EXPECT_TRUE(DrawOnBlack(fountain).IsEmpty());
    // An impact needs a level above 100, so 100 itself draws nothing. The ring shows in the same
    // frame, and its middle stays black.
    m_data.level = 101;
    EXPECT_EQ(DrawOnBlack(fountain), NQRect(59, 37, 105, 84));
    EXPECT_EQ(PixelAt(m_surface, 100, 60), 0x323232u);
    EXPECT_EQ(PixelAt(m_surface, 80, 60), 0u);
}

}  // namespace
