// Damaged copies of the shipped page templates, filled in with damaged track fields. The checked build traps a read or
// write out of bounds; a hang ends at the time limit. NQ_BAD_INPUT_CASES makes the run longer.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "support/installation.h"
#include "support/mutation.h"
#include "web/trackinfo/page_text.h"
#include "web/trackinfo/placeholders.h"

using namespace std::chrono_literals;

namespace {

constexpr int kTemplateCases = 3000;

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

std::vector<std::wstring> ShippedTemplates() {
    std::vector<std::wstring> texts;
    const auto folder = InstallationFolder() / L"Visualizations" / L"Track Info";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != L".html")
            continue;
        NQString text;
        EXPECT_TRUE(text.LoadFile(entry.path().c_str(), NQEncoding::Ansi));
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
        const std::wstring text = mutator.Mutate(templates[i % templates.size()]);
        // A field may hold the vocabulary too, which must stay as it is.
        const std::wstring field = mutator.Mutate(L"TrackInfo_Insert(Artist) TRACKINFO_INSERT_TITLE <b>&amp;</b>");
        CPageText page{NQString(text)};
        RemoveCustomTokens(page);
        NQSize minimumSize{1, 1};
        ReadSizeMarkers(page, minimumSize);
        FillPlaceholders(page, LR"(C:\Cover & Art\image_1.jpg)", [&](const wchar_t*) { return NQString(field); });
        for (const uint32_t codePage : {1252U, 1251U, 932U, 65001U})
            (void)WithCharacterReferences(page.GetText(), codePage);
    }
    std::cout << cases << " damaged templates in " << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
}

}  // namespace
