// Damaged copies of the shipped page templates, filled in with damaged track fields. The checked build traps a read or
// write out of bounds; a hang ends at the time limit. NQ_BAD_INPUT_CASES makes the run longer.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "runtime/file/path.h"
#include "support/application.h"
#include "support/installation.h"
#include "support/mutation.h"
#include "web/trackinfo/page_paths.h"
#include "web/trackinfo/page_text.h"
#include "web/trackinfo/placeholders.h"

using namespace std::chrono_literals;

namespace {

constexpr int kTemplateCases = 3000;
constexpr int kLinkCases = 20000;

// The vocabulary of templates, and the marks of HTML around it.
constexpr const wchar_t* kTemplatePieces[] = {
    L"TRACKINFO_INSERT_",
    L"TRACKINFO_INSERT_IMAGE",
    L"TRACKINFO_INSERT_PN_POSITION",
    L"TrackInfo_Insert(",
    L"TrackInfo_Insert(Name)",
    L"TRACKINFO_OPENPAGE_",
    L"TRACKINFO_CUSTOM_",
    L"[MinWidth:",
    L"[MinHeight:",
    L"99999999999]",
    L"-1]",
    L"(",
    L")",
    L"<",
    L">",
    L"\"",
    L"&",
    L"&#",
    L"<!--",
    L"-->",
    L"%",
    L"\U0001F600",
    L"\xD800",
    L"\n",
};

// Means of leaving a folder: dots and separators, plain and percent-encoded in both cases, besides
// drive, device and scheme prefixes, an encoded zero and a percent sign with nothing after it.
constexpr const wchar_t* kLinkPieces[] = {
    L"TRACKINFO_OPENPAGE_", L"..", L"%2E",     L"%2e%2E", L"/", L"\\", L"%5C", L"%2F", L":", L"file:///", L"http://",
    L"player.invalid/",     L"C:", L"\\\\?\\", L"%00",    L"%", L"?",  L"#",   L" ",   L".",
};

// Takes the templates from the installation itself, so one that is added there is tested without a
// change here.
std::vector<std::wstring> ShippedTemplates() {
    std::vector<std::wstring> texts;
    const auto folder = InstallationFolder() / L"Visualizations" / L"Track Info";
    for (const auto& file : FilesBelow(folder, L".html")) {
        NQString text;
        EXPECT_TRUE(text.LoadFile(file.c_str(), NQEncoding::Ansi));
        texts.emplace_back(text.View());
    }
    EXPECT_FALSE(texts.empty());
    return texts;
}

TEST(BadTemplates, DamagedTemplatesAndFieldsFillIn) {
    const std::vector<std::wstring> templates = ShippedTemplates();
    TextMutator mutator(15, kTemplatePieces);
    const int cases = BadInputCases(kTemplateCases);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        // Cases 0, 4, 8 and so on are put together from 60 pieces of the vocabulary alone; the
        // others damage a shipped template, taking them in turn.
        constexpr size_t kScrambledPieces = 60;
        const std::wstring text =
            i % 4 ? mutator.Mutate(templates[i % templates.size()]) : mutator.Scramble(kScrambledPieces);
        // A field may hold the vocabulary too, which must stay as it is.
        const std::wstring field = mutator.Mutate(L"TrackInfo_Insert(Artist) TRACKINFO_INSERT_TITLE <b>&amp;</b>");
        CPageText page{NQString(text)};
        // The steps share one page, so each has to cope with whatever the one before it made of
        // the damaged text.
        RemoveCustomTokens(page);
        NQSize minimumSize{1, 1};
        ReadSizeMarkers(page, minimumSize);
        FillPlaceholders(page, LR"(C:\Cover & Art\image_1.jpg)", [&](const wchar_t*) { return NQString(field); });
        // The code pages can hold different characters, from two single-byte sets and a
        // double-byte one to UTF-8, so what has to become a character reference differs from one
        // to the next.
        for (const uint32_t codePage : {1252U, 1251U, 932U, 65001U})
            (void)WithCharacterReferences(page.GetText(), codePage);
    }
    std::cout << cases << " damaged templates in " << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
}

// Whatever the damage, a followed link stays an internal page or inside one of the two folders.
TEST(BadTemplates, DamagedPageLinksLeadNowhereElse) {
    // The closing backslashes make the prefix test below strict: a neighbour such as
    // C:\Player\Pages2\a.html does not count as inside.
    constexpr wchar_t kWork[] = LR"(C:\Temp\Track Info\)";
    constexpr wchar_t kData[] = LR"(C:\Player\Pages\)";
    // The links begin valid, so that light damage still reaches the resolving. The second needs
    // its x/.. removed and its case ignored before it matches kData.
    constexpr const wchar_t* kLinks[] = {
        L"file:///C:/Temp/Track%20Info/TRACKINFO_OPENPAGE_a%20b.html",
        L"file:///C:/player/x/../pages/Big/TRACKINFO_OPENPAGE_index.html",
        L"http://player.invalid/a/TRACKINFO_OPENPAGE_b.html",
        LR"(C:\Player\Pages\Simple\TRACKINFO_OPENPAGE_lyrics.html)",
    };
    TextMutator mutator(15, kLinkPieces);
    for (int i = 0; i < BadInputCases(kLinkCases); ++i) {
        RenewTimeLimitForCase();
        const std::wstring address = mutator.Mutate(kLinks[i % std::size(kLinks)]);
        // Damage often destroys what makes an address a page link, and such a case has nothing to
        // resolve.
        if (!IsPageLink(NQString(address)))
            continue;
        const NQString resolved = ResolvePageLink(NQString(address), kWork, kData);
        // An empty answer is a refusal, and an internal page lies in neither folder, so there is
        // no path to check for either.
        if (resolved.IsEmpty() || resolved.StartsWith(kInternalPagePrefix, NQCase::Ignore))
            continue;
        EXPECT_TRUE(resolved.StartsWith(kWork, NQCase::Ignore) || resolved.StartsWith(kData, NQCase::Ignore))
            << testing::PrintToString(address) << " leads to " << testing::PrintToString(std::wstring(resolved.View()));
        // Opening the file resolves the path once more, and that must not lead elsewhere.
        EXPECT_EQ(GetFullPath(resolved), resolved) << testing::PrintToString(address);
    }
}

TEST(BadTemplates, DeepAndLongTemplatesEnd) {
    // In a stack of 1 MB, 20000 nested levels leave about 50 bytes for each, so a parser that
    // calls itself once per level would overflow here.
    constexpr int kDeep = 20000;
    const std::wstring cases[] = {
        Repeated(L"TrackInfo_Insert(", kDeep) + L"Name" + Repeated(L")", kDeep),
        Repeated(L"TrackInfo_Insert(Name)", kDeep),
        Repeated(L"TRACKINFO_INSERT_IMAGE", kDeep),
        Repeated(L"[MinWidth:", kDeep) + L"99999999999999999999]",
        Repeated(L"TRACKINFO_CUSTOM_", kDeep),
        Repeated(L"((", kDeep),
    };
    for (const std::wstring& text : cases) {
        CPageText page{NQString(text)};
        RemoveCustomTokens(page);
        NQSize minimumSize{1, 1};
        ReadSizeMarkers(page, minimumSize);
        // The value is a placeholder itself. If text that has been filled in were searched again,
        // each replacement would bring up the next and this would never end.
        FillPlaceholders(page, L"C:\\image.jpg", [](const wchar_t*) { return NQString(L"TrackInfo_Insert(Name)"); });
    }
}

}  // namespace
