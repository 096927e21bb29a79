/*
 * Runs the editor window against a live host and compares what the window shows with the script
 * behind it. Every test calls Start(), and settings or files that the host must find are written
 * before that call. The rows of both lists mirror the script's tree, so the tests read the lists
 * through Layers() and Properties() and the tree through Root(). Reloads, cycling and the status
 * text come with time and not with a call, which is why those checks pump messages until a
 * condition holds or a wait runs out.
 */
#include "editor/editor_fixture.h"

using testing::ElementsAre;
using testing::StartsWith;
using namespace std::chrono_literals;

namespace {

using EditorWindow = EditorTest;

TEST_F(EditorWindow, ListsTheScriptsTreeWithEveryLayerOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Flush", L"Layer", L"  Transform", L"  Text", L"Layer"));
    EXPECT_EQ(Editor().GetText(), L"Vis Kelmor - Layers.wzv");
    EXPECT_FALSE(Properties().IsVisible());
    EXPECT_FALSE(Editor().IsModified());

    // The script is unmodified here, so New asks nothing and no box answer has to be queued.
    Editor().ExecuteCommand(kCommandNew);
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_EQ(Editor().GetText(), L"Vis Kelmor - [new visualization]");
    EXPECT_TRUE(m_host->GetScript().GetPath().IsEmpty());
}

TEST_F(EditorWindow, ShowsTheSelectedPiecesPropertiesAndKeepsItThroughARebuild) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(1);
    EXPECT_TRUE(Properties().IsVisible());
    EXPECT_THAT(PropertyRows(), ElementsAre(StartsWith(L"OnEquation="), L"ClearEachFrame=No", L"OutputMode=Add",
                                            StartsWith(L"Rectangle="), StartsWith(L"TransparentColor=")));

    SelectLayer(0);
    EXPECT_THAT(PropertyRows(), ElementsAre(StartsWith(L"OnEquation="), L"Color=0xFF0000", StartsWith(L"Rectangle="),
                                            StartsWith(L"FlushEquation="), StartsWith(L"AlternatingColors=")));
    // The row is looked up again after the rebuild, so the comparison holds whether or not the
    // list made new items. The piece itself must be the same object as before.
    Editor().RefreshLayerList(true);
    EXPECT_EQ(Layers().GetFirstSelectedItem(), LayerItem(0));
    EXPECT_EQ(Editor().GetSelectedPiece(), Root().GetChildren()[0].get());
    EXPECT_EQ(PropertyRows().size(), 5u);

    // A click on the empty part of the list lets go of the piece.
    ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] {
        // The five rows lie at the top, so a point 20 pixels in from the lower left corner is
        // under the last of them. A script with enough layers to fill the list would put a row
        // there instead.
        const NQRect list = Layers().GetWindowRect();
        return NQPoint{list.left + 20, list.bottom - 20};
    }));
    EXPECT_EQ(Layers().GetFirstSelectedItem(), nullptr);
    EXPECT_EQ(Editor().GetSelectedPiece(), nullptr);
    EXPECT_FALSE(Properties().IsVisible());
}

