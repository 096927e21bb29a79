/*
 * Compares the parsing and rewriting of paths with tables of expected texts. NQFilename splits a
 * path, carries extra items beside it in an XML form, and yields the path to hand to Windows. The
 * free functions convert separators, recognize local paths, normalize folders and make arbitrary
 * text writable. Most cases work on text alone, but the system path depends on the installation
 * drive and the current folder, and folder normalization asks the file system.
 */
#include "runtime/file/filename.h"

#include "runtime/app/folders.h"
#include "runtime/runtime_test_support.h"

namespace {

using Cases = std::initializer_list<std::pair<NQString, NQString>>;

NQString Letters(size_t count) {
    return NQString(std::wstring(count, L'x'));
}

void ExpectChanges(void (*change)(NQString&), Cases cases) {
    // The pair is copied because the changes happen in place and the elements of an initializer
    // list are constant.
    for (auto [text, expected] : cases) {
        change(text);
        EXPECT_EQ(text, expected);
    }
}

TEST(Filename, SplitsIntoDriveFolderNameAndExtension) {
    // Drive letters become upper case, and extensions lower case except in web and file addresses.
    // A leading dot begins an extension when the name stands alone, as in ".profile", but not
    // behind a folder, as in "\dir\.hidden". A web query is cut off, and "gz" stays in the name
    // for a web address though it is split off a plain one.
    for (const auto& [path, expected] : Cases{
             {LR"(c:\Music\Song.MP3)", LR"(C:|\Music\|Song|mp3)"},
             {L"C:", LR"(C:|\||)"},
             {L"C:x.txt", L"C:|x||txt"},
             {LR"(C:\dir\.hidden)", LR"(C:|\dir\|.hidden|)"},
             {LR"(C:\dir.d\..)", LR"(C:|\dir.d\|..|)"},
             {LR"(C:\dir\..a.b)", LR"(C:|\dir\|..a|b)"},
             {L"archive.tar.gz", L"||archive.tar|gz"},
             {L".profile", L"|||profile"},
             {L"a/b\\readme", L"|a/b\\|readme|"},
             {L"", L"|||"},
             {LR"(\\server\share\dir\file.txt)", LR"(\\server|\share\dir\|file|txt)"},
             {LR"(\\server\share)", LR"(\\server|\|share|)"},
             {LR"(\\server)", LR"(\\server|\||)"},
             {LR"(\\?\C:\a\)", LR"(\\?|\C:\a\||)"},
             {L"/dev/sda1/dir/file.txt", L"/dev/sda1|/dir/|file|txt"},
             {L"/DEV/x", LR"(/DEV/x|\||)"},
             {L"http://server/dir/file.MP3?x=1", L"http://|server/dir/|file|MP3"},
             {L"http://server.test", L"http://|server.test||"},
             {L"http://server/archive.gz", L"http://|server/|archive.gz|"},
             {L"http://server/page.html", L"http://|server/|page|html"},
             {L"file:///C:/My%20Music/Song.MP3", LR"(|C:\My Music\|Song|MP3)"},
         }) {
        const NQPathParts parts = NQFilename(path).SplitPath();
        // The bars show which part each piece fell into, so an empty part remains visible: "C:"
        // has to give "C:|\||".
        EXPECT_EQ(parts.drive + L"|" + parts.folder + L"|" + parts.name + L"|" + parts.extension, expected);
    }
}

TEST(Filename, GivesItsPieces) {
    NQFilename song(LR"(C:\Music\Pop\Song.MP3)");
    EXPECT_EQ(song.GetFolder(), LR"(C:\Music\Pop\)");
    EXPECT_EQ(song.GetName(), L"Song.mp3");
    song.SetLowerCaseExtension(false);
    EXPECT_EQ(song.GetFileType(), L"MP3");
    // A file type stored as an item takes precedence over the extension in the path.
    song.GetExtras().SetString(NQFilename::kFileTypeItem, L"flac");
    EXPECT_EQ(song.GetFileType(), L"flac");

    for (const auto& [path, expected] :
         Cases{{LR"(C:\Music\Pop\a.mp3)", L"Pop"}, {LR"(C:\a.mp3)", L""}, {LR"(Pop\)", L""}, {L"a", L""}})
        EXPECT_EQ(NQFilename(path).GetFolderName(), expected);
    // A name without a number gets " (1)" before its extension, and an existing number is counted
    // up, so 9 becomes 10 with one more digit.
    ExpectChanges(IncrementFileNumber,
                  {{LR"(C:\a\Song.MP3)", LR"(C:\a\Song (1).mp3)"}, {LR"(C:\a\b (9))", LR"(C:\a\b (10))"}});
}

TEST(Filename, TextBehindAShortExtensionAndASemicolonBecomesAnItem) {
    EXPECT_EQ(NQFilename(LR"(C:\A&B.mp3;2)").GetFullText(),
              LR"(<XMLFN version="1.0"><Item Name="Filename">C:\A&amp;B.mp3</Item>)"
              LR"(<Item Name="PostExtensionData">2</Item></XMLFN>)");
    // The semicolon alone is enough to create the item, even with no text behind it.
    EXPECT_TRUE(NQFilename(L"a.flac;").GetExtras().Exists(NQFilename::kPostExtensionDataItem));
    // These stay plain: the semicolon stands before the extension, the extension is too long,
    // empty or absent, a separator follows, or the path is a web address.
    for (const wchar_t* plain : {L"a;b.mp3", L"a.abcdef;1", L"a.;1", L"abc;1", L"a.b;1\\", L"http://s/a.mp3;2"})
        EXPECT_EQ(NQFilename(plain).GetFullText(), plain);
}

TEST(Filename, TheXmlFormCarriesAnyPathNameAndValue) {
    // Written without escaping, this name would close its attribute and start a second item called
    // Filename, which would replace the path when read back.
    const wchar_t* hostileName = LR"(a"></Item><Item Name="Filename)";
    // The literal path keeps its ";1". The count of two below, for the odd name and "Empty",
    // confirms that no item was made from it.
    NQFilename original = NQFilename::FromLiteralPath(L"C:\\<a> & \"b\".mp3;1");
    original.GetExtras().SetString(hostileName, L"<\x01>");
    original.GetExtras().SetString(L"Empty", L"");

    const NQFilename copy(original.GetFullText());
    EXPECT_EQ(copy.GetPath(), original.GetPath());
    EXPECT_EQ(copy.GetExtras().GetCount(), 2);
    EXPECT_EQ(copy.GetExtras().GetString(hostileName), L"<\x01>");

    // Item names are compared without case and the last path wins. Another version or an unclosed
    // element gives an empty path rather than a partial one.
    for (const auto& [text, path] : Cases{
             {LR"(<XMLFN version="1.0"><Item Name="Filename">a</Item><Item Name="FILENAME">b</Item></XMLFN>)", L"b"},
             {LR"(<XMLFN version="1.1"><Item Name="Filename">a</Item></XMLFN>)", L""},
             {LR"(<XMLFN version="1.0"><Item Name="Filename">a</Item>)", L""},
         })
        EXPECT_EQ(NQFilename(text).GetPath(), path);
}

TEST(Filename, TheSystemPathIsWhatWindowsTakes) {
    const NQString drive = GetInstallationFolder().Left(2);
    const NQString current = FolderText(std::filesystem::current_path());
    // MAX_PATH is 260 and includes the ending zero, so 3 + 256 = 259 characters stay as they are
    // and 260 get the long prefix. Windows does not resolve ".." or relative paths behind that
    // prefix, so this has to be done before it is added.
    for (const auto& [path, expected] : Cases{
             {L"C:/a/b.txt", LR"(C:\a\b.txt)"},
             {L"FILE://localhost/C:/My%20Music/a.mp3", LR"(C:\My Music\a.mp3)"},
             {L"http://server/a", L"http://server/a"},
             {LR"((install drive):\Media)", drive + LR"(\Media)"},
             {L"C:\\" + Letters(256), L"C:\\" + Letters(256)},
             {L"C:\\" + Letters(257), LR"(\\?\C:\)" + Letters(257)},
             {LR"(\\server\)" + Letters(300), LR"(\\?\UNC\server\)" + Letters(300)},
             {LR"(\\?\C:\)" + Letters(300), LR"(\\?\C:\)" + Letters(300)},
             {LR"(a\..\)" + Letters(300), kLongPathPrefix + current + Letters(300)},
         })
        EXPECT_EQ(NQFilename(path).GetSystemPath(), expected);
}

TEST(Filename, AListIsSplitOutsideItsXmlForms) {
    // The bar, the quotes and the space inside the element would each split a plain list. The
    // closing tag is in lower case, so its end has to be found without regard to case.
    const std::wstring xml = LR"(<XMLFN version="1.0"><Item Name="Filename">a|" "b</Item></xmlfn>)";
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {L"a.mp3|| b.mp3 |", {L"a.mp3", L"b.mp3"}},
        {LR"("a b.mp3" "c.mp3")", {L"a b.mp3", L"c.mp3"}},
        {L"x|" + xml + L"|y", {L"x", xml, L"y"}},
        {L"", {}},
    };
    // One array serves all cases, so each call must replace the earlier names. The empty text at
    // the end has to leave it empty.
    NQFilenameArray names;
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(names.SetFromText(text.c_str()), std::ssize(expected));
        EXPECT_EQ(TextsOf(names), expected);
    }
}

