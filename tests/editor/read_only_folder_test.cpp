// A scripts folder that cannot be written, as an installation in a protected place: the save fails where the user
// sees it, the work stays in the editor, the file stays as it was, and the picture goes on.

#include "support/read_only_folder.h"
#include "editor/editor_fixture.h"

namespace {

using ReadOnlyScripts = EditorTest;

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(folder), {});
    std::ranges::sort(entries);
    return entries;
}

TEST_F(ReadOnlyScripts, ASaveFailsVisiblyAndNeitherTheWorkNorTheFileIsLost) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::filesystem::path script = m_scripts / L"Layers.wzv";
    const std::string saved = ReadWholeFile(script);
    const auto entries = ListFolder(m_scripts);
    Editor().ExecuteCommand(kInsertFlush);
    {
        const ReadOnlyFolder readOnly(m_scripts);
        ASSERT_TRUE(readOnly.IsReadOnly());
        m_tools.QueueBoxAnswer(IDOK);
        Editor().ExecuteCommand(kCommandSave);
        ASSERT_EQ(m_tools.Boxes().size(), 1u);
        EXPECT_EQ(m_tools.Boxes()[0].text, L"The script could not be saved to '" + script.wstring() + L"'.");
        EXPECT_TRUE(Editor().IsModified());
        EXPECT_EQ(ReadWholeFile(script), saved);
        EXPECT_EQ(ListFolder(m_scripts), entries);
        EXPECT_TRUE(PumpUntil([&] { return Capture::OfWindow(m_window).At(10, 10) == kLayeredFlushColor; }));

        // Closing asks, and its Yes fails the same way: the editor stays open with the work.
        m_tools.QueueBoxAnswer(IDYES);
        m_tools.QueueBoxAnswer(IDOK);
        Editor().Close();
        EXPECT_TRUE(PumpUntil([&] { return m_tools.Boxes().size() == 3; }));
        ASSERT_TRUE(Editor().IsValid());
        EXPECT_TRUE(Editor().IsModified());
    }
    Editor().ExecuteCommand(kCommandSave);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_NE(ReadWholeFile(script), saved);
}

}  // namespace
