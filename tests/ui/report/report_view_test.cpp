/*
 * Checks how the report looks and how it behaves as a window: fonts, painting, tooltips, the
 * layout of a row, kinds of scrolling, refilling and teardown. Painting is judged by capturing a
 * picture and comparing single pixels with the theme's colours, tooltips by searching the thread
 * for a visible tooltip window. Scrolling has two positions, the goal and the one displayed, and
 * several tests check that they meet when an animation is cut short.
 */
#include <chrono>

#include "base/scope_guard.h"
#include "runtime/app/images.h"
#include "runtime/app/settings.h"
#include "support/scripted_tools.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/report/report_window.h"

using namespace std::chrono_literals;
using ReportView = ReportWindowTest;

namespace {

// The tooltip window that shows, if any.
HWND FindShownTooltip() {
    // Stays null when no tooltip is visible. Just the windows of the calling thread are looked at,
    // so the control under test has to run on that thread.
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring_view(name) == kTooltipWindowClass && ::IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                // FALSE ends the enumeration, so the first match is the one returned.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

TEST_F(ReportView, TheControlKeepsItsOwnCopyOfAFont) {
    // Its own font, which it releases as it takes the copy.
    report->SetFont(report->GetFont().Get());
    // The font passed in is the one being replaced, so the copy has to exist before the old one is
    // released.
    ASSERT_TRUE(report->GetFont());
    EXPECT_NE(report->GetFont().Get(), GetDefaultFont());
    const int32_t normalHeight = report->GetItemHeight();

    NQFontHandle large = NQCreateFont(200);
    report->SetFont(large.Get());
    EXPECT_GT(report->GetItemHeight(), normalHeight);
    EXPECT_EQ(report->GetTextHeight(), large->GetHeight());
    // The control holds a copy of its own, so the caller's handle may go at any time without
    // touching it.
    EXPECT_NE(report->GetFont().Get(), large.Get());
    // The handle reported to Windows has to belong to that copy too.
    EXPECT_EQ(report->OnGetFont(), report->GetFont()->GetHandle());

    host.RemoveControl(report);
    report = nullptr;
    PumpMessages();
}

TEST_F(ReportView, AScrollOfAControlWithoutAWindowArrivesAtOnce) {
    // Create is not called, so there is no window for an animation to run in.
    TestReportCtrl loose;
    for (int32_t i = 0; i < 50; ++i)
        loose.AddItem(NQString(i));
    loose.SetScrollPosition(kKeepScroll, 0);
    EXPECT_FALSE(loose.IsAnimating());
}

TEST_F(ReportView, APressSelectsAtOnceUnlessItOnlyMarksATarget) {
    AddRows(4);
    NQReportCtrlItem* item = report->GetItemByOrdinal(2);
    MoveMouseTo(PointOn(*item));
    PressMouse();
    // While drop targets are tracked, the press marks the item and the release turns the mark into
    // the selection.
    EXPECT_EQ(report->GetDropTarget(), item);
    EXPECT_FALSE(item->IsSelected());
    ReleaseMouse();
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(report->GetDropTarget(), nullptr);

    report->SetTrackDropTarget(false);
    NQReportCtrlItem* other = report->GetItemByOrdinal(0);
    MoveMouseTo(PointOn(*other));
    PressMouse();
    // With tracking off nothing is left for the release to do, as the press has already selected.
    EXPECT_TRUE(other->IsSelected() && !item->IsSelected());
    ReleaseMouse();
}

TEST_F(ReportView, ARefillKeepsWhatWasExpandedAndTheScrollPosition) {
    struct Filled : TestReportCtrl {
        // Every run gives the same texts in the same order, which lets an item from before a
        // refill be found again after it: 20 groups of 3 children.
        void FillItems() override {
            for (int32_t group = 0; group < 20; ++group) {
                NQReportCtrlItem* parent = AddItem(NQString(L"Group ") + NQString(group));
                for (int32_t child = 0; child < 3; ++child)
                    AddItem(NQString(L"Child ") + NQString(child), parent);
            }
        }
    };
    auto control = std::make_unique<Filled>();
    control->Create(&host, kBounds);
    Filled* filled = host.AdoptControl(std::move(control)).Get();
    filled->Refill();
    filled->Expand(filled->GetRoot()->GetChild(5));
    // The jump has arrived at 150 before the refill begins, so no running scroll blurs what must
    // be kept.
    filled->SetScrollPosition(kKeepScroll, 150, NQScrollMotion::Jump);

    filled->Refill();
    // The groups are fetched by index again, because a refill builds new items.
    EXPECT_TRUE(filled->GetRoot()->GetChild(5)->IsExpanded());
    EXPECT_FALSE(filled->GetRoot()->GetChild(4)->IsExpanded());
    // The displayed position has to come back as well, not just the goal.
    EXPECT_TRUE(PumpUntil([&] { return filled->GetDisplayedScroll().y == 150 && !filled->IsAnimating(); }));
    EXPECT_FALSE(filled->IsRefilling());
}

TEST_F(ReportView, TheMiddleButtonScrollsTowardsTheCursor) {
    AddRows(200);
    report->RecalcLayout();
    const POINT origin = report->ClientToScreen({100, 50});
    // The click sets the point that the scroll is measured from. No button is held afterwards: the
    // cursor being 60 pixels below that point is what keeps the list moving.
    ClickAt(origin, MouseButton::Middle);
    MoveMouseTo({origin.x, origin.y + 60});
    EXPECT_TRUE(PumpUntil([&] { return report->GetScrollPosition().y > 100; }));
    // Escape ends the scroll, which would otherwise go on by itself.
    TapKey(VK_ESCAPE);
}

TEST_F(ReportView, WithoutAVerticalBarTheWheelScrollsSideways) {
    // The control is now 100 wide and 200 high: too narrow for the long text, but high enough for
    // two rows.
    report->MoveWindow({10, 10, 110, 210});
    for (const wchar_t* text : {L"A rather long text that does not fit", L"Short"})
        Add(text);
    report->RecalcLayout();
    ASSERT_FALSE(report->HasVerticalScrollbar());
    ASSERT_GT(report->GetHorizontalScrollMax(), 0);

    MoveMouseTo(report->ClientToScreen({50, 10}));
    // With no vertical bar to turn, the same wheel step moves the x position instead.
    TurnWheel(-1);
    EXPECT_GT(report->GetScrollPosition().x, 0);
}

TEST_F(ReportView, ACutTextShowsWholeOverItselfEvenWithTooltipsOff) {
    // This setting turns the ordinary tooltips off; the whole text of a cut cell has to show
    // regardless.
    OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).SetInt(L"View - Tool Tips", 0);
    report->MoveWindow({10, 10, 110, 210});
    NQReportCtrlItem* cut = Add(L"A text far too long for so narrow a list");
    NQReportCtrlItem* fits = Add(L"Fits");
    ASSERT_TRUE(report->IsTextTruncated(*cut, 0));
    EXPECT_FALSE(report->IsTextTruncated(*fits, 0));

    MoveMouseTo(PointOn(*fits));
    // Absence can't be waited for, so the pointer rests on the fitting text for a while before the
    // check.
    PumpFor(150ms);
    EXPECT_EQ(FindShownTooltip(), nullptr);
    MoveMouseTo(PointOn(*cut));
    HWND tooltip = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (tooltip = FindShownTooltip()) != nullptr; }));
    RECT shown{};
    ::GetWindowRect(tooltip, &shown);
    const NQRect text = report->IsTextTruncated(*cut, 0)->screenRect;
    // The window starts one padding to the left of the cell's text, so that its own text lies
    // right over the cut one. Two pixels of difference are allowed.
    EXPECT_NEAR(shown.left, text.left - ITooltipGetInfo::kPadding, 2);
    EXPECT_GT(shown.right - shown.left, text.Width());

    TurnWheel(-1);
    EXPECT_TRUE(PumpUntil([&] { return FindShownTooltip() == nullptr; }));
}

