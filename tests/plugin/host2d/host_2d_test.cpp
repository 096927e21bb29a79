/*
 * Runs the 2D host in a real window with small scripts on disk and checks its screen, settings,
 * menu, threads and timing. The fixture writes the scripts first; a test may then store settings,
 * which must happen before Start if the host is to begin with them. Start can be called again to
 * replace the host, which shows what was remembered. Most results come about while messages are
 * pumped, so the checks wait for a state instead of reading it once.
 */
#include "plugin/host2d/host_2d.h"

#include <gmock/gmock.h>

#include <chrono>

#include "base/bstr.h"
#include "runtime/thread/worker_pool.h"
#include "support/colors.h"
#include "support/host_2d_fixture.h"
#include "support/process_levels.h"
#include "support/recording_menu.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

// The host in a window of 800 by 600, with three scripts that each fill the upper half with one colour.
class Host2D : public Host2DTest {
protected:
    Host2D() {
        WriteScript(L"red.wzv", "FF0000");
        WriteScript(L"Cool\\green.wzv", "00FF00");
        WriteScript(L"Cool\\blue.wzv", "0000FF");
        // A folder without a script, which must not turn up among the modes.
        WriteWholeFile(m_scripts / L"Empty" / L"notes.txt", "");
    }

    void WriteScript(const wchar_t* name, const std::string& color) {
        // The rectangle is given in fractions of the frame, so 0;0;1;0.5 covers the full width and
        // the upper half.
        WriteWholeFile(
            m_scripts / name,
            R"(<WZV Version="1.0"><Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E"><Properties><Color>)" + color +
                "</Color><Rectangle>0;0;1;0.5</Rectangle></Properties></Component></WZV>");
    }

    void Start() {
        // The old host goes before the new one is created, so the new one finds whatever the old
        // one stored.
        m_host.reset();
        CreateHost(&m_player);
        // Waits until the host has both a frame size and a script, as the tests rely on them
        // straight away.
        ASSERT_TRUE(PumpUntil([&] { return FrameSize().cx > 8 && !m_host->GetScript().GetPath().IsEmpty(); }));
    }

    void Resize(int width, int height) { ::MoveWindow(m_window, 0, 0, width, height, TRUE); }
    NQSize FrameSize() { return m_host->GetScript().GetOutputRect().Size(); }

    std::wstring Property(const wchar_t* name) { return std::wstring(UniqueBstr(m_host->GetProperty(name)).View()); }
    void Choose(const wchar_t* mode) { EXPECT_TRUE(m_host->SetProperty(kPropertyCurrentMode, mode)); }

    bool Shows(uint32_t color) {
        return PumpUntil([&] {
            // In a capture of 800 by 600 the points are (1, 1), (798, 291) and (1, 309): two in
            // the coloured half and one below the middle, which must be black. For colour 0 all
            // three are black.
            const Capture screen = Capture::OfWindow(m_window);
            return screen.At(1, 1) == color && screen.At(screen.width - 2, screen.height / 2 - 9) == color &&
                   screen.At(1, screen.height / 2 + 9) == 0;
        });
    }

    // Each load replaces the script's data object, and so forgets a mark left in it.
    bool KeepsItsScriptFor(std::chrono::milliseconds time) {
        const auto data = [&] { return static_cast<FakeLegacyData*>(m_host->GetScript().GetDataObject()); };
        EXPECT_TRUE(PumpUntil(data));
        data()->level = 1;
        // PumpUntil ends early when the mark is gone, which means a load took place; running out
        // of time is the good case here. A moment without a data object counts as a load as well.
        return !PumpUntil([&] { return !data() || data()->level != 1; }, time);
    }
};

TEST_F(Host2D, StretchesFramesOverItsWindowByTheStoredDrawMethod) {
    Start();
    EXPECT_EQ(m_host->GetDrawMethod(), DrawMethod::DirectDraw);
    Choose(L"red");
    EXPECT_TRUE(Shows(kRed));

    m_host->SetDrawMethod(DrawMethod::Gdi);
    m_host->SetShowFps(true);
    m_host->ApplyDisplayQuality();
    Start();
    EXPECT_EQ(m_host->GetDrawMethod(), DrawMethod::Gdi);
    EXPECT_TRUE(m_host->GetShowFps());
    m_host->SetShowFps(false);
    Choose(L"Cool\\blue");
    EXPECT_TRUE(Shows(kBlue));

    // With this value the script's picture must be gone: all the points that Shows reads are
    // black.
    m_host->SetDrawMethod(DrawMethod{2});
    EXPECT_TRUE(Shows(0));
}

