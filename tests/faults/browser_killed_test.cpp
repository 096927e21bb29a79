// The browser process of the track page ends under it: the page says so, the player goes on, and the next page that
// the listener opens has a new browser.

#include "faults/fault_rounds.h"
#include "faults/in_player.h"
#include "faults/pictures.h"
#include "support/browser_window.h"

namespace {

class BrowserKilled : public InPlayer {
protected:
    [[nodiscard]] DWORD BrowserProcess() const { return BrowserProcessBelow(m_player->Handle()); }
};

TEST_F(BrowserKilled, ThePageSaysSoAndTheNextPageHasANewBrowser) {
    const int rounds = CountFaultRounds(1);
    SetTimeLimitForRounds(rounds, std::chrono::seconds(30));
    ASSERT_NO_FATAL_FAILURE(Show(*m_factory, L"Track Info"));
    ASSERT_TRUE(m_player->SetMode(L"Simple"));
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const DWORD browser = BrowserProcess();
        ASSERT_TRUE(PumpUntil([&] { return Picture().CountColors() > kColorsOfAPage; }));
        {
            const UniqueHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, browser));
            ASSERT_TRUE(::TerminateProcess(process.Get(), EXIT_FAILURE));
            ::WaitForSingleObject(process.Get(), INFINITE);
        }
        // Wine paints the parent over the window of the process that has gone.
        ::RedrawWindow(m_player->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
        ASSERT_TRUE(PumpUntil([&] { return ShowsPlainText(Picture()); }));
        if (round == 0)
            Picture().Save(L"faults-browser-killed");

        ASSERT_NO_FATAL_FAILURE(Show(*m_factory, L"Visualizations"));
        ASSERT_TRUE(IsLitAndMoving(m_player->Handle()));
        ASSERT_NO_FATAL_FAILURE(Show(*m_factory, L"Track Info"));
        EXPECT_NE(BrowserProcess(), browser);
    }
    EXPECT_TRUE(PumpUntil([&] { return Picture().CountColors() > kColorsOfAPage; }));
    Picture().Save(L"faults-browser-restarted");
}

}  // namespace
