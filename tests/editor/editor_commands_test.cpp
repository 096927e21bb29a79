#include "editor/editor_fixture.h"
#include "support/disk_writes.h"

using testing::ElementsAre;

namespace {

using EditorCommands = EditorTest;

TEST_F(EditorCommands, InsertGoesFirstOrIntoTheSelectedLayerAndKeepsTheSelection) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Editor().ExecuteCommand(kInsertFlush);
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Flush", L"Flush", L"Layer", L"  Transform", L"  Text", L"Layer"));
    EXPECT_TRUE(Editor().IsModified());

    SelectLayer(5);
    CVisLayerPiece* layer = Editor().GetSelectedPiece();
    Editor().ExecuteCommand(kCommandFirstInsert);
    Editor().ExecuteCommand(kInsertText);
    EXPECT_THAT(LayerTexts(),
                ElementsAre(L"Flush", L"Flush", L"Layer", L"  Transform", L"  Text", L"Layer", L"  Text", L"  Layer"));
    EXPECT_EQ(Editor().GetSelectedPiece(), layer);
    EXPECT_EQ(Layers().GetFirstSelectedItem(), LayerItem(5));

    Editor().InsertComponent(kCommandLastInsert);
    EXPECT_EQ(LayerTexts().size(), 8u);
}

