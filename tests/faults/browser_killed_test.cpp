// The browser process of the track page ends under it: the page says so, the player goes on, and the next page that
// the listener opens has a new browser.

#include "faults/fault_rounds.h"
#include "faults/in_player.h"
#include "support/watchdog.h"

namespace {

HWND FindDescendant(HWND parent, std::wstring_view className) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[MAX_PATH] = {};
        ::GetClassNameW(child, name, MAX_PATH);
        if (const HWND found = className == name ? child : FindDescendant(child, className))
            return found;
    }
    return nullptr;
}

// The page "Simple" has the cover in its colours; the problem text is a few letters on the plain ground.
bool ShowsPlainText(const Capture& picture) {
    const int ground = picture.Count(picture.At(0, 0));
    return picture.CountColors() > 2 && ground > picture.width * picture.height * 9 / 10;
}

class BrowserKilled : public InPlayer {
protected:
    [[nodiscard]] DWORD BrowserProcess() const {
        DWORD processId = 0;
        EXPECT_TRUE(PumpUntil([&] {
            return ::GetWindowThreadProcessId(FindDescendant(m_player->Handle(), L"NQWeb Browser"), &processId) != 0;
        }));
        return processId;
    }
};

TEST_F(BrowserKilled, ThePageSaysSoAndTheNextPageHasANewBrowser) {
    const int rounds = CountFaultRounds(1);
    SetTestTimeLimit(std::chrono::seconds(60 + rounds * 30));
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
