/*
 * Checks file operations against real files in a temporary folder: looking up, opening, listing,
 * deleting, replacing, saving, copying and loading text. The Files fixture gives each test a
 * folder of its own, helpers that fill and list it, and access to what was logged. Created files
 * hold their own names, so a later read shows which file ended up where. Failures are provoked by
 * holding a file open, by file attributes, by a read-only folder or by making a chosen disk call
 * fail, and the tests then compare the result, the files left and the log.
 */
#include "runtime/file/file_system.h"

#include "runtime/file/copy_directory.h"
#include "runtime/file/file.h"
#include "runtime/file/file_info.h"
#include "runtime/file/file_lister.h"
#include "runtime/runtime_test_support.h"
#include "runtime/time/date.h"
#include "support/disk_writes.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Path joins a name to the test's folder and Root gives the folder itself. Both return the text
// form that the functions under test take, while Read and Create go to the disk through separate
// helpers.
class Files : public testing::Test {
protected:
    [[nodiscard]] NQString Path(const wchar_t* name) const { return PathText(m_folder / name); }
    [[nodiscard]] NQString Root() const { return FolderText(m_folder.Path()); }
    [[nodiscard]] std::string Read(const wchar_t* name) const { return ReadWholeFile(m_folder / name); }

    // Each file holds its own name.
    void Create(std::initializer_list<const char*> names) const {
        for (const char* name : names)
            WriteWholeFile(m_folder / name, name);
    }

    // Keeps the file from being moved, deleted or written.
    [[nodiscard]] NQFile Hold(const wchar_t* name) const {
        // The hold lasts as long as the returned object, so a caller has to keep it in a variable
        // for the whole step that should fail. Reading stays possible meanwhile, which lets Read
        // check a held file.
        NQFile file(Path(name), {.share = NQFile::kShareRead});
        EXPECT_TRUE(file.Open());
        return file;
    }

    // The results are full paths. Cutting off the length of Root leaves names such as sub\d.mp3,
    // relative to the test's folder.
    [[nodiscard]] std::vector<std::wstring> List(NQFileLister::Options options = {.recursive = true}) const {
        NQFileLister lister(std::move(options));
        lister.ListFolder(Root());
        std::vector<std::wstring> names = TextsOf(lister.GetResults());
        for (std::wstring& name : names)
            name.erase(0, Root().GetLength());
        return names;
    }

