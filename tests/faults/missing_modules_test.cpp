// The player with one of the product's modules missing from its installation: only without the tools module does it
// refuse to start; without the others each visualization goes on with what it has.

#include <gmock/gmock.h>

#include "faults/pictures.h"
#include "faults/running_player.h"
#include "support/pump.h"

namespace {

using testing::HasSubstr;

// Lets a visualization show what it shows without the module, and keeps that for a person to look at.
void Settle(const RunningPlayer& player, std::wstring_view picture) {
    PumpFor(std::chrono::seconds(3));
    player.SavePicture(picture);
}

// Starts the player on the track page, which must show the track, and closes it again.
void ExpectTheTrackPage(const PlayerInstallation& installation, std::wstring_view picture) {
    RunningPlayer player(installation, L"--vis info");
    ASSERT_TRUE(player.IsShown());
    EXPECT_TRUE(player.ShowsTrackPage());
    player.SavePicture(picture);
    EXPECT_EQ(player.Close(), 0u);
}

TEST(MissingModule, WithoutTheToolsThePlayerSaysWhyInOneLineAndFails) {
    const PlayerInstallation installation;
    ASSERT_TRUE(installation.Remove(L"NQTools.dll"));
    const auto [status, output] = RunPlayerToTheEnd(installation, L"--vis 2d");
    EXPECT_EQ(status, 1u);
    EXPECT_THAT(output, HasSubstr("NQTools.dll\" is missing"));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
}

// The 2D surfaces and every picture and font are the image module's, so the 2D picture stays black; the 3D scenes
// draw through Direct3D and only lose their pictures and text. The track page is the browser's picture.
TEST(MissingModule, WithoutTheImagesThe3DScenesMoveAndTheOthersLiveOn) {
    const PlayerInstallation installation;
    ASSERT_TRUE(installation.Remove(L"NQImage.dll"));
    {
        RunningPlayer player(installation, L"--vis 3d --mode Oscilloscope");
        ASSERT_TRUE(player.IsShown());
        EXPECT_TRUE(player.IsLitAndMoving());
        player.SavePicture(L"faults-no-images-3d");
        EXPECT_EQ(player.Close(), 0u);
    }
    {
        RunningPlayer player(installation, L"--vis 2d --mode Silk");
        ASSERT_TRUE(player.IsShown());
        EXPECT_TRUE(player.ShowsOnly(0));
        Settle(player, L"faults-no-images-2d");
        EXPECT_EQ(player.Close(), 0u);
    }
    ExpectTheTrackPage(installation, L"faults-no-images-info");
}

// The reader fetches what lies on the web: here the package of the engine "Chromium", which the track page then does
// without. Scripts and templates are local files, read directly in its absence.
TEST(MissingModule, WithoutTheReaderTheTrackPageFallsBackToItsOtherEngine) {
    const PlayerInstallation installation;
    ASSERT_TRUE(installation.Remove(L"NQReader.dll"));
    installation.WriteSettings(R"({"Properties": {"Web Browser - WebView Engine": "Chromium"}})");
    ExpectTheTrackPage(installation, L"faults-no-reader-info");
    RunningPlayer player(installation, L"--vis 2d --mode Silk");
    EXPECT_TRUE(player.IsLitAndMoving());
    player.SavePicture(L"faults-no-reader-2d");
    EXPECT_EQ(player.Close(), 0u);
}

// The page says what is wrong in two colours on its background.
TEST(MissingModule, WithoutTheBrowserTheTrackPageSaysSo) {
    const PlayerInstallation installation;
    ASSERT_TRUE(installation.Remove(L"NQWeb.exe"));
    RunningPlayer player(installation, L"--vis info");
    ASSERT_TRUE(player.IsShown());
    EXPECT_TRUE(PumpUntil([&] { return ShowsPlainText(player.Picture()); }));
    player.SavePicture(L"faults-no-browser-info");
    EXPECT_EQ(player.Close(), 0u);
}

}  // namespace
