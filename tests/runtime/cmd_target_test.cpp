/*
 * Exercises a command target, which queues commands and timer requests from several threads and
 * handles them on the thread that made it. Target records the ids it receives and then runs a
 * replaceable handler, through which a test can pump again or delete the target from inside a
 * call. The tests post or send work, pump messages and compare the recorded order. Pumping has to
 * happen on the owner thread, since nothing queued is handled there before that.
 */
#include "runtime/thread/cmd_target.h"

#include <thread>

#include "runtime/runtime_test_support.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Target final : public NQCmdTarget {
public:
    std::vector<uint32_t> commands;
    std::vector<uint32_t> timers;
    std::function<void()> onCall = [] {};

protected:
    bool OnCommand(const NQCmd& command) override {
        Record(commands, command.id);
        return true;
    }
    void OnTimer(uint32_t id) override { Record(timers, id); }

private:
    void Record(std::vector<uint32_t>& calls, uint32_t id) {
        // The id is stored before the handler runs, so a handler can find its own command in
        // commands.back().
        calls.push_back(id);
        const auto handler = onCall;  // It may delete this.
        handler();
    }
};

TEST(CmdTarget, PostedCommandsRunInOrderOnTheOwnerThreadOnly) {
    Target target;
    Target bystander;
    std::thread([&] {
        EXPECT_TRUE(target.Post(1));
        // Pumping on a thread that does not own the target must run nothing: command 1 is still
        // waiting when Send is checked below.
        target.PumpCommands();
    }).join();
    target.Post(2);
    // Send handles its command before it returns, ahead of 1, which was posted earlier.
    EXPECT_TRUE(target.Send(3));
    EXPECT_THAT(target.commands, ElementsAre(3));

    target.onCall = [&] {
        if (target.commands.back() == 1) {
            // The inner pump runs 2 and then 4 while the handler of 1 is still active, so a nested
            // pump continues the same queue in order.
            target.Post(4);
            PumpMessages();
        }
    };
    PumpMessages();
    EXPECT_THAT(target.commands, ElementsAre(3, 1, 2, 4));
    EXPECT_THAT(bystander.commands, IsEmpty());
}

TEST(CmdTarget, AFilterLeavesOrDropsCommands) {
    // A command refused by Accept stays queued, and one refused by Dispatch is thrown away. The
    // filtered pump therefore handles only 3, and the later pump event finds 1 but neither of the
    // 2s.
    struct Filter : INQCmdTarget::IPumpFilter {
        bool Accept(const NQCmd& command) override { return command.id != 1; }
        bool Dispatch(const NQCmd& command) override { return command.id != 2; }
    } filter;
    Target target;
    for (const uint32_t id : {1, 2, 2, 3})
        target.Post(id);
    target.PumpCommands(&filter);
    target.OnEvent(9);
    target.OnEvent(NQCmdTarget::kPumpCommandsEvent);
    EXPECT_THAT(target.commands, ElementsAre(3, 1));
    EXPECT_THAT(target.timers, ElementsAre(9));
}

TEST(CmdTarget, TimerRequestsOfAllThreadsKeepTheirOrder) {
    Target target;
    std::thread([&] {
        target.SetTimer(1, 1);
        target.KillTimer(1);
        target.KillTimer(2);
        target.SetTimer(2, -5);
        target.SetTimer(3, 1);
        target.Post(7);
    }).join();
    // The owner can cancel timer 3 although the request for it came from another thread and no
    // message has been pumped yet.
    EXPECT_TRUE(target.KillTimer(3));
    EXPECT_THAT(target.commands, IsEmpty());

    EXPECT_TRUE(PumpUntil([&] { return target.timers.size() >= 4; }));
    // Timer 1 was set and then killed, while timer 2 was killed and then set, so just 2 survives.
    // It keeps firing in spite of its negative interval.
    EXPECT_THAT(target.timers, testing::Each(2));
    EXPECT_THAT(target.commands, ElementsAre(7));
}

TEST(CmdTarget, AHandlerMayDeleteItsTargetAndTheWindowClassGoesWithIt) {
    for (const bool byTimer : {false, true}) {
        auto target = std::make_unique<Target>();
        wchar_t className[MAX_PATH] = L"";
        // Returning FALSE ends the enumeration at the matching window and makes EnumThreadWindows
        // return FALSE too. The assertion below therefore expects FALSE, and className then holds
        // the match.
        const auto findOwnClass = [](HWND window, LPARAM out) -> BOOL {
            ::GetClassNameW(window, reinterpret_cast<wchar_t*>(out), MAX_PATH);
            return !NQString(reinterpret_cast<wchar_t*>(out)).StartsWith(L"Talvex Command Target Window Class - 0x");
        };
        ASSERT_FALSE(::EnumThreadWindows(::GetCurrentThreadId(), findOwnClass, reinterpret_cast<LPARAM>(className)));

        int calls = 0;
        target->onCall = [&] {
            ++calls;
            target.reset();
        };
        // The conditional covers both posts. The second command is still queued when the first
        // deletes the target, and calls staying at 1 shows that it is dropped.
        ASSERT_TRUE(byTimer ? target->SetTimer(1, 1) : target->Post(1) && target->Post(2));
        EXPECT_TRUE(PumpUntil([&] { return !target; }));
        PumpFor(30ms);
        EXPECT_EQ(calls, 1);
        WNDCLASSW windowClass;
        EXPECT_FALSE(::GetClassInfoW(::GetModuleHandleW(nullptr), className, &windowClass));
    }
}

TEST(CmdTarget, RefusesWorkOnceItsThreadHasEnded) {
    std::unique_ptr<Target> target;
    std::thread([&] { target = std::make_unique<Target>(); }).join();
    ASSERT_TRUE(WaitUntil([&] { return !target->IsValid(); }));
    EXPECT_FALSE(target->Post(1));
    EXPECT_FALSE(target->SetTimer(1, 1));
}

}  // namespace
