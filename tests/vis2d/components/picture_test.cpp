// Pictures in scripts: finding their files, the Image component, and the Spectrum Analyzer's picture mode.

#include <gmock/gmock.h>

#include <cstring>

#include "runtime/app/images.h"
#include "support/colors.h"
#include "vis2d/script_fixture.h"
#include "vis2d/vis_files.h"

namespace {

class Pictures : public ScriptTest {
protected:
    Pictures() {
        RenderFrame();
        AddComponent(Root(), L"Flush");
    }

    std::wstring MakeSquare(const wchar_t* name, uint32_t pixel) {
        const std::wstring path = m_folder / name;
        const NQOwned<INQImage> image = CreateImage();
        image->Create(8, 8);
        image->Fill(NQSwapRedBlue(pixel));
        EXPECT_TRUE(image->Save(path.c_str(), 100));
        return path;
    }

    uint32_t DrawPixel(int x, int y) {
        RenderFrame();
        return PixelAt(Frame(), x, y);
    }

    void ExpectToFollowTheCover(int x, int y) {
        Data().strings[LegacyString::CoverArtFile] = m_red;
        EXPECT_EQ(DrawPixel(x, y), kRed);
        Data().strings[LegacyString::CoverArtFile] = m_blue;
        EXPECT_EQ(DrawPixel(x, y), kRed);
        Data().trackChanged = true;
        EXPECT_EQ(DrawPixel(x, y), kBlue);
    }

    const std::wstring m_red = MakeSquare(L"red.png", kRed);
    const std::wstring m_blue = MakeSquare(L"blue.png", kBlue);
};

TEST_F(Pictures, NamesAreLookedForBesideTheScripts) {
    const std::wstring scripts = GetVisKelmorFolder().GetString();
    for (const wchar_t* name : {L"both.txt", L"Images\\both.txt", L"Images\\one.txt"})
        WriteWholeFile(scripts + name, "x");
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
    EXPECT_EQ(LitBounds(Frame()), NQRect(5, 0, 35, 30));
}

TEST_F(Pictures, ImageChoosesFromItsListByTheEquation) {
    const std::wstring files = m_red + L"|" + m_blue;
    AddComponent(Root(), L"Image",
                 {{L"ImageFile", files.c_str()},
                  {L"ImageChangeEquation", L"i=beat/100"},
                  {L"MainRectangle", L"Bottom Half"},
                  {L"MaintainAspectRatio", L"No"}});
    for (const auto& [percent, pixel] : {std::pair(0, kRed), {50, kBlue}, {-1, 0}, {75, kRed}}) {
        Data().beat = percent;
        EXPECT_EQ(DrawPixel(0, 29), pixel) << percent;
    }
    EXPECT_EQ(LitBounds(Frame()), NQRect(0, 15, 40, 30));
}

TEST_F(Pictures, SpectrumBarsShowThePictureOnlyWhereItLies) {
    AddComponent(Root(), L"Spectrum Analyzer",
                 {{L"DrawSource", L"Image"}, {L"BarSpacing", L"0"}, {L"MainRectangle", L"0.25,0,1,1"}});
    std::memset(Data().audio.spectrum, 255, sizeof(Data().audio.spectrum));
    ExpectToFollowTheCover(20, 12);
    EXPECT_EQ(LitBounds(Frame()).left, 10);
    EXPECT_EQ(LitBounds(Frame()).right, 30);
}

}  // namespace
