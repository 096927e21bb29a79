#include <thread>

#include "ui/core/recording_windows.h"

using WndPtr = OpenWindowTest;

TEST_F(WndPtr, EmptiesWhenItsWindowIsDeleted) {
    auto* control = new Patch;
    const NQWndDeleteProbe probe(control);
    std::vector<NQWndPtr> pointers(40, control);
    pointers.erase(pointers.begin(), pointers.begin() + 5);
    pointers.shrink_to_fit();

    delete control;

    EXPECT_TRUE(probe.IsDeleted());
    for (const NQWndPtr& pointer : pointers)
        EXPECT_TRUE(!pointer && pointer.HasExpired());
}

TEST_F(WndPtr, WrapsAForeignHandleAndNeverSharesTheWrapper) {
    const UniqueWindow foreign = CreateForeignWindow();
    auto first = std::make_unique<NQWndPtr>(foreign.Get());
    const NQWndPtr copy = *first;
    const NQWndPtr fromObject(first->Get());
    EXPECT_NE(copy.Get(), first->Get());
    EXPECT_EQ(copy, *first);

    first.reset();

    EXPECT_EQ(copy->GetState(), NQWndState::Wrapper);
    EXPECT_EQ(fromObject->GetText(), L"Foreign");
    EXPECT_EQ(copy->GetWindowRect(), NQRect(100, 100, 500, 400));
    EXPECT_FALSE(NQWndPtr(HWND{}));
    EXPECT_FALSE(NQWndPtr(HWND_TOPMOST).IsValid());
}

TEST_F(WndPtr, EqualityIsNotSymmetric) {
    const NQWndPtr registered(host.GetHwnd());
    const NQWndPtr wrapper(std::make_unique<NQBasicWnd>(host.GetHwnd()).get());
    EXPECT_EQ(registered.Get(), &host);
    EXPECT_TRUE(wrapper == registered);
    EXPECT_FALSE(registered == wrapper);
}

TEST_F(WndPtr, MayBeCopiedOnOtherThreads) {
    const NQWndPtr original(&host);
    const auto churn = [&] {
        for (int i = 0; i < 5000; ++i)
            EXPECT_EQ(NQWndPtr(original).Get(), &host);
    };
    std::thread worker(churn);
    churn();
    worker.join();
}

TEST_F(WndPtr, KnowsHowWindowsAreRelated) {
    Patch* outer = Patch::AddTo(host, {10, 10, 200, 200});
    Patch* inner = Patch::AddTo(*outer, {20, 20, 60, 60});
    TestHostWnd popup;
    ASSERT_TRUE(popup.Create(0, kPopupWindowClass, L"", WS_POPUP, {}, &host));

    EXPECT_EQ(NQWndPtr::FromPoint(CenterOf(*inner)).Get(), inner);
    EXPECT_EQ(NQWndPtr::FromPoint(host.ClientToScreen({300, 250})).Get(), &host);
    EXPECT_EQ(NQWndPtr::GetHandleAncestor(inner).Get(), &host);
    EXPECT_EQ(inner->GetRectInHost(), NQRect(30, 30, 70, 70));
    EXPECT_TRUE(outer->IsParentHost() && !inner->IsParentHost());
    EXPECT_TRUE(host.ContainsWindow(inner) && outer->ContainsWindow(inner) && !inner->ContainsWindow(outer));
    EXPECT_TRUE(NQWndPtr::IsInside(&popup, &host));
    EXPECT_FALSE(NQWndPtr::IsInside(&popup, &host, true));
    EXPECT_TRUE(inner->IsKindOfInChain("NQMessageWnd", NQScope::WithAncestors));
    EXPECT_FALSE(inner->IsKindOfInChain("NQCallbackWnd", NQScope::WithAncestors));
    EXPECT_FALSE(inner->IsKindOf("NQBasicWnd") || host.IsKindOf("NQControlWnd") || host.IsKindOf("nqwnd"));
}

namespace {

class WindowOfKind : public TestHostWnd {
public:
    explicit WindowOfKind(std::string_view kind) : m_kind(kind) {}
    bool IsKindOf(std::string_view name) const override { return name == m_kind || TestHostWnd::IsKindOf(name); }

private:
    std::string_view m_kind;
};

}  // namespace

TEST_F(WndPtr, MouseIsOverAWindowOnlyWhileNothingElseClaimsIt) {
    Patch* patch = Patch::AddTo(host, {10, 10, 100, 100});
    const NQPoint onPatch = CenterOf(*patch);
    EXPECT_TRUE(NQWndPtr::IsMouseOver(patch, onPatch));
    EXPECT_FALSE(NQWndPtr::IsMouseOver(patch, CenterOf(host)));
    {
        WindowOfKind tooltip(kTooltipWndKind);
        tooltip.Create(WS_EX_NOACTIVATE | WS_EX_TOPMOST, kPopupWindowClass, L"", WS_POPUP, {600, 100, 700, 150}, &host);
        tooltip.SetVisible(true);
        EXPECT_TRUE(NQWndPtr::IsMouseOver(patch, CenterOf(tooltip)));
    }
    {
        WindowOfKind menu(kMenuWndKind);
        menu.CreateChild(&host, kMenuWindowClass);
        menu.SetFocus();
        EXPECT_FALSE(NQWndPtr::IsMouseOver(patch, onPatch));
        EXPECT_TRUE(NQWndPtr::IsMouseOver(&host, onPatch));
    }
    TestHostWnd other;
    other.Open({600, 100, 700, 200});
    EXPECT_FALSE(NQWndPtr::IsMouseOver(patch, onPatch));
}