TEST_F(ReportView, AScrollByAnyMeansHidesTheWholeTextOfACutCell) {
    report->MoveWindow({10, 10, 110, 210});
    NQReportCtrlItem* cut = Add(L"A text far too long for so narrow a list");
    MoveMouseTo(PointOn(*cut));
    ASSERT_TRUE(PumpUntil([&] { return FindShownTooltip() != nullptr; }));

    // This scroll comes from code and goes sideways, whereas the test above turns the wheel; both
    // must take the tooltip down.
    ASSERT_TRUE(report->SetScrollPosition(10, kKeepScroll, NQScrollMotion::Jump));
    EXPECT_TRUE(PumpUntil([&] { return FindShownTooltip() == nullptr; }));
}

TEST_F(ReportView, ACutTextShowsNoWholeTextWhileAContextMenuIsOpen) {
    report->MoveWindow({10, 10, 110, 210});
    NQReportCtrlItem* cut = Add(L"A text far too long for so narrow a list");
    bool shownWithMenu = false;
    // This runs while the menu is open, so the result is kept in a flag and checked once the menu
    // is gone.
    report->whileMenuOpen = [&] {
        // The offset of 4, and the 8 further down, move the pointer to a new place on the same
        // text, so that the control sees a real mouse move.
        MoveMouseTo(PointOn(*cut) + NQPoint{4, 0});
        PumpFor(300ms);
        shownWithMenu = FindShownTooltip() != nullptr;
    };
    ClickAt(PointOn(*cut), MouseButton::Right);
    ASSERT_TRUE(PumpUntil([&] { return !report->menus.empty(); }));
    EXPECT_FALSE(shownWithMenu);

    MoveMouseTo(PointOn(*cut) + NQPoint{8, 0});
    EXPECT_TRUE(PumpUntil([&] { return FindShownTooltip() != nullptr; })) << "once the menu is closed";
}

