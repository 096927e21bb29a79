/*
 * Drives the track page as a player would and judges it by the colours that appear in its window,
 * the files in the work folder and the stored settings. A fake player supplies the fields and the
 * picture, and the fixture installs a small page whose background colour is the genre, so each new
 * track can be recognised by colour. Show creates the window, and from then on a poll picks up
 * track changes while the test pumps messages. Other cases interrupt an installation, replace a
 * browser that is ending and feed hostile tags to the shipped pages.
 */
#include "web/trackinfo/track_info_visualization.h"

#include "base/bstr.h"
#include "browser/browser.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "runtime/ipc/client.h"
#include "runtime/thread/event.h"
#include "support/capture.h"
#include "support/colors.h"
#include "support/input.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/recording_menu.h"
#include "support/served_package.h"
#include "web/trackinfo/page_paths.h"
#include "web/view/browser_process.h"
#include "web/view/web_wnd.h"
#include "web/web_fixture.h"

namespace {

using testing::UnorderedElementsAre;

// The link covers the top left 99 pixels, the picture the next 99 to its right, and the third
// point lies below both.
constexpr POINT kOnLink{20, 20};
constexpr POINT kOnPicture{150, 50};
constexpr POINT kOnBackground{20, 150};
constexpr int32_t kPipeAttemptsMs = 1000;

// Its background is the track's genre.
constexpr char kTestPage[] =
    "<link rel=stylesheet href=parts/style.css><body bgcolor=TRACKINFO_INSERT_GENRE>"
    "<a href=TRACKINFO_OPENPAGE_second.html></a><img src=\"TRACKINFO_INSERT_IMAGE\">";
// Lies in a subfolder, so the link and the picture are in their places only if the whole folder
// was copied along with the page.
constexpr char kTestStyle[] =
    "a, img { position: fixed; top: 0; left: 0; width: 99px; height: 99px } img { left: 99px }";

// Serves as the factory and as the host it hands out. The fixture owns it as a member, which is
// why DeletingDestructor does nothing.
class TestPlayer final : public INQVisualizationHostFactory, public INQVisualizationHost {
public:
    INQVisualizationHost* CreateHost(INQVisualization*) override { return this; }
    void DeletingDestructor(uint32_t) override {}
    void Update() override {}
    const int8_t* GetWaveform() override { return nullptr; }
    const uint8_t* GetSpectrum() override { return nullptr; }
    // An unknown name yields an empty string, not null, and the caller has to free the result.
    BSTR GetValue(const wchar_t* name) override { return ::SysAllocString(fields[name].c_str()); }
    INQImage* GetImage() override { return picture.get(); }

    void Play(const wchar_t* genre, uint32_t pictureColor) {
        fields[L"Genre"] = genre;
        // The counter grows by one character for each track, from 1 to 11 to 111, so the poll sees
        // a new value even when the genre and the picture are the same.
        fields[kHostFileChangeCounter] += L"1";
        picture = CreateImage();
        picture->Create(64, 64);
        // The picture stores red and blue the other way round from the colours that AwaitColor
        // compares.
        picture->Fill(NQSwapRedBlue(pictureColor));
    }

    std::map<std::wstring, std::wstring> fields;
    NQOwned<INQImage> picture;
};

class TrackInfo : public WebTest {
protected:
    TrackInfo() {
        OpenSettingsKey(GetVisualizationKeyPath(L"Track Info"), NQCreate::IfMissing).Prepare();
        WriteWholeFile(m_pages / L"Test/index.html", kTestPage);
        WriteWholeFile(m_pages / L"Test/parts/style.css", kTestStyle);
        // The marker asks for a width of at least 350 although it stands in an HTML comment.
        WriteWholeFile(m_pages / L"Test/second.html", "<!-- [MinWidth:350] --><body bgcolor=yellow>");
        m_player.Play(L"red", kBlue);
    }

