// The focus manager and the message pump, with real windows of the toolkit.

#include "support/scripted_tools.h"
#include "support/toolkit.h"
#include "ui/core/host/control_wnd.h"

namespace {

// From the range above WM_APP that is left to applications, so the system sends no such message of
// its own.
constexpr UINT kTestMessage = WM_APP + 1;

// Writes "+name" and "-name" for the focus, "?name" for a filtered message and "!name" for a delivered one.
template <class Base>
class Recording : public Base {
public:
    // All recorders of a test share one string, which shows the order of events across windows. It
    // is held by reference and must outlive them.
    Recording(std::string name, std::string& events) : m_name(std::move(name)), m_events(events) {}
    // Destroys the window while this class's overrides and members still exist; from the
    // destructor of Base, virtual calls would no longer reach them.
    ~Recording() override { this->Destroy(); }

    void OnSetFocus(const NQWndPtr&) override { m_events += "+" + m_name; }

    void OnKillFocus(const NQWndPtr& next) override {
        m_events += "-" + m_name;
        // Moved into a local before the call, so a handler runs once, may move the focus without
        // being called again, and may delete this very object. For that reason nothing here
        // touches a member after it.
        if (const auto handler = std::exchange(onKillFocus, nullptr))
            handler(next);
    }

    bool FilterQueuedMessage(const MSG& message) override {
        if (message.message != kTestMessage)
            return false;
        m_events += "?" + m_name;
        // Taken out first for the same reasons as in OnKillFocus. Without a handler the answer is
        // false, and the message goes on.
        const auto handler = std::exchange(filter, nullptr);
        return handler && handler();
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kTestMessage)
            m_events += "!" + m_name;
        return Base::HandleMessage(message, wParam, lParam);
    }

    std::function<void(const NQWndPtr&)> onKillFocus;
    std::function<bool()> filter;

private:
    const std::string m_name;
    std::string& m_events;
};

using Host = Recording<TestHostWnd>;
using Control = Recording<NQControlWnd>;

// The host holds `a` and `group`, which holds `b`, and a child window with a handle that holds `c`.
class ToolsWindows : public ToolkitTest {
protected:
    ToolsWindows() {
        m_host.Open();
        EXPECT_TRUE(m_child->CreateChild(&m_host));
        // Parents come before their children: m_group has to exist before m_b is created in it.
        const std::pair<Control*, NQWnd*> controls[] = {
            {m_a.get(), &m_host}, {&m_group, &m_host}, {m_b.get(), &m_group}, {&m_c, m_child.get()}};
        for (const auto& [control, parent] : controls)
            EXPECT_TRUE(control->Create(parent));
        // Each test starts with the focus on `a` and an empty record.
        m_a->SetFocus();
        m_events.clear();
    }

    std::string TakeEvents() { return std::exchange(m_events, {}); }

    INQFocusManager& m_focus = *GetFocusManager();
    // Declared before the windows that write to it, so it is destroyed after them. The windows are
    // likewise declared parent first, so `b` goes before `group` and `c` before `child`.
    std::string m_events;
    Host m_host{"host", m_events};
    // The windows held by pointer are the ones a test may delete while it runs.
    std::unique_ptr<Host> m_child = std::make_unique<Host>("child", m_events);
    std::unique_ptr<Control> m_a = std::make_unique<Control>("a", m_events);
    Control m_group{"group", m_events};
    std::unique_ptr<Control> m_b = std::make_unique<Control>("b", m_events);
    Control m_c{"c", m_events};
};

TEST_F(ToolsWindows, TheFocusMovesBetweenControlsWithOnePairOfEvents) {
    // `a` already has the focus, so this must add nothing to the record.
    m_a->SetFocus();
    m_b->SetFocus();
    EXPECT_EQ(TakeEvents(), "-a+b");
    // The controls have no handle of their own; for Windows the focus stays with the window that
    // hosts them.
    EXPECT_EQ(::GetFocus(), m_host.GetHwnd());
    EXPECT_EQ(m_focus.GetFocusedControl(&m_host, NQNesting::Deepest), m_b.get());
    // Direct gives the child of the host on the way to the focus, Deepest the focused control
    // itself.
    EXPECT_EQ(m_focus.GetFocusedControl(&m_host, NQNesting::Direct), &m_group);
    // The search looks inside the window it is given, and `b` does not count as being inside
    // itself.
    EXPECT_EQ(m_focus.GetFocusedControl(m_b.get(), NQNesting::Deepest), nullptr);
    EXPECT_TRUE(m_group.HasFocus(NQFocusScope::SelfOrInside));
    EXPECT_FALSE(m_group.HasFocus() || m_a->HasFocus(NQFocusScope::SelfOrInside));

    m_b->onKillFocus = [&](const NQWndPtr& next) { EXPECT_EQ(next.Get(), &m_c); };
    m_c.SetFocus();
    EXPECT_EQ(TakeEvents(), "-b+c");
    EXPECT_EQ(::GetFocus(), m_child->GetHwnd());
    // `c` is hosted by the child window, which has its own handle, so the outer host does not
    // report it.
    EXPECT_EQ(m_focus.GetFocusedControl(&m_host, NQNesting::Deepest), nullptr);

    m_host.SetFocus();
    EXPECT_EQ(TakeEvents(), "-c+host");
}