TEST_F(ReportView, ABorderedDisabledControlPaintsInItsDisabledColours) {
    report->SetBorder(true);
    AddRows(3);
    report->SetSelectedItem(report->GetItemByOrdinal(0));
    report->Enable(false);

    const Capture picture = PaintedPicture(*report);
    picture.Save(L"report_disabled");
    const NQListColors& colors = report->GetTheme().colors;
    // The outermost column of pixels is the border, drawn in the text colour even while disabled.
    EXPECT_EQ(picture.At(0, 100), NQSwapRedBlue(colors.text)) << "the border";
    // Three rows end well above y = 190, so this pixel shows the bare background.
    EXPECT_EQ(picture.At(150, 190), NQSwapRedBlue(colors.disabledBackground));
    // The border takes one pixel from each side of the 300 by 200 control.
    EXPECT_EQ(report->GetItemsArea(), (NQRect{1, 1, 299, 199}));
}

// A modal dialog disables its owner, and the lists in the dialog, or in a drop-down of it, are no less usable for that.
TEST_F(ReportView, ItsWindowDisablesItButThatWindowsOwnerDoesNot) {
    AddRows(3);
    TestHostWnd owner;
    owner.Open({600, 100, 700, 200});
    ::SetWindowLongPtrW(host.GetHwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.GetHwnd()));
    // This also runs when an ASSERT below leaves the test early. Being declared after the owner
    // window, it is destroyed first, so the host is detached in time.
    const ScopeGuard ownerless([this] {
        ::EnableWindow(host.GetHwnd(), TRUE);
        ::SetWindowLongPtrW(host.GetHwnd(), GWLP_HWNDPARENT, 0);  // Before the owner goes, which would take it along.
    });
    // For a window with an owner instead of a parent, GetParent gives the owner, which confirms
    // the link.
    ASSERT_EQ(::GetParent(host.GetHwnd()), owner.GetHwnd());
    const NQListColors& colors = report->GetTheme().colors;
    // Equal colours would make both comparisons below pass without telling anything.
    ASSERT_NE(colors.background, colors.disabledBackground);

    ::EnableWindow(owner.GetHwnd(), FALSE);
    EXPECT_EQ(PaintedPicture(*report).At(150, 190), NQSwapRedBlue(colors.background)) << "the owner disabled";
    ::EnableWindow(host.GetHwnd(), FALSE);
    EXPECT_EQ(PaintedPicture(*report).At(150, 190), NQSwapRedBlue(colors.disabledBackground)) << "its window disabled";
}