    // The mode is set before the window exists, so the first page made is already the right one.
    void Show(const wchar_t* mode, NQSize size = {400, 300}) {
        m_info->SetProperty(kPropertyCurrentMode, mode);
        ASSERT_TRUE(m_info->Create(m_frame.Get(), 0));
        Resize(size);
    }
    // The first poll always finds a new track, and so makes the second picture.
    void AwaitFirstPoll() const {
        EXPECT_TRUE(PumpUntil([this] { return std::filesystem::exists(m_work / L"image_2.jpg"); }));
    }
    void Resize(NQSize size) { ::MoveWindow(m_info->GetHwnd(), 0, 0, size.cx, size.cy, TRUE); }
    void Choose(const wchar_t* itemText) {
        NQMenuInfo command;
        command.SetText(itemText);
        EXPECT_TRUE(m_info->OnMenuCommand(&command));
    }
    [[nodiscard]] std::wstring GetProperty(const wchar_t* name) { return UniqueBstr(m_info->GetProperty(name)).Get(); }
    [[nodiscard]] std::vector<std::string> ListWorkFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_work))
            names.push_back(entry.path().filename().string());
        return names;
    }

    const std::filesystem::path m_pages = InstallationFolder() / L"Visualizations\\Track Info";
    const std::filesystem::path m_work = GetWorkFolder().GetString();
    // Declared before m_info and so destroyed after it, because the visualization keeps using the
    // player until its own end.
    TestPlayer m_player;
    std::unique_ptr<CTrackInfoVisualization> m_info = std::make_unique<CTrackInfoVisualization>(&m_player);
};

}  // namespace

TEST_F(TrackInfo, FollowsTheTrackAndAPageLink) {
    Show(L"Test");
    EXPECT_THAT(ListWorkFolder(),
                UnorderedElementsAre("index.html", "second.html", "parts", "image_1.jpg", "Generated.html"));
    EXPECT_TRUE(AwaitColor(kOnBackground, kRed));
    EXPECT_TRUE(AwaitColor(kOnPicture, kBlue));
    PumpFor(std::chrono::seconds(1));
    // The picture of the previous round is deleted each time, so image_2 would be gone if a later
    // tick had taken the same track for a new one.
    EXPECT_THAT(ListWorkFolder(), testing::Contains("image_2.jpg")) << "only the first tick finds a new track";

    m_player.Play(L"lime", kRed);
    EXPECT_TRUE(AwaitColor(kOnBackground, kGreen));
    EXPECT_TRUE(AwaitColor(kOnPicture, kRed));
    EXPECT_THAT(ListWorkFolder(),
                UnorderedElementsAre("index.html", "second.html", "parts", "image_3.jpg", "Generated.html"));

    ClickAt(kOnLink);
    EXPECT_TRUE(AwaitColor(kOnBackground, kYellow));
    // The new genre can only show on the index page, since the second page is always yellow. A new
    // track therefore leads back from a followed link.
    m_player.Play(L"blue", kRed);
    EXPECT_TRUE(AwaitColor(kOnBackground, kBlue));

    // The second page's marker still holds.
    Resize({349, 300});
    // 349 is one pixel below the marker's 350, so the window shows the red picture in its middle.
    // On the page this point would be blue.
    EXPECT_TRUE(AwaitColor({175, 150}, kRed));
}

