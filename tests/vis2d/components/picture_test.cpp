// Pictures in scripts: finding their files, the Image component, and the Spectrum Analyzer's picture mode.

#include <gmock/gmock.h>

#include <cstring>

#include "runtime/app/images.h"
#include "support/colors.h"
#include "vis2d/components/image.h"
#include "vis2d/script_fixture.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_files.h"

namespace {

// Tests add a component after Flush, then compare single pixels and the lit bounds of a 40 x 30
// frame.
class Pictures : public ScriptTest {
protected:
    Pictures() {
        RenderFrame();
        AddComponent(Root(), L"Flush");
    }

    // Saves an 8 x 8 picture of one colour. Fill takes red and blue in the opposite order to the
    // pixels read back from the frame, so without the swap the red file would show blue.
    std::wstring MakeSquare(const wchar_t* name, uint32_t pixel) {
        const std::wstring path = m_folder / name;
        const NQOwned<INQImage> image = CreateImage();
        image->Create(8, 8);
        image->Fill(NQSwapRedBlue(pixel));
        EXPECT_TRUE(image->Save(path.c_str(), 100));
        return path;
    }

    // Does not use plain RenderFrame, after which a picture can still be loading and its place
    // dark.
    uint32_t DrawPixel(int x, int y) {
        RenderFrameWithPictures();
        return PixelAt(Frame(), x, y);
    }

    // A new cover path alone must change nothing: the second draw still expects red, and only
    // trackChanged brings blue. The last frame drawn stays in place, so a caller can measure its
    // bounds afterwards.
    void ExpectToFollowTheCover(int x, int y) {
        Data().strings[LegacyString::CoverArtFile] = m_red;
        EXPECT_EQ(DrawPixel(x, y), kRed);
        Data().strings[LegacyString::CoverArtFile] = m_blue;
        EXPECT_EQ(DrawPixel(x, y), kRed);
        Data().trackChanged = true;
        EXPECT_EQ(DrawPixel(x, y), kBlue);
    }