TEST_F(ReportView, TheCombinedCheckStatesAreComputedBeforeAPaint) {
    report->SetCheckBoxes(true);
    report->SetCheckPropagation(true);
    NQReportCtrlItem* parent = Add(L"Parent");
    NQReportCtrlItem* one = Add(L"One", parent);
    Add(L"Two", parent);
    report->SetItemCheck(one, NQCheckState::Checked);
    // Setting a child does not touch the parent yet; the combined state is worked out when the
    // control next paints.
    EXPECT_EQ(parent->GetCheck(), NQCheckState::Unchecked);

    (void)PaintedPicture(*report);
    // One child is checked and the other is not, which makes the parent mixed, and the root above
    // it as well.
    EXPECT_EQ(parent->GetCheck(), NQCheckState::Mixed);
    EXPECT_EQ(report->GetRoot()->GetCheck(), NQCheckState::Mixed);
}

TEST_F(ReportView, ShadedRowsAlternate) {
    report->GetTheme().shading = true;
    AddRows(4);
    const Capture picture = PaintedPicture(*report);
    const NQListColors& colors = report->GetTheme().colors;
    for (int32_t ordinal = 0; ordinal < 4; ++ordinal) {
        const NQRect row = report->GetItemViewRect(*report->GetItemByOrdinal(ordinal));
        // Even rows have the plain background and odd ones the alternate colour. The pixel lies
        // near the right edge, away from the text.
        EXPECT_EQ(picture.At(row.right - 5, row.top + 1),
                  NQSwapRedBlue(ordinal % 2 ? colors.alternateRow : colors.background))
            << ordinal;
    }
}

TEST_F(ReportView, CommandsAndTouchesReachTheSelectionAndTheBar) {
    AddRows(100);
    report->RecalcLayout();
    EXPECT_TRUE(report->HandleCommand(NQReportCtrl::kCommandSelectAll));
    EXPECT_EQ(report->GetSelectedItems().GetCount(), 100);
    // The negated command is recognised but leaves the selection alone: all 100 rows are still
    // selected, and the real inversion after it brings them to 0. Had both inverted, 100 would be
    // selected at the end.
    EXPECT_TRUE(report->HandleCommand(-NQReportCtrl::kCommandInvertSelection));
    EXPECT_TRUE(report->HandleCommand(NQReportCtrl::kCommandInvertSelection));
    EXPECT_EQ(report->GetSelectedItems().GetCount(), 0);
    EXPECT_FALSE(report->HandleCommand(12345));
    report->SetSingleSelection(true);
    // Selecting everything makes no sense with single selection, so the command counts as not
    // handled.
    EXPECT_FALSE(report->HandleCommand(NQReportCtrl::kCommandSelectAll));

    report->OnTouchScroll(90);
    EXPECT_EQ(report->GetScrollPosition().y, 90);
    // A touch moves the position by a distance: 90 - 1000 would be below zero and stops at 0.
    report->OnTouchScroll(-1000);
    EXPECT_EQ(report->GetScrollPosition().y, 0);
}