// A browser that has had no page to show for a while ends by itself, and its process runs on for a moment after it
// has stopped listening. A page made then must not take it for broken.
TEST_F(TrackInfo, APageMadeWhileTheBrowserEndsByItselfOpensInTheNextOne) {
    // Forces a new browser to be started, because a process takes the environment variables over
    // only when it is created. They are cleared again below so that the next browser lives
    // normally.
    KillBrowser();
    ::SetEnvironmentVariableW(kIdleLifetimeVariable, L"1000");
    ::SetEnvironmentVariableW(kLingerVariable, L"5000");
    std::make_unique<NQWebWnd>().reset();  // Starts a browser, and shows nothing in it.
    ::SetEnvironmentVariableW(kIdleLifetimeVariable, nullptr);
    ::SetEnvironmentVariableW(kLingerVariable, nullptr);

    const NQWebBrowserProcess& browser = NQWebBrowserProcess::Get();
    const DWORD endingId = browser.GetProcessId();
    // The open handle also keeps Windows from giving the process number to another process, which
    // the comparison of the numbers at the end relies on.
    const UniqueHandle ending(::OpenProcess(SYNCHRONIZE, FALSE, endingId));
    const NQIpcClient pipe(browser.GetServerName());
    // As long as a command would try. Between two connections the pipe is missing for a moment.
    const auto listens = [&](int32_t timeoutMs = kPipeAttemptsMs) {
        return pipe.Connect(timeoutMs, NQIpcClient::WhenBusy::GiveUp).serverSeen;
    };
    // A browser that has just been started may need longer than one ordinary attempt. Without this
    // wait, the next line could take one that is not listening yet for one that has stopped.
    ASSERT_TRUE(listens(static_cast<int32_t>(kPatience.count())));
    ASSERT_TRUE(PumpUntil([&] { return !listens(); }));
    // The case is meaningful only in this gap, when the pipe is gone but the process still runs.
    ASSERT_FALSE(IsSignalled(ending.Get())) << "it has ended already";

    WriteWholeFile(m_pages / L"Long/index.html",
                   "<style>::-webkit-scrollbar { background: blue }</style><body bgcolor=red style='height: 999px'>");
    Show(L"Long");
    EXPECT_TRUE(AwaitColor(kOnBackground, kRed));
    // The page is taller than the window, so a visible scrollbar would make the right edge blue.
    EXPECT_TRUE(AwaitColor({395, 150}, kRed)) << "the page's options reach the new browser too";
    Capture::OfWindow(m_info->GetHwnd()).Save(L"track_page_after_an_ending_browser");
    EXPECT_TRUE(IsSignalled(ending.Get()));
    EXPECT_NE(browser.GetProcessId(), endingId);
    // The case about modes expects an exact list, and this folder would appear in it as one more
    // mode.
    std::filesystem::remove_all(m_pages / L"Long");
}

TEST_F(TrackInfo, ASmallWindowShowsThePictureUnlessThatIsTurnedOff) {
    Show(L"Test", {400, 200});
    EXPECT_TRUE(AwaitColor({200, 150}, kRed));
    Resize({400, 199});
    // Without a marker the page needs a height of 200, so 199 is the first size that is too small.
    // The square picture does not fill the wide window, which leaves the theme's background at the
    // left edge.
    EXPECT_TRUE(AwaitColor({200, 150}, kBlue));
    EXPECT_TRUE(AwaitColor(kOnBackground, NQSwapRedBlue(GetThemeColor(NQThemeColor::Background))));

    Choose(L"Show Cover Art When Small");
    // The size is still too small, but with the option off the page comes back.
    EXPECT_TRUE(AwaitColor({200, 150}, kRed));
}

TEST_F(TrackInfo, TheScrollbarsOptionReachesThePage) {
    WriteWholeFile(m_pages / L"Long/index.html",
                   "<style>::-webkit-scrollbar { background: blue }</style><body bgcolor=red style='height: 999px'>");
    Show(L"Long");
    EXPECT_TRUE(AwaitColor({395, 150}, kRed));
    Choose(L"Enable Scrollbars");
    // The option takes effect in the open window, without creating it again.
    EXPECT_TRUE(AwaitColor({395, 150}, kBlue));
    std::filesystem::remove_all(m_pages / L"Long");
}