    // Wine makes no links of its own, but shows those of the system below as reparse points.
    void LinkFolder(const wchar_t* link, const wchar_t* target) const {
        // The function is looked up at run time because it is an export of Wine's kernel32 and not
        // of the one in Windows. It turns a Windows path into the path that ln understands.
        const auto toUnix =
            FindExport<char*(const wchar_t*)>(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name");
        ASSERT_TRUE(toUnix);
        std::string command = std::string("ln -s \"") + toUnix(Path(target)) + "\" \"" + toUnix(Path(link)) + '"';
        STARTUPINFOA startup{};
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(::CreateProcessA("Z:\\bin\\ln", command.data(), {}, {}, FALSE, 0, {}, {}, &startup, &started));
        // CreateProcessA returns before ln has done its work, so the link has to be awaited before
        // a test relies on it.
        ASSERT_TRUE(WaitUntil([&] { return FolderExists(Path(link)); }));
    }

    TemporaryFolder m_folder;
    // LogOf reads from here what the code under test has logged, which lets tests expect exact
    // lines and also the absence of a line.
    ScriptedTools m_tools;
};

TEST_F(Files, OnlyAFileExistsAndHasASize) {
    Create({"sub/file.txt"});
    for (const NQFileTest test : {NQFileTest::Direct, NQFileTest::ThroughService}) {
        EXPECT_TRUE(NQFileSystem::FileExists(Path(L"sub/file.txt"), test));
        EXPECT_FALSE(NQFileSystem::FileExists(Path(L"sub"), test));
        EXPECT_FALSE(NQFileSystem::FileExists(L"", test));
    }
    // The content is the name given to Create, and "sub/file.txt" has 12 characters.
    EXPECT_EQ(NQFilename(Path(L"sub/file.txt")).GetFileSize(), 12);
    // A folder has size 0, with or without a trailing slash. The answer is -1 for a missing path,
    // for a file written as if it were a folder, and for a web address while internet access is
    // refused.
    EXPECT_EQ(NQFilename(Path(L"sub")).GetFileSize(), 0);
    EXPECT_EQ(NQFilename(Path(L"sub/")).GetFileSize(), 0);
    EXPECT_EQ(NQFilename(Path(L"sub/file.txt/")).GetFileSize(), -1);
    EXPECT_EQ(NQFilename(Path(L"missing")).GetFileSize(), -1);
    EXPECT_EQ(NQFilename(L"http://localhost/a").GetFileSize(NQInternet::Refused), -1);

    NQFileInfo info;
    EXPECT_TRUE(info.Set(Path(L"sub")));
    // Set adds the trailing separator once it finds that the path is a folder. A failed Set
    // further down clears the earlier path instead of leaving stale data.
    EXPECT_EQ(info.GetPath(), Path(L"sub/"));
    EXPECT_TRUE(info.Set(info.GetFilename()));
    EXPECT_NE(GetFileModifiedTime(info.GetFilename()), kNoDate);
    EXPECT_FALSE(info.Set(Path(L"missing")));
    EXPECT_EQ(info.GetPath(), L"");
}

TEST_F(Files, TheModifiedTimeIsRoundedToTheSecond) {
    NQFile file(Path(L"file"), {.access = NQFile::kWrite, .creation = NQFile::Creation::CreateNew});
    // The file is not open yet and does not exist, so there is no time to report.
    EXPECT_EQ(GetFileModifiedTime(file), kNoDate);
    ASSERT_TRUE(file.Open());
    // The fields are year, month, weekday, day, hour, minute, second and millisecond. 12:00:00.600
    // has to come back as 12:00:01, so cutting off the fraction would fail here.
    const SYSTEMTIME written{2024, 7, 0, 1, 12, 0, 0, 600};
    FILETIME time;
    ASSERT_TRUE(::SystemTimeToFileTime(&written, &time) && ::SetFileTime(file.GetHandle(), nullptr, nullptr, &time));
    EXPECT_NEAR(GetFileModifiedTime(file), SystemTimeToDateValue({2024, 7, 0, 1, 12, 0, 1, 0}), 1e-7);
}

TEST_F(Files, AFileOpensAsItsOptionsSay) {
    Create({"old"});
    using enum NQFile::Creation;
    const auto opens = [&](const wchar_t* name, NQFile::Creation creation) {
        return NQFile(Path(name), {.access = NQFile::kWrite, .creation = creation}).Open();
    };
    EXPECT_FALSE(opens(L"old", CreateNew));
    EXPECT_FALSE(opens(L"new", TruncateExisting));
    EXPECT_FALSE(opens(L"new", static_cast<NQFile::Creation>(7)));
    // OpenAlways takes the existing file as it is. The read below would return nothing if the open
    // had emptied it.
    EXPECT_TRUE(opens(L"old", OpenAlways));
    EXPECT_EQ(Read(L"old"), "old");

    // No sharing is asked for, so a second object cannot open the file while this one has it.
    // Opening the same object again succeeds, and Close then removes the file.
    NQFile exclusive(Path(L"old"), {.creation = OpenAlways, .deleteOnClose = true});
    EXPECT_TRUE(exclusive.Open());
    EXPECT_FALSE(opens(L"old", OpenExisting));
    EXPECT_TRUE(exclusive.Open());
    exclusive.Close();
    EXPECT_THAT(List(), IsEmpty());
}

TEST_F(Files, PathsBeyondTheUsualLimitWork) {
    // Each segment has 101 characters with its backslash, so three of them already exceed
    // MAX_PATH, which is 260, before the root is counted.
    const NQString segment(std::wstring(100, L'x') + L'\\');
    const NQString folder = Root() + segment + segment + segment;
    ASSERT_TRUE(NQFileSystem::MakeDirectoryTree(kLongPathPrefix + folder));
    EXPECT_TRUE(NQFile(folder + L"file", {.creation = NQFile::Creation::CreateNew}).Open());
    EXPECT_TRUE(LocalFileExists(folder + L"file"));
    EXPECT_THAT(List(), testing::SizeIs(1));
    // The first segment contains the other two and the file, so deleting it has to walk down paths
    // beyond the limit as well.
    EXPECT_TRUE(NQFileSystem::DeleteDirectoryTree(Root() + segment));
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

TEST_F(Files, TheListerFiltersAndKeepsNamesAsTheyAre) {
    Create({"a.mp3", "B.MP3", "mp3", "c.txt;1", "sub/d.mp3", ".git/e.mp3"});
    // Default options stay on the top level and list files only. "c.txt;1" must come back whole,
    // without its end being taken for something other than the name.
    EXPECT_THAT(List({}), UnorderedElementsAre(L"a.mp3", L"B.MP3", L"mp3", L"c.txt;1"));
    // The type is compared without regard to case, and a file named just "mp3" passes as well. The
    // dot folder is skipped with all it holds.
    EXPECT_THAT(List({.fileTypes = {L"mp3"}, .recursive = true, .skipDotFolders = true}),
                UnorderedElementsAre(L"a.mp3", L"B.MP3", L"mp3", L"sub\\d.mp3"));
    EXPECT_THAT(List({.listFolders = true, .listFiles = false}), UnorderedElementsAre(L"sub\\", L".git\\"));
    // Excluding the directory attribute also stops the descent, so recursion finds just the four
    // files on the top level.
    EXPECT_THAT(List({.excludedAttributes = FILE_ATTRIBUTE_DIRECTORY, .recursive = true}), testing::SizeIs(4));
    const auto all = List({.recursive = true, .listFolders = true});
    // A folder comes directly before its content, which a caller can rely on when it handles the
    // list in order.
    EXPECT_EQ(std::ranges::find(all, L"sub\\") + 1, std::ranges::find(all, L"sub\\d.mp3"));

    std::atomic<bool> cancel = false;
    NQFileLister lister({.cancel = &cancel});
    // The text may end in a pattern. It matches a.mp3 and B.MP3, each holding its own name of 5
    // bytes, which gives the total of 10.
    lister.ListFolder(Root() + L"*.mp3");
    lister.ListFolder(Path(L"missing/"));
    // The lister looks at the flag through the pointer, so setting it now makes the next call add
    // nothing. Results of earlier calls are kept.
    cancel = true;
    lister.ListFolder(Root());
    EXPECT_EQ(lister.GetResults().GetCount(), 2);
    EXPECT_EQ(lister.GetTotalBytes(), 10);
}

TEST_F(Files, AFolderIsMadeWithItsParents) {
    Create({"file"});
    EXPECT_TRUE(NQFileSystem::MakeDirectoryTree(Path(L"a/b/c")));
    EXPECT_TRUE(fs::is_directory(m_folder / L"a/b/c"));
    EXPECT_TRUE(NQFileSystem::MakeDirectoryTree(Path(L"a/b")));
    // A relative path counts as success although no folder is made for it, so the return value
    // alone does not prove that a folder exists.
    EXPECT_TRUE(NQFileSystem::MakeDirectoryTree(L"relative"));
    EXPECT_FALSE(fs::exists(L"relative"));

    for (const NQString& impossible : {NQString(), NQString(LR"(Q:\a)"), Path(L"file/below")})
        EXPECT_FALSE(NQFileSystem::MakeDirectoryTree(impossible));
    // Three paths fail but two lines are logged, and the first of them names the Q drive. The
    // empty path is thus refused without a line.
    EXPECT_THAT(LogOf(m_tools), ElementsAre(LR"(NQFileSystem::MakeDirectoryTree: Failed! Path=Q:\a\)", testing::_));
}

TEST_F(Files, DeletingAFileOvercomesReadOnlyAndLogsWhatStays) {
    // The "%d" in a name shows that paths are logged as plain text. If one were used as a format
    // string, the logged name would differ.
    Create({"read only", "100%d held"});
    ::SetFileAttributesW(Path(L"read only"), FILE_ATTRIBUTE_READONLY);
    const NQFile held = Hold(L"100%d held");
    EXPECT_TRUE(NQFileSystem::DeleteFile(Path(L"read only")));
    EXPECT_FALSE(NQFileSystem::DeleteFile(Path(L"missing")));
    EXPECT_FALSE(NQFileSystem::DeleteFile(held));
    // Error 32 is the Windows sharing violation caused by the hold. Deleting the missing file also
    // returned false, but it leaves no line.
    EXPECT_THAT(LogOf(m_tools), ElementsAre(L"NQFileSystem::DeleteFile: Error 32 deleting existing file: " +
                                            (m_folder / L"100%d held").wstring()));
}

TEST_F(Files, DeletingATreeKeepsListedTypesOnItsTopLevelOnly) {
    // Only a.MP3 survives: the type is compared without case, "a.MP3;1" does not count as mp3, and
    // sub/c.mp3 lies below the top level, where the list has no effect.
    Create({"a.MP3", "a.MP3;1", "b.txt", "sub/c.mp3"});
    const NQStringArray keep{L"mp3"};
    EXPECT_TRUE(NQFileSystem::DeleteDirectoryTree(Root(), &keep));
    EXPECT_THAT(List({.recursive = true, .listFolders = true}), ElementsAre(L"a.MP3"));

    EXPECT_TRUE(NQFileSystem::DeleteDirectoryTree(Root()));
    EXPECT_FALSE(fs::exists(m_folder.Path()));
    // A tree that is already gone counts as deleted, whereas an empty path is refused.
    EXPECT_TRUE(NQFileSystem::DeleteDirectoryTree(Root()));
    EXPECT_FALSE(NQFileSystem::DeleteDirectoryTree(L""));
}

TEST_F(Files, DeletingATreeReportsWhatResists) {
    Create({"a", "kept.mp3", "sub/held", "z"});
    const NQFile held = Hold(L"sub/held");
    const NQStringArray keep{L"mp3"};
    EXPECT_FALSE(NQFileSystem::DeleteDirectoryTree(Root(), &keep));
    // The held file makes the call return false but does not end it, as "a" and "z" are both gone.
    // A false result therefore does not mean that nothing was deleted.
    EXPECT_THAT(List(), UnorderedElementsAre(L"kept.mp3", L"sub\\held"));
}

TEST_F(Files, DeletingATreeDoesNotFollowALinkOutOfIt) {
    Create({"outside/precious", "tree/file"});
    LinkFolder(L"tree/link", L"outside");
    const bool deleted = NQFileSystem::DeleteDirectoryTree(Path(L"tree"));
    // Had the deletion gone through the link, the file behind it would be lost, so its content is
    // read back first.
    EXPECT_EQ(Read(L"outside/precious"), "outside/precious");
    EXPECT_FALSE(fs::exists(m_folder / L"tree/file"));
    // Wine 8 cannot remove such a link, and then the answer must say so.
    EXPECT_EQ(deleted, !fs::exists(m_folder / L"tree"));
}

TEST_F(Files, ReplacingAFileLeavesNothingElseChanged) {
    // "f (1).dat" is the name that numbering "f.dat" would produce. It already belongs to another
    // file, so a replacement that needs a spare name must not take or overwrite it.
    Create({"first", "second", "f (1).dat"});
    // There is no f.dat yet, so the first call is a plain move, and the second has an old file to
    // replace.
    EXPECT_TRUE(NQFileSystem::SafeReplaceFile(Path(L"f.dat"), Path(L"first")));
    EXPECT_TRUE(NQFileSystem::SafeReplaceFile(Path(L"f.dat"), Path(L"second")));
    EXPECT_EQ(Read(L"f.dat"), "second");
    EXPECT_EQ(Read(L"f (1).dat"), "f (1).dat");
    EXPECT_THAT(List(), UnorderedElementsAre(L"f.dat", L"f (1).dat"));
}

TEST_F(Files, AFailedReplacementLeavesTheTargetAsItWas) {
    Create({"target", "new", "held"});
    EXPECT_FALSE(NQFileSystem::SafeReplaceFile(Path(L"target"), Path(L"missing")));
    {
        const NQFile held = Hold(L"target");
        // The target cannot be renamed out of the way while it is held. The list below lacks
        // "new", so the source is deleted even though the replacement failed.
        EXPECT_FALSE(NQFileSystem::SafeReplaceFile(Path(L"target"), Path(L"new")));
    }
    const NQFile held = Hold(L"held");
    // Here the target can be renamed, but the held source cannot take its place, so the old file
    // has to return to its name. Deleting the held source then fails too, which gives the third
    // log line.
    EXPECT_FALSE(NQFileSystem::SafeReplaceFile(Path(L"target"), Path(L"held")));

    EXPECT_EQ(Read(L"target"), "target");
    EXPECT_THAT(List(), UnorderedElementsAre(L"target", L"held"));
    // The missing source at the start fails without a line, so the three lines come from the two
    // held files alone.
    EXPECT_THAT(LogOf(m_tools),
                ElementsAre(L"NQFileSystem::SafeReplaceFile: Error renaming original file",
                            L"NQFileSystem::SafeReplaceFile: Error moving new file into place of original name",
                            StartsWith(L"NQFileSystem::DeleteFile")));
}

TEST_F(Files, ASafeSaveReachesTheDiskBeforeItTakesThePlaceOfTheOldFile) {
    Create({"old"});
    // The watch has to exist before the saves, since its events are the evidence that the data was
    // flushed before the rename.
    const DiskWriteWatch watch(::GetModuleHandleW(nullptr), m_folder.Path());
    for (const wchar_t* name : {L"old", L"new", L"a;1.txt"}) {
        EXPECT_TRUE(NQFileSystem::SaveFileSafely(NQFilename::FromLiteralPath(Path(name)), "saved\r\n"));
        EXPECT_EQ(Read(name), "saved\r\n");
        // The last argument is the length of the saved text: five letters, a carriage return and a
        // line feed.
        EXPECT_TRUE(SavedDurably(watch.Events(), m_folder / name, 7)) << name;
    }
    // A file used on the way to the save must not stay behind under another name.
    EXPECT_THAT(List(), UnorderedElementsAre(L"old", L"new", L"a;1.txt"));
}

TEST_F(Files, AFailedSafeSaveLeavesTheOldFileByteForByte) {
    using enum DiskWriteWatch::Call;
    // The length is passed because the text contains a zero byte, at which a plain literal would
    // end. Three letters, the zero, four letters and the line end make 10.
    const std::string old("old\0file\r\n", 10);
    // Each failure must return false, keep the old bytes and leave no second file, whichever step
    // it strikes.
    const auto saveFails = [&](const char* why) {
        EXPECT_FALSE(NQFileSystem::SaveFileSafely(Path(L"file"), "new")) << why;
        EXPECT_EQ(Read(L"file"), old) << why;
        EXPECT_THAT(List(), ElementsAre(L"file")) << why;
    };
    WriteWholeFile(m_folder / L"file", old);
    for (const auto& [failing, why] :
         {std::pair{Write, "a full disk"}, {Flush, "a failed flush"}, {Move, "the rename"}}) {
        // The watch makes the chosen call fail for files in the folder. It lives for one round, so
        // the next failure starts from normal behavior.
        const DiskWriteWatch watch(::GetModuleHandleW(nullptr), m_folder.Path(), failing);
        saveFails(why);
    }

    ::SetFileAttributesW(Path(L"file"), FILE_ATTRIBUTE_READONLY);
    saveFails("a read-only file");
    ::SetFileAttributesW(Path(L"file"), FILE_ATTRIBUTE_NORMAL);
    {
        const NQFile held = Hold(L"file");
        saveFails("a file that another holds");
    }
    {
        const ReadOnlyFolder readOnly(m_folder.Path());
        ASSERT_TRUE(readOnly.IsReadOnly());
        saveFails("a read-only folder");
    }
    // Neither a folder nor an empty name can be saved to, and the attempt must not leave a file
    // behind.
    EXPECT_FALSE(NQFileSystem::SaveFileSafely(Root(), "new"));
    EXPECT_FALSE(NQFileSystem::SaveFileSafely(NQFilename(), "new"));
    EXPECT_THAT(List(), ElementsAre(L"file"));
}

TEST_F(Files, CopyingATreeOverwritesAndGoesOnAfterAFailure) {
    Create({"from/a.TXT", "from/a.TXT;1", "from/sub/deep/b", "from/z", "to/a.TXT", "to/z"});
    {
        // Only to/a.TXT is blocked. The call reports failure, yet the files checked below have
        // arrived, so one failed file does not end the copy.
        const NQFile held = Hold(L"to/a.TXT");
        EXPECT_FALSE(NQMoveCopyDirectory::CopyDirectory(Path(L"from"), Path(L"to")));
    }
    EXPECT_EQ(Read(L"to/a.TXT;1"), "from/a.TXT;1");
    EXPECT_EQ(Read(L"to/sub/deep/b"), "from/sub/deep/b");
    EXPECT_EQ(Read(L"to/z"), "from/z");
    // With the hold gone, the same call succeeds over the files already copied and replaces the
    // one that was left.
    EXPECT_TRUE(NQMoveCopyDirectory::CopyDirectory(Path(L"from"), Path(L"to")));
    EXPECT_EQ(Read(L"to/a.TXT"), "from/a.TXT");

    EXPECT_FALSE(NQMoveCopyDirectory::CopyDirectory(Path(L"missing"), Path(L"other")));
    // A missing source must fail before the destination folder is made.
    EXPECT_FALSE(fs::exists(m_folder / L"other"));
}

TEST_F(Files, ATextIsSavedInAnsiAndLoadedInAnyEncoding) {
    // Saving makes the folder "new" and turns the question mark, which Windows forbids in names,
    // into an underscore. The Chinese character has no ANSI form here and is written as "?".
    EXPECT_TRUE(NQString(L"caf\u00E9 \u4E2D").SaveFile(Path(L"new/a?.txt")));
    EXPECT_EQ(Read(L"new/a_.txt"), "caf\xE9 ?");
    EXPECT_TRUE(NQString().SaveFile(Path(L"empty")));
    // "new" has become a folder through the first save, so no text can be written under that name.
    EXPECT_FALSE(NQString(L"x").SaveFile(Path(L"new")));
    // Three bytes of UTF-8 byte order mark, then the three bytes that encode U+4E2D.
    WriteWholeFile(m_folder / L"utf8", "\xEF\xBB\xBF\xE4\xB8\xAD");

    for (const auto& [path, loads, expected] : {std::tuple{Path(L"new/a_.txt"), true, L"caf\u00E9 ?"},
                                                {Path(L"utf8"), true, L"\u4E2D"},
                                                {Path(L"empty"), true, L""},
                                                {L"", true, L""},
                                                {Path(L"missing"), false, L""}}) {
        NQString text = path;
        // The text is both the path to read and the place for the result, so LoadFile must not
        // clear it before it has used the path. A missing file gives false and an empty text, an
        // empty path gives true.
        EXPECT_EQ(text.LoadFile(text), loads) << path;
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