TEST_F(ReportView, TheMenuKeyOpensTheMenuAtTheSelection) {
    AddRows(5);
    ClickAt(PointOn(*report->GetItemByOrdinal(3)));
    TapKey(VK_APPS);
    ASSERT_TRUE(PumpUntil([&] { return !report->menus.empty(); }));
    EXPECT_EQ(report->menus, (std::vector<int32_t>{1}));
    const NQRect row = report->GetItemViewRect(*report->GetItemByOrdinal(3));
    // With no mouse position to go by, the menu opens 4 pixels inside the row and halfway down it.
    EXPECT_EQ(report->GetItemMenuPoint(nullptr), report->ClientToScreen({row.left + 4, row.top + row.Height() / 2}));
}

TEST_F(ReportView, AnItemDividesItsRowIntoParts) {
    // Buttons, check boxes and images have this scaled size, while gaps such as the 4 before the
    // text are plain pixels.
    const int32_t part = Scale(16);
    NQReportCtrlItem* leaf = Add(L"Leaf");
    NQReportCtrlItem* fillable = Add(L"Fills on demand");
    fillable->SetFlag(kItemFillsOnDemand);
    NQReportCtrlItem* pictured = Add(L"Pictured");
    pictured->SetImages({1, 2, 3});

    const NQItemParts plain = leaf->LayoutParts(*report);
    EXPECT_TRUE(plain.expandButton.IsEmpty() && plain.icon.IsEmpty() && plain.checkBox.IsEmpty());
    EXPECT_EQ(plain.text.left, plain.row.left + 4);
    EXPECT_EQ(plain.text.top, plain.row.top + 2);

    // The flag alone earns the item a button, although it has no children yet. The text moves
    // right by the button and a gap of 1.
    const NQItemParts button = fillable->LayoutParts(*report);
    EXPECT_EQ(button.expandButton.Width(), part);
    EXPECT_EQ(button.text.left, plain.text.left + part + 1);

    const NQItemParts images = pictured->LayoutParts(*report);
    // Three images have two gaps between them. Unscaled that is 3 * 16 + 2 * 2 = 52, so the text
    // starts 56 further right than in a plain row.
    EXPECT_EQ(images.images.Width(), 3 * part + 2 * Scale(2));
    EXPECT_EQ(images.text.left, plain.text.left + images.images.Width() + 4);

    report->SetIndentLeaves(true);
    report->SetCheckBoxes(true);
    const NQItemParts indented = leaf->LayoutParts(*report);
    // A leaf now keeps the room of a button it does not have, so its check box begins where the
    // text of the item with a button did.
    EXPECT_EQ(indented.checkBox.left, plain.text.left + part + 1);
    EXPECT_EQ(indented.text.left, indented.checkBox.right + 4);

    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Create(300, 200));
    NQReportPaintPass pass;
    pass.number = NQReportPaintPass::kBeneath;
    // The result depends on the pass: this plain leaf answers false beneath the items and true in
    // the pass for the items themselves.
    EXPECT_FALSE(leaf->Paint(*report, pass, buffer));
    pass.number = NQReportPaintPass::kItems;
    EXPECT_TRUE(leaf->Paint(*report, pass, buffer));
}