TEST(Path, SeparatorsConvertBetweenStyles) {
    using enum NQPathStyle;
    const struct {
        NQString text;
        NQPathStyle from, to;
        NQString expected;
    } cases[] = {
        {L"a/b\\c", Mixed, Slash, L"a/b/c"},
        {L"a/b\\c", Detect, Native, L"a\\b\\c"},
        {L"a/b\\c", Detect, Slash, L"a/b\\c"},
        {L"a\\b", Native, Slash, L"a\\b"},
        {L"a/b", Backslash, Native, L"a/b"},
        {L"a/b", FileUrl, Native, L"a/b"},
        {L"file:///C:/a%20b", FileUrl, Slash, L"/C:/a b"},
    };
    for (auto [text, from, to, expected] : cases) {
        // Mixed rewrites both separators, while Detect to Slash leaves the backslash of a/b\c
        // alone. Percent signs are decoded for a file address, but "a/b", which is no such
        // address, stays unchanged.
        ConvertSeparators(text, from, to);
        EXPECT_EQ(text, expected);
    }
}

TEST(Path, OnlyAbsolutePathsAreLocal) {
    // A local path needs a drive letter with a colon and a backslash, or a start with two
    // backslashes. A forward slash does not do, nor does the device form with a dot.
    for (const wchar_t* local : {LR"(c:\)", LR"(\\server)", LR"(\\?\C:\a)"})
        EXPECT_TRUE(IsLocalPath(local)) << local;
    for (const wchar_t* other : {L"", L"C:", L"C:/a", LR"(1:\)", LR"(\a)", LR"(\\.\pipe)", L"http://a"})
        EXPECT_FALSE(IsLocalPath(other)) << other;
}

