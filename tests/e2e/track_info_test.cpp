// The track page of the real DLL in the player's window, with the real browser process and the shipped templates.

#include "nq/color.h"
#include "player/app/player_window.h"
#include "player/plugin/host_factory.h"
#include "support/browser_window.h"
#include "support/capture.h"
#include "support/colors.h"
#include "support/input.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/scripted_tools.h"
#include "support/served_package.h"

namespace {

using testing::HasSubstr;

constexpr wchar_t kName[] = L"Track Info";
constexpr SIZE kSize{960, 540};
constexpr int kTrackSeconds = 10;
constexpr int kSampleRate = 8000;
constexpr uint32_t kFirstCover = 0xFF0000;
constexpr uint32_t kSecondCover = 0x0000FF;
// Points in client coordinates that are tied to the layout of the shipped templates at kSize; a
// change to either can move the covers or the link away from them.
constexpr POINT kOnSimpleCover{260, 270};
constexpr POINT kOnSleeve{60, 270};
constexpr POINT kOnLyricsLink{610, 48};

class TrackInfo : public testing::Test {
protected:
    void SetUp() override {
        std::wstring error;
        ASSERT_TRUE(m_modules.Load(error)) << error;
        // The playback reads its clock from m_time, so a test changes tracks by moving that number
        // and need not wait.
        m_playback.emplace(std::vector{MakeTrack(L"First", kFirstCover), MakeTrack(L"Second <&>", kSecondCover)},
                           [this] { return m_time; });
        m_factory.emplace(*m_playback, &m_modules.Images());
        m_player.emplace(m_modules, *m_playback, *m_factory, kSize);
    }

    void TearDown() override {
        // The player goes first, then the engine setting, which would otherwise outlive the test
        // and choose the engine for the next one.
        m_player.reset();
        Properties()->DeleteValue(kEngineSetting);
    }

    Track MakeTrack(const wchar_t* name, uint32_t coverColor) {
        // The color in decimal names the file: 0xFF0000 gives 16711680.png and 0x0000FF gives
        // 255.png, so the two covers do not overwrite each other.
        const std::wstring coverFile = m_covers / (std::to_wstring(coverColor) + L".png");
        const NQOwned<INQImage> cover(m_modules.Images().CreateImage());
        cover->Create(64, 64);
        cover->Fill(NQSwapRedBlue(coverColor));
        EXPECT_TRUE(cover->Save(coverFile.c_str(), 100));
        // The samples start out as zero, which is silence: 10 x 8000 = 80000 for each channel.
        const Sound silence(std::vector<int16_t>(kTrackSeconds * kSampleRate * kAudioChannels), kSampleRate);
        return {silence, {{kFieldName, name}, {kFieldLyrics, L"La la"}}, coverFile};
    }

    NQOwned<INQSettingsKey> Properties() const {
        return NQOwned<INQSettingsKey>(m_modules.Tools().OpenSettingsKey(kPropertiesKey, NQCreate::No));
    }

    // Gives or takes what the picture's compression changes.
    [[nodiscard]] bool Shows(POINT point, uint32_t color) const {
        return PumpUntil(
            [&] { return Coarse(Capture::OfClientArea(m_player->Handle()).At(point.x, point.y)) == Coarse(color); });
    }

    [[nodiscard]] std::string ReadPage() const {
        // Looks the page up on disk anew at each call. The result is empty while there is no such
        // file, so the call can be repeated until the expected text appears.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(InstallationFolder())) {
            if (entry.path().filename() == L"Generated.html")
                return ReadWholeFile(entry);
        }
        return {};
    }

    void KillBrowser() const {
        const DWORD processId = BrowserProcessBelow(m_player->Handle());
        // SYNCHRONIZE is needed for the wait below, which makes sure the process is gone before
        // the test goes on.
        const UniqueHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
        ASSERT_TRUE(::TerminateProcess(process.Get(), EXIT_FAILURE));
        ::WaitForSingleObject(process.Get(), INFINITE);
    }