TEST_F(TrackInfo, ModesAndOptionsAreStoredEvenWithoutAWindow) {
    // Only folders are modes, so this file must not show up in the list.
    WriteWholeFile(m_pages / L"not a mode.txt", "");
    EXPECT_EQ(GetProperty(kPropertyModes), L"Liner Notes|Simple|Test");
    EXPECT_EQ(GetProperty(kPropertyCurrentMode), L"Simple");
    // A mode is found in any case and reported in the spelling of its folder.
    EXPECT_TRUE(m_info->SetProperty(kPropertyCurrentMode, L"test"));
    EXPECT_EQ(GetProperty(kPropertyCurrentMode), L"Test");

    const auto describeMenu = [this] {
        RecordingMenu menu;
        // Only group 0 has entries. For another number nothing is added and the answer is false.
        EXPECT_FALSE(m_info->AddMenuItems(&menu, 1));
        EXPECT_TRUE(m_info->AddMenuItems(&menu, 0));
        return menu.entries;
    };
    const auto describeSettings = [this] {
        return m_info->ReadSetting(L"Enable Scrollbars") + L"|" + m_info->ReadSetting(L"Show Cover Art When Small");
    };
    // Only the lower-case word turns the option on, so the menu below shows no tick for it.
    m_info->WriteSetting(L"Enable Scrollbars", L"Enable");
    EXPECT_THAT(describeMenu(), testing::ElementsAre(L"1000 Enable Scrollbars", L"1001 Show Cover Art When Small [x]"));
    // Exactly one of the two scrollbar texts may switch the option. If both did, the second would
    // undo the first.
    for (const wchar_t* item : {L"enable scrollbars", L"Show Cover Art When Small", L"Enable"})
        Choose(item);
    EXPECT_STREQ(describeSettings(), L"enable|disable");
    EXPECT_THAT(describeMenu(), testing::ElementsAre(L"1000 Enable Scrollbars [x]", L"1001 Show Cover Art When Small"));
    for (const wchar_t* item : {L"Enable Scrollbars", L"Show Cover Art When Small"})
        Choose(item);
    // Back at their defaults, both settings read as empty: a word is stored only for a choice that
    // differs from the default.
    EXPECT_STREQ(describeSettings(), L"|");
}

TEST_F(TrackInfo, ATemplateInTheWorkFolderIsUsedWhereItLiesAndAMissingOneGivesABlankPage) {
    Show(L"Test");
    // A poll that came later would build the mode's page again and replace the one made below.
    AwaitFirstPoll();
    WriteWholeFile(m_work / L"inner/index.html", "<body bgcolor=lime>");
    m_info->GeneratePage((m_work / L"inner\\index.html").c_str());
    EXPECT_TRUE(AwaitColor(kOnBackground, kGreen));
    // Copying would have brought in the template's folder in place of this file, so its presence
    // shows that the template was used where it lies.
    EXPECT_TRUE(std::filesystem::exists(m_work / L"second.html"));

    m_info->SetMode(L"Missing");
    EXPECT_TRUE(AwaitColor(kOnBackground, 0xFFFFFF));
}

TEST_F(TrackInfo, ExpansionFallsBackOnTheLogoAndAnswersOnlyAPageThatWasWritten) {
    const TemporaryFolder folder;
    const NQString templatePath = (folder / L"page.html").c_str();
    const auto expand = [&](const NQString& path) {
        return std::filesystem::path(m_info->ExpandTemplate(L"TRACKINFO_INSERT_IMAGE \u20AC\u00E9", path).GetString());
    };
    // Expansion has to create the work folder itself when it is missing.
    std::filesystem::remove_all(m_work);
    // A template with a web address has no local folder to write to, so its result goes to the
    // work folder. For a local template it goes next to the template.
    EXPECT_EQ(expand(L"http://player.invalid/a/index.html"), m_work / L"Generated.html");
    EXPECT_THAT(ListWorkFolder(), UnorderedElementsAre("image_1.jpg", "Generated.html"));

    m_player.picture.reset();
    EXPECT_THAT(ReadWholeFile(expand(templatePath)), testing::EndsWith("\\Default Art\\Logo.png &#8364;\xE9"));

    std::filesystem::remove(folder / L"Generated.html");
    EXPECT_STREQ(CTrackInfoVisualization(nullptr).ExpandTemplate(L"text", templatePath), L"");
    // A folder with the name of the output file makes the writing fail, and the empty path tells
    // the caller that there is no page.
    std::filesystem::create_directory(folder / L"Generated.html");
    EXPECT_EQ(expand(templatePath), L"");
}