TEST(Path, AFolderIsNormalizedToItsLongForm) {
    // The short form is asked from the system, as it differs between machines. Where the volume
    // keeps no short names, the long path comes back and the case still holds.
    wchar_t shortForm[MAX_PATH];
    ASSERT_TRUE(::GetShortPathNameW(LR"(C:\Program Files)", shortForm, MAX_PATH));
    ExpectChanges(NormalizeFolderPath,
                  {{L"", L""}, {LR"(C:\no such\\)", LR"(C:\no such\)"}, {shortForm, LR"(C:\Program Files\)"}});
}

TEST(Path, AnyTextBecomesWritable) {
    // Forbidden characters become underscores, and spaces beside separators go. A ".." is dropped
    // without going up a folder, so C:\a\..\b gives C:\a\b. An overlong name is cut before its
    // extension, to 3 + 245 + 4 = 252 characters, but an overlong folder is left alone.
    ExpectChanges(MakeValidPath, {
                                     {LR"( C:\my dir \ file?.txt )", LR"(C:\my dir\file_.txt)"},
                                     {LR"(C:\a\..\b)", LR"(C:\a\b)"},
                                     {LR"(\\server\\\a)", LR"(\\server\a)"},
                                     {L"ab:/*?\"<>|\tc", L"ab________ c"},
                                     {L"C:x", LR"(C:\x)"},
                                     {L"C:", LR"(C:\)"},
                                     {LR"(\\?\C:\a*)", LR"(\\?\C:\a_)"},
                                     {L"C:\\" + Letters(300) + L".ext", L"C:\\" + Letters(245) + L".ext"},
                                     {Letters(300) + L".d\\abc", Letters(300) + L".d\\abc"},
                                 });
    NQString path = LR"(C:\d\abcdef.txt)";
    // Taking 5 of the 6 letters is refused and must leave the path untouched. Taking 4 then leaves
    // "ab", which would not come out if the first call had cut anything.
    EXPECT_FALSE(ShortenFileName(path, 5));
    EXPECT_TRUE(ShortenFileName(path, 4));
    EXPECT_EQ(path, LR"(C:\d\ab.txt)");
}

}  // namespace