TEST_F(EditorCommands, RemoveTakesALayerWithAllInsideIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_tools.QueueBoxAnswer(IDOK);
    Editor().ExecuteCommand(kCommandRemove);
    EXPECT_EQ(m_tools.Boxes().at(0).text, L"Please select a component to remove, and then try again.");
    EXPECT_EQ(m_tools.Boxes().at(0).caption, L"Information");
    EXPECT_FALSE(Editor().IsModified());

    SelectLayer(1);
    Editor().ExecuteCommand(kCommandRemove);
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Flush", L"Layer"));
    EXPECT_EQ(Editor().GetSelectedPiece(), nullptr);
    EXPECT_FALSE(Properties().IsVisible());
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(EditorCommands, MoveStepsThroughLayersAndStopsAtTheEdges) {
    ASSERT_NO_FATAL_FAILURE(Start());
    m_tools.QueueBoxAnswer(IDOK);
    Editor().ExecuteCommand(kCommandMoveUp);
    EXPECT_EQ(m_tools.Boxes().at(0).text, L"Please select a component to move, and then try again.");

    SelectLayer(2);
    Editor().ExecuteCommand(kCommandMoveUp);
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Flush", L"Transform", L"Layer", L"  Text", L"Layer"));
    EXPECT_EQ(Layers().GetFirstSelectedItem(), LayerItem(1));

    SelectLayer(0);
    Editor().RefreshLayerList(false);
    Editor().ExecuteCommand(kCommandMoveUp);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_EQ(LayerTexts().front(), L"Flush");
}

TEST_F(EditorCommands, NewAsksAboutChangesAndStartsEmptyWhateverTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Editor().ExecuteCommand(kInsertFlush);
    m_tools.QueueBoxAnswer(IDNO);
    Editor().ExecuteCommand(kCommandNew);
    EXPECT_EQ(m_tools.Boxes().at(0).text,
              L"Would you like to save the changes to '" + (m_scripts / L"Layers.wzv").wstring() + L"'?");
    EXPECT_EQ(m_tools.Boxes().at(0).caption, L"Confirm Action");
    EXPECT_EQ(m_tools.Boxes().at(0).buttons, static_cast<uint32_t>(MB_YESNO));
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_FALSE(Editor().IsModified());

    // An unsaved script is saved where the user says.
    Editor().ExecuteCommand(kInsertFlush);
    const std::filesystem::path saved = m_scripts / L"Mine.wzv";
    m_tools.QueueBoxAnswer(IDYES);
    m_tools.QueueFileAnswer(saved);
    Editor().ExecuteCommand(kCommandNew);
    EXPECT_EQ(m_tools.Boxes().at(1).text, L"Would you like to save the changes to '[new visualization]'?");
    EXPECT_EQ(m_tools.FileDialogs().at(0).proposedPath, (m_scripts / L"New Visualization.wzv").wstring());
    EXPECT_NE(ReadWholeFile(saved).find("36267E6D-70E1-435e-9E2A-428EEA2D3C7E"), std::string::npos);
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_EQ(Editor().GetText(), L"Vis Kelmor - [new visualization]");
}

TEST_F(EditorCommands, SaveProposesTheScriptsFolderOnlyTheFirstTime) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Editor().ExecuteCommand(kCommandNew);
    Editor().ExecuteCommand(kInsertFlush);
    m_tools.QueueFileAnswer(L"");
    Editor().ExecuteCommand(kCommandSave);
    EXPECT_TRUE(Editor().IsModified());

    const std::filesystem::path saved = m_scripts / L"Second.wzv";
    m_tools.QueueFileAnswer(saved);
    Editor().ExecuteCommand(kCommandSaveAs);
    ASSERT_EQ(m_tools.FileDialogs().size(), 2u);
    EXPECT_EQ(m_tools.FileDialogs()[0].proposedPath, (m_scripts / L"New Visualization.wzv").wstring());
    EXPECT_EQ(m_tools.FileDialogs()[1].proposedPath, L"New Visualization.wzv");
    EXPECT_EQ(m_tools.FileDialogs()[1].filter, L"Talvex Visualization Script (*.wzv)|*.wzv|");
    EXPECT_EQ(m_tools.FileDialogs()[1].owner, Editor().GetHwnd());
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_EQ(Editor().GetText(), L"Vis Kelmor - Second.wzv");
    EXPECT_EQ(Settings().GetString(L"Current Script"), saved.c_str());

    // Saving again writes the same file without asking.
    Editor().ExecuteCommand(kInsertFlush);
    Editor().ExecuteCommand(kCommandSave);
    EXPECT_EQ(m_tools.FileDialogs().size(), 2u);
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(EditorCommands, AFailedSaveKeepsTheWorkAndStopsTheCommandThatAsked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const NQString stored = Settings().GetString(L"Current Script");
    const std::wstring unwritable = (m_scripts / L"Layers.wzv" / L"x.wzv").wstring();
    Editor().ExecuteCommand(kInsertFlush);

    m_tools.QueueFileAnswer(unwritable);
    m_tools.QueueBoxAnswer(IDOK);
    Editor().ExecuteCommand(kCommandSaveAs);
    EXPECT_EQ(m_tools.Boxes().at(0).text, L"The script could not be saved to '" + unwritable + L"'.");
    EXPECT_EQ(m_tools.Boxes().at(0).caption, L"Information");
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(Settings().GetString(L"Current Script"), stored);
    EXPECT_EQ(m_host->GetScript().GetPath(), (m_scripts / L"Layers.wzv").c_str());

    // The save question's Yes fails the same way when the file cannot be replaced.
    const auto script = m_scripts / L"Layers.wzv";
    ::SetFileAttributesW(script.c_str(), FILE_ATTRIBUTE_READONLY);
    m_tools.QueueBoxAnswer(IDYES);
    m_tools.QueueBoxAnswer(IDOK);
    Editor().ExecuteCommand(kCommandNew);
    EXPECT_EQ(LayerTexts().size(), 6u);
    EXPECT_TRUE(Editor().IsModified());

    m_tools.QueueBoxAnswer(IDYES);
    m_tools.QueueBoxAnswer(IDOK);
    Editor().Close();
    EXPECT_TRUE(PumpUntil([&] { return m_tools.Boxes().size() == 5; }));
    EXPECT_TRUE(Editor().IsValid());
    ::SetFileAttributesW(script.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(EditorCommands, SavesReachTheDiskBeforeTheyReplaceAScriptAndAFailedOneLeavesIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::filesystem::path script = m_scripts / L"Layers.wzv";
    const std::filesystem::path copy = m_scripts / L"Copy.wzv";
    const std::string before = ReadWholeFile(script);
    const auto listing = [&] {
        std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(m_scripts), {});
        std::ranges::sort(entries);
        return entries;
    };
    const auto entries = listing();
    Editor().ExecuteCommand(kInsertFlush);
    {
        const DiskWriteWatch fullDisk(::GetModuleHandleW(nullptr), m_scripts, DiskWriteWatch::Call::Write);
        m_tools.QueueBoxAnswer(IDOK);
        Editor().ExecuteCommand(kCommandSave);
        EXPECT_EQ(m_tools.Boxes().size(), 1u);
        EXPECT_TRUE(Editor().IsModified());
        EXPECT_EQ(ReadWholeFile(script), before);
        EXPECT_EQ(listing(), entries);
    }
    const DiskWriteWatch watch(::GetModuleHandleW(nullptr), m_scripts);
    Editor().ExecuteCommand(kCommandSave);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_TRUE(SavedDurably(watch.Events(), script, std::ssize(ReadWholeFile(script))));
    EXPECT_NE(ReadWholeFile(script), before);
    m_tools.QueueFileAnswer(copy);
    Editor().ExecuteCommand(kCommandSaveAs);
    EXPECT_TRUE(SavedDurably(watch.Events(), copy, std::ssize(ReadWholeFile(copy))));
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(script));
    EXPECT_EQ(std::ssize(listing()), std::ssize(entries) + 1);
}

TEST_F(EditorCommands, OpenLoadsTheChosenScriptAndRemembersIt) {
    WriteWholeFile(m_scripts / L"Other.wzv", R"(<WZV Version="1.0"><Layer/></WZV>)");
    ASSERT_NO_FATAL_FAILURE(Start());
    m_tools.QueueFileAnswer(L"");
    Editor().ExecuteCommand(kCommandOpen);
    EXPECT_EQ(LayerTexts().size(), 5u);

    const std::filesystem::path other = m_scripts / L"Other.wzv";
    m_tools.QueueFileAnswer(other);
    Editor().ExecuteCommand(kCommandOpen);
    EXPECT_EQ(m_tools.FileDialogs().at(1).filter, L"Talvex Visualization Script (*.wzv)|*.wzv|");
    EXPECT_THAT(LayerTexts(), ElementsAre(L"Layer"));
    EXPECT_EQ(Editor().GetText(), L"Vis Kelmor - Other.wzv");
    EXPECT_EQ(Settings().GetString(L"Current Script"), other.c_str());
    EXPECT_FALSE(Editor().IsModified());
}

// Esc asks as the title bar's button does, and so, with the focus on the toolbar, does Enter.
TEST_F(EditorCommands, EnterAndEscCloseThroughTheSaveQuestion) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const int key : {VK_ESCAPE, VK_RETURN}) {
        Editor().ExecuteCommand(kInsertFlush);
        Editor().GetToolbar()->SetFocus();
        m_tools.QueueBoxAnswer(IDNO);
        TapKey(key);
        EXPECT_TRUE(PumpUntil([&] { return !Editor().IsValid(); })) << key;
        EXPECT_EQ(m_tools.Boxes().size(), key == VK_ESCAPE ? 1u : 2u);
        ASSERT_TRUE(Command(kEditorCommand));
    }
}

TEST_F(EditorCommands, TheHostAsksBeforeItTakesTheEditorAlong) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Editor().ExecuteCommand(kInsertFlush);
    m_tools.QueueBoxAnswer(IDYES);
    m_host.reset();
    EXPECT_EQ(m_tools.Boxes().size(), 1u);
    EXPECT_NE(ReadWholeFile(m_scripts / L"Layers.wzv").find("<Component GUID=\"36267E6D"), std::string::npos);
}

}  // namespace