TEST_F(EditorWindow, TheFriendlyBoxSwitchesBetweenPresetNamesAndValues) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(1);
    EXPECT_EQ(PropertyRow(L"OutputMode")->GetCellText(1), L"Add");
    // Add is the name of the preset whose value is 2. Switching the box changes how the value is
    // shown and not the value, so the script stays unmodified.
    Editor().GetFriendlyCheckbox()->SetChecked(false);
    EXPECT_EQ(PropertyRow(L"OutputMode")->GetCellText(1), L"2");
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(EditorWindow, ALoadByTheHostLeavesNothingOfTheOldTree) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Collects the pieces depth first, a parent before its children, which is the order of the
    // rows: Flush, Layer, its Transform and Text, then the second Layer.
    const auto piecesOf = [](const CVisLayerGroup& group) {
        std::vector<const CVisLayerPiece*> pieces;
        // The lambda gets itself as an argument because it cannot name itself while it is being
        // initialized. The written return type is needed too: the recursive call could not compile
        // against a type still to be deduced.
        const auto walk = [&](const CVisLayerGroup& children, const auto& self) -> void {
            for (const auto& piece : children.GetChildren()) {
                pieces.push_back(piece.get());
                if (piece->GetGroup())
                    self(*piece->GetGroup(), self);
            }
        };
        walk(group, walk);
        return pieces;
    };

    // Row 2 is the Transform inside the first Layer's group, so the selected piece goes away with
    // its parent when the tree is replaced.
    SelectLayer(2);
    m_host->LoadScript((m_scripts / L"Layers.wzv").c_str());
    EXPECT_EQ(Editor().GetSelectedPiece(), nullptr);
    EXPECT_FALSE(Properties().IsVisible());
    // A layer row keeps the address of its piece as user data. The same file is loaded again and
    // gives the same texts, so comparing addresses can show a row left from the old tree where
    // comparing texts could not.
    std::vector<const CVisLayerPiece*> listed;
    for (const NQReportCtrlItem* item : Layers().Items())
        listed.push_back(reinterpret_cast<const CVisLayerPiece*>(item->GetUserData()));
    EXPECT_EQ(listed, piecesOf(Root()));
    EXPECT_EQ(LayerTexts().size(), 5u);

    // The two loads of a missing file differ. After the host's there is still a row 1 to select,
    // while the script's own Load empties the tree, and the list and the selection must follow.
    m_host->LoadScript((m_scripts / L"Missing.wzv").c_str());
    SelectLayer(1);
    m_host->GetScript().Load((m_scripts / L"Missing.wzv").c_str());
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_EQ(Editor().GetSelectedPiece(), nullptr);
    EXPECT_FALSE(Properties().IsVisible());
}

// A script whose file changed is loaded again only when that loses nothing: not while a cell is being edited, nor
// while the editor holds changes, whether another program wrote the file or the editor saved it a moment before.
TEST_F(EditorWindow, AChangedFileWaitsUntilTheEditorHoldsNoUnsavedWork) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::filesystem::path file = m_scripts / L"Layers.wzv";
    // Sets the file's time ten seconds ahead after writing, so that the change can be told from
    // the time even when the last known write was a moment ago.
    const auto writeFromOutside = [&] {
        WriteWholeFile(file, R"(<WZV Version="1.0"><Layer/></WZV>)");
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    };
    // Reads the color from the tree and not from the cell, so it proves that a value arrived.
    // Record 1 is the color just as long as the first piece is the Flush; for a Layer it would be
    // ClearEachFrame.
    const auto colorOfFlush = [&] {
        CVisPropertyList list;
        Root().GetChildren()[0]->GetProperties(list);
        return NQString(list.GetRecords()[1].value);
    };
    // The file written from outside holds one Layer, so a row count other than 5 means that it was
    // loaded. An expected false uses up the whole wait.
    const auto reloadsWithin = [&](std::chrono::milliseconds wait) {
        return PumpUntil([&] { return LayerTexts().size() != 5; }, wait);
    };

    // Nothing has been typed yet, so here the open cell editor alone holds the reload back.
    SelectLayer(0);
    ASSERT_TRUE(ClickValue(L"Color"));
    writeFromOutside();
    EXPECT_FALSE(reloadsWithin(1200ms));
    EXPECT_TRUE(Properties().GetEditor());

    TypeIntoCell(L"0x0000FF");
    // The outside write is still waiting. The cell has been left, and now it is the modified state
    // that keeps the file from being loaded.
    EXPECT_FALSE(reloadsWithin(1200ms));
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(colorOfFlush(), L"0x0000FF");

    // What is changed right after a save is not in the file either.
    Editor().ExecuteCommand(kCommandSave);
    NQReportCtrlItem* color = PropertyRow(L"Color");
    // Sets the cell directly, without clicks or typing, so that the change follows the save at
    // once.
    Properties().SetCellText(*color, L"0x00FF00", 1);
    EXPECT_FALSE(reloadsWithin(1200ms));
    // The save has put five layers into the file again, so the row count no longer tells of a
    // reload. The color does: a reload would bring back the saved 0x0000FF.
    EXPECT_EQ(colorOfFlush(), L"0x00FF00");
    EXPECT_TRUE(Editor().IsModified());

    // With everything saved, the file's own tree comes back as it was written.
    Editor().ExecuteCommand(kCommandSave);
    // The file and the tree are now equal in rows and values, so the lost selection is the sign
    // that the tree was replaced.
    EXPECT_TRUE(PumpUntil([&] { return Editor().GetSelectedPiece() == nullptr; }));
    EXPECT_EQ(colorOfFlush(), L"0x00FF00");
    EXPECT_FALSE(Editor().IsModified());

    writeFromOutside();
    EXPECT_TRUE(reloadsWithin(5s));
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Layer"));
}