TEST_F(Host2D, OffersItsScriptsAsModesAndRemembersTheChoice) {
    Start();
    // The entry that cycles through a folder stands before that folder's own contents.
    EXPECT_EQ(Property(kPropertyModes), L"Cycle All|Cool\\Cycle All|Cool\\blue|Cool\\green|red");
    EXPECT_EQ(Property(kPropertyCurrentMode), L"Cycle All");

    Choose(L"Cool\\green");
    // Accepted, but with nothing to play: after the restart the earlier choice is still in force.
    Choose(L"Empty\\Cycle All");
    Start();
    EXPECT_EQ(Property(kPropertyCurrentMode), L"Cool\\green");
    EXPECT_TRUE(Shows(kGreen));

    // The path is stored although there is no such file; the mode then reads as empty and the
    // window stays black.
    Choose(L"missing");
    EXPECT_EQ(Property(kPropertyCurrentMode), L"");
    EXPECT_TRUE(Settings().GetString(L"Current Script").EndsWith(L"\\missing.wzv"));
    EXPECT_TRUE(Shows(0));
}

TEST_F(Host2D, CyclesAFolderUntilOneScriptIsChosen) {
    Start();
    m_host->SetScriptCycleMs(100);
    EXPECT_EQ(Settings().GetInt(L"Script Cycle MS"), 100);
    Choose(L"Cool\\Cycle All");
    // Evaluated from left to right, so green must come back after blue, which takes a full round
    // of the folder.
    EXPECT_TRUE(Shows(kGreen) && Shows(kBlue) && Shows(kGreen));
    EXPECT_FALSE(KeepsItsScriptFor(kPatience));

    Choose(L"red");
    // Four times the cycle time, long enough for a change to show.
    EXPECT_TRUE(KeepsItsScriptFor(400ms));
}

TEST_F(Host2D, TheEditorCommandStopsCycling) {
    Settings().SetInt(L"Script Cycle MS", 100);
    Start();
    EXPECT_TRUE(Command(1002));
    EXPECT_TRUE(KeepsItsScriptFor(400ms));
}

TEST_F(Host2D, TheMenuSetsTheQuality) {
    // Beyond the highest quality, 5. The menu below must tick the entry for 5.
    Settings().SetInt(L"Display Quality", 9);
    Start();
    RecordingMenu menu;
    EXPECT_TRUE(m_host->AddMenuItems(&menu, 1));
    EXPECT_TRUE(m_host->AddMenuItems(&menu, 0));
    EXPECT_THAT(menu.entries, ElementsAre(L"Display Quality >", L"1002 Visualization Kelmor"));
    EXPECT_THAT(menu.subMenus[L"Display Quality"].entries,
                ElementsAre(L"1015 Highest Quality (slowest) [x]", L"1014 High Quality", L"1013 Normal Quality",
                            L"1012 Low Quality", L"1011 Lowest Quality (fastest)"));

    // The command is 1010 plus the quality, so 5 is sent as 1015. Quality 0 has no menu entry, but
    // its command 1010 works and gives a frame 482 wide in the window of 800.
    for (const auto& [quality, width] : {std::pair(1, 241), {0, 482}, {5, 800}}) {
        EXPECT_TRUE(Command(1010 + quality));
        // The default of -1 tells a stored 0 from no value at all.
        EXPECT_EQ(Settings().GetInt(L"Display Quality", -1), quality);
        EXPECT_TRUE(PumpUntil([&] { return FrameSize().cx == width; })) << quality;
    }
    EXPECT_FALSE(Command(1020));
}

TEST_F(Host2D, LaysOutOnlyOnceResizingHasPaused) {
    Start();
    const NQSize before = FrameSize();
    for (const int width : {300, 310, 320}) {
        Resize(width, 240);
        // Even a redraw at once must keep the old frame size while the window is being resized.
        // The new size appears when messages are pumped with no further change.
        m_host->Redraw(NQWhen::Now);
        EXPECT_EQ(FrameSize(), before);
    }
    EXPECT_TRUE(PumpUntil([&] { return FrameSize() == NQSize{320, 240}; }));
}

// The redraw thread, and the workers with which the paints share their pixel passes.
TEST_F(Host2D, RunsItsThreadsFromTheStartOfItsWindowToItsOwnEnd) {
    Settings().SetInt(L"Draw Method", 0);  // Wine's DirectDraw has threads of its own.
    // Taken before the host exists, so both later counts are measured against a process without
    // its threads.
    const size_t before = MeasureProcessLevels().threads;
    Start();
    Choose(L"red");
    EXPECT_TRUE(Shows(kRed));
    EXPECT_EQ(MeasureProcessLevels().threads, before + NQWorkerPool::ThreadsForProcessors(kMostPaintThreads));
    m_host.reset();
    // The threads may take a moment to vanish from the count, so it is awaited.
    EXPECT_TRUE(WaitUntil([&] { return MeasureProcessLevels().threads == before; }));
}

TEST_F(Host2D, TakesTheFocusOnAClickAndOutlivesItsWindow) {
    Start();
    ClickAt(CenterOf(*m_host));
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == m_window; }));

    // The parent takes the host's window with it, but the host object lives on: it must still
    // accept a mode and then report that it is no longer valid.
    m_parent.Reset();
    Choose(L"red");
    PumpFor(100ms);
    EXPECT_FALSE(m_host->IsValid());
}

}  // namespace