TEST_F(ToolsWindows, AControlGetsTheFocusBackWithItsHandle) {
    // A plain system window that the toolkit does not know. While it has the focus the manager
    // names no window, and `a` gets the focus back as soon as the host's handle does.
    const UniqueWindow foreign{
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, m_host.GetHwnd(), nullptr, nullptr, nullptr)};
    ::SetFocus(foreign.Get());
    EXPECT_EQ(m_focus.GetFocusWindow(), nullptr);
    ::SetFocus(m_host.GetHwnd());
    EXPECT_EQ(TakeEvents(), "-a+a");
}

TEST_F(ToolsWindows, AHandlerMayMoveTheFocusOn) {
    // In each case `a` sends the focus elsewhere while it is losing it. The window first asked for
    // must not appear in the record, as with "-a+group" when `b` was asked.
    const struct {
        NQWnd* asked;
        NQWnd* instead;
        const char* events;
    } cases[] = {{m_b.get(), &m_group, "-a+group"}, {m_b.get(), &m_c, "-a+c"}, {m_b.get(), m_a.get(), "-a+a"},
                 {&m_c, m_b.get(), "-a+b"},         {&m_c, m_a.get(), "-a+a"}, {&m_c, m_child.get(), "-a+child"}};
    for (const auto& [asked, instead, events] : cases) {
        m_a->SetFocus();
        m_events.clear();
        m_a->onKillFocus = [next = instead](const NQWndPtr&) { next->SetFocus(); };
        asked->SetFocus();
        EXPECT_EQ(TakeEvents(), events);
        EXPECT_EQ(m_focus.GetFocusWindow(), instead) << events;
        EXPECT_EQ(::GetFocus(), instead->GetHostWindow().GetHwnd()) << events;
    }
}

TEST_F(ToolsWindows, AHandlerMayDeleteBothWindowsAndLeavesTheFocusWithTheHost) {
    m_a->onKillFocus = [&](const NQWndPtr&) {
        m_a.reset();
        m_b.reset();
    };
    m_b->SetFocus();
    // The host takes over silently: there is no "+host" here and no "-host" when the focus moves
    // on to the group.
    EXPECT_EQ(TakeEvents(), "-a");
    EXPECT_EQ(m_focus.GetFocusWindow(), &m_host);

    m_group.SetFocus();
    EXPECT_EQ(TakeEvents(), "+group");
}

TEST_F(ToolsWindows, FiltersSeeAQueuedMessageFromTheInsideOut) {
    const auto post = [&] {
        m_child->PostMessage(kTestMessage);
        PumpMessages();
        return TakeEvents();
    };
    // The window the message was posted to filters first, then its parent, and delivery follows if
    // both let it pass.
    EXPECT_EQ(post(), "?child?host!child");
    m_host.filter = [] { return true; };
    EXPECT_EQ(post(), "?child?host");
    // The child is gone when its filter returns, so in spite of the false the host is not asked
    // and nothing is delivered.
    m_child->filter = [&] {
        m_child.reset();
        return false;
    };
    EXPECT_EQ(post(), "?child");
}

TEST_F(ToolsWindows, QuitEndsEveryLoopWhoeverSawIt) {
    INQMessagePump& pump = *GetMessagePump();
    for (const bool seenByDispatchOne : {false, true}) {
        // Made anew in each round. The second round can pump its first message only if the quit of
        // the first no longer holds.
        const ScriptedTools forgetsTheQuit;
        MSG message{};
        m_host.PostMessage(kTestMessage);
        // Works off what was queued before, up to the message just posted.
        while (message.message != kTestMessage)
            ASSERT_TRUE(pump.PumpOne(&message));

        // Either the quit message is handed over as if another loop had taken it from the queue,
        // or the pump finds it there itself.
        if (seenByDispatchOne) {
            message.message = WM_QUIT;
            pump.DispatchOne(message);
        } else {
            ::PostQuitMessage(0);
            while (pump.PumpOne(&message)) {
            }
        }
        m_host.PostMessage(kTestMessage);
        // Must stay false although a message is waiting.
        EXPECT_FALSE(pump.PumpOne(&message));
        PumpMessages();
    }
}

}  // namespace