// Cycling, which the player's "Cycle All" starts again, changes the script only when that loses nothing either.
TEST_F(EditorWindow, CyclingLeavesOutTheTurnsThatWouldLoseUnsavedWork) {
    // The second script has one layer and the first has five, so the row count tells which of them
    // is running.
    WriteWholeFile(m_scripts / L"Other.wzv", R"(<WZV Version="1.0"><Layer/></WZV>)");
    // Written straight to the settings, the time may be shorter than the five seconds the options
    // dialog allows. At 100 ms the 1500 ms wait below has room for about fifteen turns.
    Settings().SetInt(L"Script Cycle MS", 100);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_host->SetProperty(kPropertyCurrentMode, L"Cycle All"));
    // Both scripts must be seen in turn first. If cycling did not run at all, the check below that
    // nothing changes would pass for the wrong reason.
    ASSERT_TRUE(PumpUntil([&] { return LayerTexts().size() == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return LayerTexts().size() == 5; }));

    Editor().ExecuteCommand(kInsertFlush);
    // Five rows and the inserted Flush make 6. A turn to either script would give 1 or 5 and lose
    // the new layer.
    EXPECT_FALSE(PumpUntil([&] { return LayerTexts().size() != 6; }, 1500ms));
    EXPECT_EQ(LayerTexts().front(), L"Flush");
}

// Four times a second the editor looks for typed values, and finding none it leaves the piece and both lists alone.
TEST_F(EditorWindow, AnIdleTickRefillsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(1);
    // Gathers the items of both lists by address, so a refill that made new items with the same
    // texts would still be noticed.
    const auto items = [&] {
        std::vector<const NQReportCtrlItem*> all;
        // The cast brings both pointers to one type, which the braced list needs for its element
        // type to be deduced.
        for (const NQReportCtrl* list : {&Layers(), static_cast<NQReportCtrl*>(&Properties())}) {
            for (const NQReportCtrlItem* item : list->Items(NQItemWalk::All))
                all.push_back(item);
        }
        return all;
    };
    const std::vector<const NQReportCtrlItem*> before = items();
    // At 250 ms a tick, 800 ms takes in three of them.
    PumpFor(800ms);
    EXPECT_EQ(items(), before);
    EXPECT_EQ(Layers().GetFirstSelectedItem(), LayerItem(1));
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(EditorWindow, TellsTheFrameRateAndTheRenderSize) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const NQSize size = m_host->GetScript().GetOutputRect().Size();
    // The size follows the script's output, the rate is a fixed figure. For an output of 640 by
    // 480 the text is "59.9 fps (640 x 480)".
    const std::wstring expected = L"59.9 fps (" + std::to_wstring(size.cx) + L" x " + std::to_wstring(size.cy) + L")";
    (void)PumpUntil([&] { return Editor().GetStatusLabel()->GetText() == expected.c_str(); });
    // The result of the wait above is dropped because this comparison decides; after a timeout it
    // reports both texts.
    EXPECT_EQ(std::wstring(Editor().GetStatusLabel()->GetText().View()), expected);
}

