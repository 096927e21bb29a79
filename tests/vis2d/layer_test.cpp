/*
 * Builds small layer trees in a script, renders frames and checks the pixels or the order of
 * layers that results. Most tests clear the script for each case, add Flush layers or groups under
 * the root, render, and then read the frame with PixelAt, LitBounds or CopyPixels. Compositing is
 * held to PlainComposite on noise, while switching, clearing and nesting are checked with flat
 * colours whose place and value can be worked out by hand. The insert and move tests compare an
 * outline string in which brackets enclose a group's children.
 */
#include <gmock/gmock.h>

#include "core/convert/numbers.h"
#include "vis2d/banding.h"
#include "vis2d/plain_blend.h"
#include "vis2d/script_fixture.h"

namespace {

class Layers : public ScriptTest {
protected:
    // The default rectangle covers the whole parent, so a fill without one overwrites whatever lay
    // there before.
    void AddFill(CVisLayerGroup& group, const wchar_t* color, const wchar_t* rectangle = L"0,0,1,1") {
        AddComponent(group, L"Flush", {{L"Color", color}, {L"Rectangle", rectangle}});
    }
};

TEST_F(Layers, TheSwitchEquationDecidesInWhichFramesALayerDraws) {
    // Beats come in frames 1 and 2, an impact in frame 2.
    const std::pair<const wchar_t*, std::string> cases[] = {
        {L"Every 2nd Frame", ".x.x."}, {L"every 3rd frame", "..x.."}, {L"Beat On", ".xx.."},
        {L"Impact Off", "xx.xx"},      {L"on=beat>1", ".xx.."},       {L"on=(", "....."}};
    for (const auto& [equation, expected] : cases) {
        m_script.Clear();
        // This black fill draws in each frame and wipes the probe colour of the frame before;
        // without it one drawn frame would make all later ones read as drawn.
        AddFill(Root(), L"0");
        AddComponent(Root(), L"Flush", {{L"Color", L"0x010101"}, {L"OnEquation", equation}});
        // This frame is rendered before the recording starts and has no place in the expected
        // string.
        RenderFrame();
        std::string drawn;
        for (int frame = 0; frame < 5; ++frame) {
            // Frame 1 has a beat at an unchanged level and frame 2 has a beat with the level up
            // from 100 to 101, which tells Beat On (.xx..) from Impact Off (xx.xx). The equation
            // that cannot be parsed, on=(, must never draw.
            Data().beat = frame == 1 || frame == 2 ? 7 : 0;
            Data().level = frame == 2 ? 101 : 100;
            RenderFrame();
            drawn += PixelAt(Frame(), 0, 0) ? 'x' : '.';
        }
        EXPECT_EQ(drawn, expected) << equation;
    }
}

TEST_F(Layers, AGroupLandsByItsOutputModeExceptWhereItIsTransparent) {
    struct Case {
        const wchar_t* mode;
        const wchar_t* transparent;
        uint32_t overColor, overBlack, overWhite;
    };
    constexpr uint32_t kBelow = 0x204080;
    // Channels combine one by one. Averaging 0x204080 with 0x01C0C0 gives (0x20+0x01)/2=0x10, 0x80
    // and 0xA0, so 0x1080A0; adding them gives 0x21 and two channels that stop at 0xFF. The key
    // 0xFFFFFFFF hides nothing under Replace, yet under the average it leaves white out. Mode 3
    // draws nothing at all.
    for (const Case& group :
         {Case{L"Replace", L"0xFFFFFFFF", 0x01C0C0, 0, 0xFFFFFF},
          Case{L"Replace", L"0x000000", 0x01C0C0, kBelow, 0xFFFFFF},
          Case{L"Blend (50 / 50)", L"0xFFFFFFFF", 0x1080A0, 0x102040, kBelow},
          Case{L"2", L"0x01C0C0", kBelow, kBelow, 0xFFFFFF}, Case{L"Add", L"0", 0x21FFFF, kBelow, 0xFFFFFF},
          Case{L"3", L"0", kBelow, kBelow, kBelow}}) {
        m_script.Clear();
        AddFill(Root(), L"0x204080");
        CVisLayerGroup& inner =
            *AddGroup(Root(), {{L"OutputMode", group.mode}, {L"TransparentColor", group.transparent}}).GetGroup();
        // Only the top and bottom tenths are filled, so the rows 0, 15 and 29 read below meet the
        // colour, untouched black and white.
        AddFill(inner, L"0x01C0C0", L"0,0,1,0.1");
        AddFill(inner, L"0xFFFFFF", L"0,0.9,1,1");
        RenderFrame();
        SCOPED_TRACE(testing::Message() << group.mode << " " << group.transparent);
        EXPECT_EQ(PixelAt(Frame(), 39, 0), group.overColor);
        EXPECT_EQ(PixelAt(Frame(), 39, 15), group.overBlack);
        EXPECT_EQ(PixelAt(Frame(), 39, 29), group.overWhite);
    }
}

// Rows beyond the top or the bottom pile up on the edge row in their order, which matters when they blend or add.
TEST_F(Layers, AGroupLandsAsThePlainLoopSaysHoweverTheRowsAreCut) {
    constexpr uint32_t kKey = 0x00123456;
    const std::pair<const wchar_t*, const wchar_t*> modes[] = {
        {L"0", L"0xFFFFFFFF"}, {L"0", L"0x123456"}, {L"1", L"0x123456"}, {L"2", L"0x123456"}, {L"3", L"0"}};
    // The later rectangles hang over the sides, and two lie wholly above or below the parent, so
    // that all their rows land on a single edge row.
    const wchar_t* const rectangles[] = {L"0,0,1,1",       L"0.3,0.2,0.9,0.7", L"-0.5,-1.5,0.4,0.6",
                                         L"0.6,0.5,1.7,3", L"0,-3,1,-2",       L"0.9,2,2,2.5"};
    m_area = {0, 0, 41, 29};
    ForEachBanding([&](const CRowBands& bands) {
        for (const auto& [mode, transparent] : modes) {
            for (const wchar_t* rectangle : rectangles) {
                m_script.Clear();
                m_script.SetRowBands(bands);
                CVisLayerGroup& group =
                    *AddGroup(Root(),
                              {{L"OutputMode", mode}, {L"TransparentColor", transparent}, {L"Rectangle", rectangle}})
                         .GetGroup();
                // The first render lays the group out, so that its surface has its final size
                // before noise is written into it. The group has no children that could paint over
                // the noise.
                RenderFrame();
                IVisBuffer& picture = group.GetSurface();
                FillWithNoise(PixelsOf(picture), 1);
                // Random pixels would hardly ever equal the key, so every seventh is set to it to
                // make the transparent path run.
                for (size_t i = 0; i < PixelsOf(picture).size(); i += 7)
                    PixelsOf(picture)[i] = kKey;
                FillWithNoise(PixelsOf(Frame()), 2);
                // The expected picture starts from the frame's noise, which has to be copied
                // before the next render blends into it.
                std::vector<uint32_t> expected = CopyPixels(Frame());
                PlainComposite(expected, Frame().GetSize(), PixelsOf(picture), picture.GetSize(),
                               group.GetArea().TopLeft(), NQTextToInt(mode), TextToColor(transparent));

                RenderFrame();
                EXPECT_TRUE(CopyPixels(Frame()) == expected) << mode << " " << transparent << " " << rectangle;
            }
        }
    });
    m_script.SetRowBands(CRowBands());  // Their workers are gone.
}

TEST_F(Layers, RectanglesNestAndNeverReachOutsideTheParent) {
    // The outer group covers rows 15 to 30 of a 40 by 30 frame. Half of its 15 rows is cut to 7,
    // hence the bottom at 22. The third case starts at -10 and is 20 wide; it is pushed in from
    // the left and not cut, so it lights columns 0 to 20. The last four, among them one only 4
    // pixels wide, one with its corners swapped and two that are huge, draw nothing, and the
    // render still succeeds.
    const std::pair<const wchar_t*, NQRect> cases[] = {{L"Right Half", {20, 15, 40, 30}},
                                                       {L"Top Half", {0, 15, 40, 22}},
                                                       {L"-0.25,-2,0.25,0.5", {0, 15, 20, 22}},
                                                       {L"0.75,0.4,3,3", {30, 21, 40, 30}},
                                                       {L"0,0,0.1,1", {}},
                                                       {L"1,1,0,0", {}},
                                                       {L"0,0,1e4,1e4", {}},
                                                       {L"1,0,1e30,1", {}}};
    for (const auto& [rectangle, lit] : cases) {
        m_script.Clear();
        CVisLayerGroup& outer = *AddGroup(Root(), {{L"Rectangle", L"Bottom Half"}}).GetGroup();
        AddFill(*AddGroup(outer, {{L"Rectangle", rectangle}, {L"ClearEachFrame", L"Yes"}}).GetGroup(), L"0x0000FF");
        EXPECT_EQ(RenderFrame(), kVisOk);
        EXPECT_EQ(LitBounds(Frame()), lit) << rectangle;
    }
}

TEST_F(Layers, AGroupKeepsItsPictureUnlessItClearsEachFrame) {
    for (const bool clears : {false, true}) {
        m_script.Clear();
        CVisLayerGroup& group = *AddGroup(Root(), {{L"ClearEachFrame", clears ? L"1" : L"0"}}).GetGroup();
        // The fill draws only once, so what the second frame shows must come from the picture that
        // the group kept.
        AddComponent(group, L"Flush", {{L"Color", L"0x0000FF"}, {L"OnEquation", L"Once"}});
        RenderFrame();
        RenderFrame();
        EXPECT_EQ(LitBounds(Frame()).IsEmpty(), clears);
    }
}

TEST_F(Layers, InsertingGoesAfterAComponentOrIntoAGroup) {
    constexpr int kFlush = 1, kText = 5, kImage = 6;
    // Rendering first means that the layers inserted below join a script that has already run.
    RenderFrame();
    EXPECT_TRUE(m_script.InsertLayer(kText, nullptr));
    EXPECT_TRUE(m_script.InsertLayer(CVisualization::kGroupLayer, nullptr));
    // A null position inserts at the front, so the group, added after the text, is now child 0.
    CVisLayerPiece* group = Root().GetChildren()[0].get();
    EXPECT_TRUE(m_script.InsertLayer(kImage, group));
    EXPECT_TRUE(m_script.InsertLayer(kFlush, group->GetGroup()->GetChildren()[0].get()));
    EXPECT_FALSE(m_script.InsertLayer(13, nullptr));
    EXPECT_FALSE(m_script.InsertLayer(-1, nullptr));
    EXPECT_EQ(Outline(Root()), L"[Image Flush] Text");

    // The new layers were laid out as they came.
    Configure(*group->GetGroup()->GetChildren()[1], {{L"Color", L"0x0000FF"}});
    RenderFrame();
    EXPECT_EQ(LitBounds(Frame()), m_area);
}

TEST_F(Layers, MovingWalksThroughGroupsAndStopsAtTheEnds) {
    CVisLayerPiece* piece = &AddComponent(Root(), L"Flush");
    AddComponent(*AddGroup(Root()).GetGroup(), L"Text");
    AddComponent(Root(), L"Image");
    // The path down from places[0]: a layer meeting a group enters it at the top, passes its
    // children, and leaves it on the far side before it passes the next sibling. Moving up
    // retraces the same steps.
    const std::vector<std::wstring> places = {L"Flush [Text] Image", L"[Flush Text] Image", L"[Text Flush] Image",
                                              L"[Text] Flush Image", L"[Text] Image Flush"};
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_TRUE(m_script.MoveLayer(piece, CVisualization::kMoveDown));
        EXPECT_EQ(Outline(Root()), places[i]);
    }
    EXPECT_FALSE(m_script.MoveLayer(piece, CVisualization::kMoveDown));
    // Zero is neither direction and is refused, as is a null piece further down. A refused move
    // leaves the order alone, since the walk back up starts from the last place.
    EXPECT_FALSE(m_script.MoveLayer(piece, 0));
    for (size_t i = places.size() - 1; i > 0; --i) {
        EXPECT_TRUE(m_script.MoveLayer(piece, CVisualization::kMoveUp));
        EXPECT_EQ(Outline(Root()), places[i - 1]);
    }
    EXPECT_FALSE(m_script.MoveLayer(piece, CVisualization::kMoveUp));
    EXPECT_FALSE(m_script.MoveLayer(nullptr, CVisualization::kMoveUp));
}

TEST_F(Layers, ComponentKindsAreListedByCategoryAndFoundByExactIdentifier) {
    const CComponentManager& kinds = m_script.GetComponentManager();
    NQStringArray names;
    NQNumberArray<int> indexes;
    kinds.GetComponentList(ComponentCategory::Effect, names, indexes);
    EXPECT_STREQ(names.Join(L","), L"Dynamic Transform,Flush,Super Transform,Transform");
    // Names come in alphabetical order, and each index stands at the position of its name, so
    // Flush is kind 1 here.
    EXPECT_EQ(indexes, (NQNumberArray<int>{12, 1, 10, 0}));
    kinds.GetComponentList(ComponentCategory{2}, names, indexes);
    // The arrays still hold the effects from the call before, so a category without components has
    // to empty them.
    EXPECT_TRUE(names.IsEmpty() && indexes.IsEmpty());

    // The two identifiers differ only in the case of one letter, and the second must not be found.
    EXPECT_EQ(kinds.Find(L"36267E6D-70E1-435e-9E2A-428EEA2D3C7E"), 1);
    EXPECT_EQ(kinds.Find(L"36267E6D-70E1-435E-9E2A-428EEA2D3C7E"), -1);
}

}  // namespace
