/*
 * Checks that a Windows path turned into an engine address and back is unchanged, and what path
 * other addresses give.
 */
#include "browser/local_files.h"

TEST(LocalFiles, APathAsItStandsSurvivesTheTripThroughTheEngine) {
    for (const wchar_t* path :
         {LR"(C:\Track Info\a.html)", L"C:\\50% #1?\\%41\u00E9\U0001F3B5.html", LR"(\\nas\a\b)"}) {
        NQString address = path;
        address.ReplaceChar(L'\\', L'/');
        EXPECT_STREQ(PathOfAddress(ToEngineAddress(L"file://" + address)), path);
    }
}

TEST(LocalFiles, OnlyFileAddressesAndBarePathsNameAFile) {
    // Escapes are decoded in both forms, but only the file address loses its query and fragment;
    // the bare path keeps #1.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"file:///C:/a%20b/c.css?v=2#top", LR"(C:\a b\c.css)"},
        {R"(z:\100%\%C3%A9#1.jpg)", L"z:\\100%\\\u00E9#1.jpg"},
        {"http://host/C:/a", L""},
        {"about:blank", L""},
    };
    for (const auto& [address, path] : cases)
        EXPECT_STREQ(PathOfAddress(address), path) << address;
}