TEST_F(EditorWindow, SharesItsWidthBetweenTheLayersAndThePropertiesAndRefusesToShrinkFurther) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Layers().GetRectInParent().Width(), 200);
    EXPECT_EQ(Editor().GetStatusLabel()->GetRectInParent().Width(), 200);
    EXPECT_GT(Properties().GetRectInParent().left, Layers().GetRectInParent().right);
    EXPECT_LT(Properties().GetRectInParent().bottom, Editor().GetFriendlyCheckbox()->GetRectInParent().top);

    ::MoveWindow(Editor().GetHwnd(), 50, 50, 300, 100, TRUE);
    // The call asked for 300 by 100, less than the window allows in both directions, so it comes
    // out at its smallest size.
    const NQRect shrunk = Editor().GetWindowRect();
    EXPECT_EQ(shrunk.Width(), 415);
    EXPECT_EQ(shrunk.Height(), 200);
}

// Of the buttons with an icon, only four show their caption beside it.
TEST_F(EditorWindow, TheToolbarNamesFourOfItsIconButtons) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CVisKelmorToolbar& bar = *Editor().GetToolbar();
    EXPECT_EQ(bar.GetTextMode(), NQBarTextMode::Selective);
    // Looks for the id together with an image, so an item with the same id but no icon is passed
    // over. The id must belong to a button with an icon, as the index found is used directly.
    const auto itemOf = [&](int32_t id) -> const NQBarItem& {
        return bar.GetItems()[bar.GetItems().FindIndex(
            [id](const NQBarItem& item) { return item.id == id && item.image != NQBarItem::kNoImage; })];
    };
    // Open shows no caption, so its width is that of a bare icon button and serves as the measure
    // for the others.
    const int32_t iconWidth = itemOf(kCommandOpen).rect.Width();
    for (const auto& [id, named] : {std::pair(int32_t{kCommandNew}, true),
                                    {kCommandOpen, false},
                                    {kCommandSave, false},
                                    {kMenuInsert, true},
                                    {kCommandRemove, false},
                                    {kCommandMoveUp, true},
                                    {kCommandMoveDown, false},
                                    {kCommandOptions, true}}) {
        const NQBarItem& item = itemOf(id);
        EXPECT_EQ(bar.ShowsItemText(item), named) << id;
        if (named)
            EXPECT_GT(item.rect.Width(), iconWidth) << id;
        else
            EXPECT_EQ(item.rect.Width(), iconWidth) << id;
    }
}

TEST_F(EditorWindow, OpensOncePerHostAndComesBackWhereItWasClosed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The first editor is still alive when the addresses are compared, so equal addresses mean the
    // same window object.
    CVisKelmorDlg* first = &Editor();
    ASSERT_TRUE(Command(kEditorCommand));
    EXPECT_EQ(&Editor(), first);

    // This makes 700 by 520, above the smallest size of 415 by 200, so the window takes the
    // rectangle unchanged.
    const NQRect moved{130, 140, 830, 660};
    ::MoveWindow(Editor().GetHwnd(), moved.left, moved.top, moved.Width(), moved.Height(), TRUE);
    Editor().ExecuteCommand(kCommandExit);
    EXPECT_TRUE(PumpUntil([&] { return !Editor().IsValid(); }));
    ASSERT_TRUE(Command(kEditorCommand));
    EXPECT_TRUE(Editor().IsValid());
    EXPECT_EQ(Editor().GetWindowRect(), moved);
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Flush", L"Layer", L"  Transform", L"  Text", L"Layer"));
}

TEST_F(EditorWindow, LooksFinishedAtTwoScales) {
    for (const auto& [scale, name] : {std::pair(1.0, L"editor"), {1.5, L"editor_at_150"}}) {
        m_tools.SetScaleFactor(scale);
        // The host goes before the settings are cleared, because the editor goes with it and a
        // placement stored on closing would otherwise survive into the next round.
        m_host.reset();
        m_tools.ClearSettings();  // Of the placement, among others.
        OpenSettingsKey(m_keyPath, NQCreate::IfMissing).Prepare();
        ASSERT_NO_FATAL_FAILURE(Start());
        SelectLayer(0);
        // A window captured before its controls are painted has few colors; more than 20 shows
        // that the content is there.
        ASSERT_TRUE(PumpUntil([&] { return Capture::OfWindow(Editor().GetHwnd()).CountColors() > 20; }));
        Capture::OfWindow(Editor().GetHwnd()).Save(name);
    }
}

}  // namespace