    // Member initializers run before the constructor's body but after the base class is built, so
    // MakeSquare can already use m_folder.
    const std::wstring m_red = MakeSquare(L"red.png", kRed);
    const std::wstring m_blue = MakeSquare(L"blue.png", kBlue);
};

TEST_F(Pictures, NamesAreLookedForBesideTheScripts) {
    const std::wstring scripts = GetVisKelmorFolder().GetString();
    for (const wchar_t* name : {L"both.txt", L"Images\\both.txt", L"Images\\one.txt"})
        WriteWholeFile(scripts + name, "x");
    // both.txt lies in both folders, and the scripts' own wins over Images. Leading backslashes
    // are dropped before the search. A name that is not found and a cover that is not set both end
    // at Default.gif, while a full path or a web address comes back unchanged.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {m_red, m_red},
        {L"https://example.com/a.png", L"https://example.com/a.png"},
        {L"both.txt", scripts + L"both.txt"},
        {L"\\\\one.txt", scripts + L"Images\\one.txt"},
        {L"missing.png", scripts + L"Images\\Default.gif"},
        {L"COVER_ART", scripts + L"Images\\Default.gif"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_STREQ(ResolveVisImagePath(name.c_str(), Data()), path.c_str());
}

TEST_F(Pictures, ImageShowsTheCoverInItsOwnShapeAndFollowsTheTrack) {
    AddComponent(Root(), L"Image");
    ExpectToFollowTheCover(20, 15);
    // A square fitted into 40 x 30 is 30 wide and centred: (40 - 30) / 2 = 5, so it spans 5 to 35.
    EXPECT_EQ(LitBounds(Frame()), NQRect(5, 0, 35, 30));
}

TEST_F(Pictures, ImageChoosesFromItsListByTheEquation) {
    const std::wstring files = m_red + L"|" + m_blue;
    AddComponent(Root(), L"Image",
                 {{L"ImageFile", files.c_str()},
                  {L"ImageChangeEquation", L"i=beat/100"},
                  {L"MainRectangle", L"Bottom Half"},
                  {L"MaintainAspectRatio", L"No"}});
    // With two files, an index of 0 gives the first and .5 the second; a negative one shows
    // nothing, and .75 comes round to the first again. The corner pixel (0, 29) is lit only if the
    // picture is stretched over the whole half.
    for (const auto& [percent, pixel] : {std::pair(0, kRed), {50, kBlue}, {-1, 0}, {75, kRed}}) {
        Data().beat = percent;
        EXPECT_EQ(DrawPixel(0, 29), pixel) << percent;
    }
    EXPECT_EQ(LitBounds(Frame()), NQRect(0, 15, 40, 30));
}

// A frame whose picture is loading does not count for the equation, so a picture shown in the first frame only shows.
TEST_F(Pictures, ImageShownInTheFirstFrameOnlyShowsOnceItHasLoaded) {
    // The variable i starts at 0, so the first evaluation gives .01, which shows the picture, and
    // each later one gives -1, which hides it. Were the loading frame counted, the second frame
    // would be dark already.
    AddComponent(Root(), L"Image", {{L"ImageFile", m_red.c_str()}, {L"ImageChangeEquation", L"i=if(abs(i),-1,.01)"}});
    for (const uint32_t pixel : {0u, kRed, 0u}) {
        RenderFrame();
        EXPECT_EQ(PixelAt(Frame(), 20, 15), pixel);
        WaitForPictures();
    }
}

// The component keeps a copy of the picture at the size at which it lands; the copy must land as the picture would.
TEST_F(Pictures, ImageLandsAsThePictureItselfWouldAtEveryPlaceAndSize) {
    const std::wstring path = m_folder / L"noise.png";
    {
        const NQOwned<INQImage> noise = CreateImage();
        noise->Create(13, 7);
        for (uint32_t i = 0; i < 13 * 7; ++i)
            noise->SetPixel(i % 13, i / 13, i * i * 2654435761u);
        ASSERT_TRUE(noise->Save(path.c_str(), 100));
    }
    const NQOwned<INQImage> picture = LoadVisImage(path.c_str(), Data(), {0, 0});
    ASSERT_TRUE(picture);
    for (const NQSize area : {NQSize{40, 30}, NQSize{13, 7}, NQSize{7, 13}}) {
        for (const wchar_t* rectangle : {L"0,0,1,1", L"0.1,0.2,0.7,0.9", L"-0.5,-0.25,1.5,1.25", L"0.9,0.9,3,3"}) {
            for (const bool keepAspect : {true, false}) {
                // Made anew for each combination, so that no copy scaled for an earlier size can
                // be reused.
                CImageVisComponent image;
                Configure(image, {{L"ImageFile", path.c_str()},
                                  {L"MainRectangle", rectangle},
                                  {L"MaintainAspectRatio", keepAspect ? L"1" : L"0"}});
                image.SetRect(NQRect::OfSize(area));
                CDibBuffer drawn;
                CDibBuffer expected;
                ASSERT_TRUE(drawn.Create(area) && expected.Create(area));
                // Both surfaces start from the same noise, so a pixel written outside the
                // picture's place shows up as a difference too.
                FillWithNoise(PixelsOf(drawn), 3);
                FillWithNoise(PixelsOf(expected), 3);
                FractionRect place;
                TextToRect(rectangle, place);
                image.Render(drawn, Data());  // Starts the load, and leaves the surface as it was.
                EXPECT_EQ(CopyPixels(drawn), CopyPixels(expected));
                WaitForPictures();
                // Two frames on each side, so that a kept copy has to land right when it is drawn
                // again.
                for (int frame = 0; frame < 2; ++frame) {
                    image.Render(drawn, Data());
                    picture->DrawAllToImage(expected.GetImage(kCurrentImage), place.ToPixels(NQRect::OfSize(area)),
                                            keepAspect ? NQImageFit::KeepAspect : NQImageFit::Stretch);
                }
                EXPECT_EQ(CopyPixels(drawn), CopyPixels(expected))
                    << area.cx << " x " << area.cy << ", " << rectangle << ", " << keepAspect;
            }
        }
    }
}

TEST_F(Pictures, SpectrumBarsShowThePictureOnlyWhereItLies) {
    AddComponent(Root(), L"Spectrum Analyzer",
                 {{L"DrawSource", L"Image"}, {L"BarSpacing", L"0"}, {L"MainRectangle", L"0.25,0,1,1"}});
    std::memset(Data().audio.spectrum, 255, sizeof(Data().audio.spectrum));
    ExpectToFollowTheCover(20, 12);
    // The rectangle starts at 0.25 x 40 = 10. It reaches on to 40, but the bars are lit only as
    // far as the picture goes, to 30.
    EXPECT_EQ(LitBounds(Frame()).left, 10);
    EXPECT_EQ(LitBounds(Frame()).right, 30);
}

}  // namespace
