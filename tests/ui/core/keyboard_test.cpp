/*
 * Checks how keystrokes and Tab travel through nested controls in one open host window. Patches
 * placed on `host` record what reaches them in `events`, and the tests compare those records or
 * the control left holding the focus.
 */
#include "ui/core/recording_windows.h"

using Keyboard = OpenWindowTest;

namespace {

constexpr NQRect kAnyBounds{0, 0, 50, 50};

NQWnd* FocusAfter(std::initializer_list<int> keys) {
    TapKeys(keys);
    return NQWndPtr::GetFocusWindow().Get();
}

}  // namespace

TEST_F(Keyboard, ReachesTheDeepestFocusedControl) {
    Patch* outer = Patch::AddTo(host, kAnyBounds);
    Patch* inner = Patch::AddTo(*outer, kAnyBounds);
    inner->SetFocus();

    TypeText(L"x");
    // Unlike the typed character, which stops at `inner`, this message is seen by `outer` as well.
    host.SendMessage(WM_IME_CHAR, 1);

    EXPECT_EQ(inner->events, (Events{"focus", "char x", "ime"}));
    EXPECT_EQ(outer->events, Events{"ime"});
    EXPECT_TRUE(outer->HasFocus(NQFocusScope::SelfOrInside) && !outer->HasFocus());
}

TEST_F(Keyboard, TabWalksDepthFirstOverTheStops) {
    Patch* first = Patch::AddTo(host, kAnyBounds);
    Patch* group = Patch::AddTo(host, kAnyBounds);
    Patch* member = Patch::AddTo(*group, kAnyBounds);
    Patch::AddTo(host, kAnyBounds)->Enable(false);
    Patch::AddTo(host, kAnyBounds)->SetTabStop(false);
    Patch::AddTo(host, {});
    Patch* hidden = Patch::AddTo(host, kAnyBounds);
    Patch* inHidden = Patch::AddTo(*hidden, kAnyBounds);
    hidden->Hide();

    EXPECT_EQ(FocusAfter({VK_SHIFT, VK_TAB}), member) << "from nowhere, backwards starts at the last but one";
    // From `member` Tab goes on to `inHidden` and then wraps to `first`. A child of a hidden
    // control is still a stop, while the hidden, disabled, non-stop and empty-sized patches are
    // skipped.
    for (Patch* expected : {inHidden, first, group, member})
        EXPECT_EQ(FocusAfter({VK_TAB}), expected);

    member->wantsTab = true;
    EXPECT_EQ(FocusAfter({VK_TAB}), member);
}

TEST_F(Keyboard, AChildOfAForeignWindowLeavesTabAlone) {
    const UniqueWindow foreign = CreateForeignWindow();
    TestHostWnd child;
    ASSERT_TRUE(child.CreateChild(NQWndPtr(foreign.Get())));
    Patch::AddTo(child, kAnyBounds)->SetFocus();
    Patch::AddTo(child, kAnyBounds);

    EXPECT_FALSE(child.MoveFocus(false));
}