TEST_F(ReportView, WithoutASkinTheExpandButtonIsADrawnPlusOrMinus) {
    ScriptedTools tools;
    // Without this service the control has to draw the button itself. It must be withheld before
    // the picture is painted.
    tools.WithholdService(NQToolsService::Skin);
    NQReportCtrlItem* closed = Add(L"Closed");
    closed->SetFlag(kItemFillsOnDemand);
    NQReportCtrlItem* open = Add(L"Open");
    Add(L"Child", open);
    report->Expand(open);

    const Capture picture = PaintedPicture(*report);
    picture.Save(L"report_drawn_expand_buttons");
    // The mask leaves the colour bits alone, so that the comparison with a pixel is exact.
    const uint32_t box = NQSwapRedBlue(GetThemeColor(NQThemeColor::ExpandBox)) & kColorMask;
    for (const NQReportCtrlItem* item : {closed, open}) {
        const NQPoint centre = item->LayoutParts(*report).expandButton.Center();
        // The box reaches 4 pixels from the centre to each side, and the sign inside it 2.
        EXPECT_EQ(picture.At(centre.x - 4, centre.y - 4), box) << "the corner of the box";
        EXPECT_EQ(picture.At(centre.x + 4, centre.y + 4), box) << "the opposite corner";
        EXPECT_EQ(picture.At(centre.x + 2, centre.y), box) << "the bar of the sign";
        // Both signs share the level bar; the upright belongs to the closed item's plus and must
        // be missing from the open one's minus.
        EXPECT_EQ(picture.At(centre.x, centre.y - 2) == box, item == closed) << "the upright of the plus";
        EXPECT_NE(picture.At(centre.x - 3, centre.y - 3), box) << "inside the box";
    }
}

TEST_F(ReportView, DestroyingTheControlEndsItsScrollAndLetsGoOfItsFont) {
    AddRows(500);
    report->SetScrollPosition(kKeepScroll, 5000);
    ASSERT_TRUE(report->IsAnimating());
    // The qualified call reads the font that the window base holds, past the control's own
    // GetFont.
    ASSERT_TRUE(report->NQControlWnd::GetFont());

    report->Destroy();
    // Destroy ends the window but not the object, so its state can still be read.
    EXPECT_FALSE(report->IsAnimating());
    // The displayed position jumps to the goal instead of stopping halfway.
    EXPECT_EQ(report->GetDisplayedScroll().y, report->GetScrollPosition().y);
    EXPECT_FALSE(report->NQControlWnd::GetFont()) << "the window base must not keep the released font";
    EXPECT_EQ(report->GetItemCount(), 0);
    // A step of the animation still waiting in the queue would arrive now.
    PumpFor(50ms);
}

TEST_F(ReportView, HidingTheControlEndsItsScroll) {
    AddRows(500);
    report->SetScrollPosition(kKeepScroll, 3000);
    ASSERT_TRUE(report->IsAnimating());
    report->Hide();
    EXPECT_FALSE(report->IsAnimating());
    // Hiding completes the scroll at once, so the list is already at 3000 when it is shown again.
    EXPECT_EQ(report->GetDisplayedScroll().y, 3000);
}

TEST_F(ReportView, ItemsThatMustPaintOnThisThreadComeFirstInEachPass) {
    struct Recorded : NQTreeReportCtrlItem {
        Recorded(NQReportCtrlData& model, std::string name, bool parallel, std::vector<std::string>& log)
            : NQTreeReportCtrlItem(model), m_name(std::move(name)), m_parallel(parallel), m_log(log) {}
        bool CanPaintInParallel() const override { return m_parallel; }
        bool Paint(NQReportCtrlDraw& control, const NQReportPaintPass& pass, CGDIBuffer& buffer) override {
            // An entry is the pass number followed by the name, so "1b" is item b in pass 1. The
            // call to the base then does the real painting.
            m_log.push_back(std::to_string(pass.number) + m_name);
            return NQTreeReportCtrlItem::Paint(control, pass, buffer);
        }
        std::string m_name;
        bool m_parallel;
        std::vector<std::string>& m_log;
    };
    std::vector<std::string> log;
    for (const auto& [name, parallel] : {std::pair{"a", true}, std::pair{"b", false}, std::pair{"c", true}})
        report->InsertItem(NQOwnedItem(new Recorded(*report, name, parallel, log)));

    (void)PaintedPicture(*report);
    // Item b was inserted second, yet it leads every pass because it can't paint in parallel; a
    // and c keep their order behind it. A pass is finished for all three before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"0b", "0a", "0c", "1b", "1a", "1c", "2b", "2a", "2c"}));
}
