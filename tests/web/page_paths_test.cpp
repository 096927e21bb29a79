/*
 * Checks the two decisions about page addresses: where a link inside a page may lead, and whether
 * a template has to be copied to the work folder first.
 */
#include "web/trackinfo/page_paths.h"

#include "support/application.h"

namespace {

constexpr wchar_t kWork[] = LR"(C:\Temp\Track Info\)";
constexpr wchar_t kData[] = LR"(C:\Player\Pages\)";

}  // namespace

TEST(PagePaths, ALinkIsFollowedOnlyToAnInternalPageOrIntoTheTwoFolders) {
    // The folder part is decoded and normalised before it is compared, without regard to case,
    // while the name after the marker stays as written: Track%20Info becomes Track Info, but
    // a%20b.html is kept. Pages2 is refused although its name begins like Pages.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"file:///C:/Temp/Track%20Info/TRACKINFO_OPENPAGE_a%20b.html", LR"(C:\Temp\Track Info\a%20b.html)"},
        {L"file:///C:/Temp/Track%20Info/TRACKINFO_OPENPAGE_", LR"(C:\Temp\Track Info\)"},
        {L"file:///C:/player/x/../pages/Big/TRACKINFO_OPENPAGE_index.html", LR"(C:\player\pages\Big\index.html)"},
        {L"http://player.invalid/a/TRACKINFO_OPENPAGE_b.html", L"http://player.invalid/a/b.html"},
        {L"http://elsewhere.test/TRACKINFO_OPENPAGE_index.html", L""},
        {L"http://elsewhere.test/http://player.invalid/TRACKINFO_OPENPAGE_index.html", L""},
        {L"file:///C:/Temp/Track%20Info/%2E%2E/TRACKINFO_OPENPAGE_index.html", L""},
        {L"file:///C:/Temp/Track%20Info/TRACKINFO_OPENPAGE_..", L""},
        {L"file:///C:/Player/Pages/.../.../Windows/TRACKINFO_OPENPAGE_index.html", L""},
        {L"file:///C:/Player/Pages2/TRACKINFO_OPENPAGE_index.html", L""},
    };
    for (const auto& [address, expected] : cases) {
        // Refused addresses are page links too. The refusal shows only in the empty result of
        // ResolvePageLink.
        EXPECT_TRUE(IsPageLink(address));
        EXPECT_STREQ(ResolvePageLink(address, kWork, kData), expected) << address;
    }
    EXPECT_FALSE(IsPageLink(L"file:///C:/trackinfo_openpage_a.html"));
}

TEST(PagePaths, OnlyALocalIndexPageOutsideTheWorkFolderIsCopied) {
    // Slashes and dots are resolved first: C:/Temp/x/../Track Info/index.html lies in the work
    // folder and needs no copy.
    const std::pair<const wchar_t*, bool> cases[] = {
        {LR"(C:\Player\Pages\Simple\INDEX.html)", true},  {LR"(C:\Temp\Track Info 2\index.html)", true},
        {LR"(C:\Player\Pages\Simple\other.html)", false}, {LR"(c:\temp\track info\index.html)", false},
        {LR"(C:\Temp\Track Info\Sub\index.html)", false}, {L"C:/Temp/x/../Track Info/index.html", false},
        {L"HTTP://player.invalid/index.html", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(NeedsCopying(path, kWork), expected) << path;
}