TEST_F(TrackInfo, ThePlayerMayDeleteItOrDestroyItsWindowDuringAnInstallation) {
    ChooseEngine(L"Chromium");
    // The first destroys only the window, the second the whole object, each while Create is still
    // running further up the stack.
    const std::function<void()> interruptions[] = {[this] { ::DestroyWindow(m_info->GetHwnd()); },
                                                   [this] { m_info.reset(); }};
    for (const auto& interrupt : interruptions) {
        KillBrowser();
        ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {});
        package.Stall();
        const WhileDownloading interruption(package, [&] {
            // The interruption comes before the cancelling, so by the time the installation
            // returns to Create, the window or the object is already gone. Create must notice this
            // and not touch its members.
            interrupt();
            m_tools.CancelWaitMessages();
        });
        m_info = std::make_unique<CTrackInfoVisualization>(&m_player);
        EXPECT_FALSE(m_info->Create(m_frame.Get(), 0));
        // Neither way may leave a child window behind in the player's frame.
        EXPECT_FALSE(::GetWindow(m_frame.Get(), GW_CHILD));
    }
}

TEST_F(TrackInfo, TheShippedPagesShowHostileTagsAsTextAndNeedNoNetwork) {
    // Tries to close an attribute and a tag, to run a script and to smuggle in a placeholder, and
    // adds characters from outside ASCII.
    const wchar_t* hostile = L"\"><body bgcolor=red><script>x</script> TRACKINFO_INSERT_ALBUM \U0001F3B5\u00E9";
    for (const wchar_t* field : {L"Name", L"Artist", L"Album", L"Lyrics", L"Rating", L"Comment"})
        m_player.fields[field] = hostile;
    m_player.Play(L"Jazz", kBlue);
    Show(L"Simple", {960, 540});
    // Without this the first poll could replace one of the pages generated below.
    AwaitFirstPoll();

    // The lyrics page exists only after a mode's folder has been copied to the work folder, so it
    // cannot come first.
    const std::tuple<const wchar_t*, std::filesystem::path, POINT> pages[] = {
        {L"track_info_simple", m_pages / L"Simple\\index.html", {220, 270}},
        {L"track_info_details", m_pages / L"Liner Notes\\index.html", {100, 270}},
        {L"track_info_lyrics", m_work / L"lyrics.html", {100, 270}},
    };
    for (const auto& [name, page, onCover] : pages) {
        // Clears the window to white, because the blue cover of the previous page would otherwise
        // pass for that of the next.
        m_info->GeneratePage({});
        EXPECT_TRUE(AwaitColor(onCover, 0xFFFFFF));
        m_info->GeneratePage(page.c_str());
        EXPECT_TRUE(AwaitColor(onCover, kBlue)) << name;
        Capture::OfWindow(m_info->GetHwnd()).Save(name);

        NQString text;
        text.LoadFile((m_work / L"Generated.html").c_str());
        // The escaped tag has to occur at least once. It is cut out because the placeholder name
        // inside it would be found by the search for leftovers.
        EXPECT_GT(text.Replace(L"&quot;&gt;&lt;body bgcolor=red&gt;&lt;script&gt;x&lt;/script&gt; "
                               L"TRACKINFO_INSERT_ALBUM &#127925;\u00E9",
                               L""),
                  0);
        text.Replace(L"%20TRACKINFO_INSERT_ALBUM", L"");
        // What remains may contain no unescaped tag, no unfilled placeholder and no address that
        // would need the network.
        for (const wchar_t* leftover : {L"<body bgcolor", L"TRACKINFO_INSERT_", L"TrackInfo_", L"://"})
            EXPECT_LT(text.Find(leftover), 0) << name << ": " << leftover;
    }
}