    static constexpr wchar_t kEngineSetting[] = L"Web Browser - WebView Engine";

    TemporaryFolder m_covers;
    double m_time = 0;
    InstalledModules m_modules;
    std::optional<Playback> m_playback;
    std::optional<HostFactory> m_factory;
    std::optional<PlayerWindow> m_player;
};

}  // namespace

TEST_F(TrackInfo, FollowsTheTrackALinkTheModeAndTheWindowAndOutlivesItsBrowser) {
    ASSERT_TRUE(m_player->Show(kName));
    ASSERT_TRUE(m_player->SetMode(L"Simple"));
    EXPECT_TRUE(Shows(kOnSimpleCover, kFirstCover));
    EXPECT_THAT(ReadPage(), HasSubstr("<h1>First</h1>"));

    // The clock now stands at 11 seconds, one second into the second track.
    m_time += kTrackSeconds + 1;
    EXPECT_TRUE(Shows(kOnSimpleCover, kSecondCover));
    EXPECT_THAT(ReadPage(), testing::AllOf(HasSubstr("<h1>Second &lt;&amp;&gt;</h1>"), HasSubstr("2 of 2")));

    ASSERT_TRUE(m_player->SetMode(L"Liner Notes"));
    EXPECT_TRUE(Shows(kOnSleeve, kSecondCover));
    ClickAt(ClientToScreenPoint(m_player->Handle(), kOnLyricsLink));
    // The click is handled later, so the page is read again and again until it holds the lyrics.
    EXPECT_TRUE(PumpUntil([this] { return ReadPage().find("La la") != std::string::npos; }));

    // Too narrow for this page, so the cover fills the height.
    ::SetWindowPos(m_player->Handle(), nullptr, 0, 0, 460, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(Shows({300, 30}, kSecondCover));

    KillBrowser();
    // 22 seconds is past both tracks, which last 20 together, so the playback is back at the
    // first. Its cover can only appear if the page recovers from the loss of its browser.
    m_time += kTrackSeconds + 1;
    EXPECT_TRUE(Shows({300, 30}, kFirstCover));
}

TEST_F(TrackInfo, ShowsThePageWhetherTheChromiumPackageIsRefusedCancelledOrInstalled) {
    ScriptedTools tools;
    Properties()->SetString(kEngineSetting, L"Chromium");
    // One full pass: show the page, end its browser, and replace the player so that the next pass
    // starts from nothing.
    const auto showPage = [this] {
        EXPECT_TRUE(m_player->Show(kName) && m_player->SetMode(L"Simple") && Shows(kOnSimpleCover, kFirstCover));
        KillBrowser();
        m_player.emplace(m_modules, *m_playback, *m_factory, kSize);
    };
    // The library holds only the word "engine" and cannot be loaded, so the page has to appear
    // even once this package is installed.
    const ServedPackage::Files files{{"libcef.dll", "engine"}};
    {
        // The block ends this server before the next one starts.
        const ServedPackage forged(m_modules.Tools(), ServedPackage::kChromium, files);
        forged.SetDigest(std::wstring(64, L'0').c_str());
        showPage();
    }
    {
        ServedPackage stalled(m_modules.Tools(), ServedPackage::kChromium, files);
        stalled.Stall();
        const WhileDownloading cancel(stalled, [&] { EXPECT_TRUE(tools.CancelWaitMessages()); });
        showPage();
    }
    // Neither the refused package nor the cancelled one may get as far as being unpacked.
    EXPECT_FALSE(tools.HasLogged(L"Unpacking"));

    const ServedPackage sound(m_modules.Tools(), ServedPackage::kChromium, files);
    showPage();
    showPage();
    // The first pass downloads and installs the package; the second must find it there and not
    // fetch it again.
    EXPECT_EQ(sound.CountDownloads(), 1u);
}
