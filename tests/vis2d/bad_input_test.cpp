// Damaged copies of the shipped scripts and their gradients, read and played. The checked build traps a read or write
// out of bounds; a hang ends at the time limit. NQ_BAD_INPUT_CASES makes the runs longer.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "support/installation.h"
#include "support/mutation.h"
#include "vis2d/gradient.h"
#include "vis2d/script_file.h"
#include "vis2d/script_fixture.h"

using namespace std::chrono_literals;

namespace {

constexpr int kScriptCases = 1000;
constexpr int kGradientCases = 2000;
constexpr int kFramesPerScript = 3;
constexpr NQSize kSizes[] = {{37, 23}, {64, 48}, {CVisLayerGroup::kMinSide, CVisLayerGroup::kMinSide}, {3, 97}};

// What a script is made of, so that damage often still reads as a script.
constexpr const wchar_t* kScriptPieces[] = {
    L"<Layer>",
    L"</Layer>",
    L"<Component GUID=\"D6CC94F2-998C-40ee-A29E-D9CBED46A145\">",
    L"</Component>",
    L"<Properties>",
    L"</Properties>",
    L"<Gradient>",
    L"</Gradient>",
    L"<OutputMode>9</OutputMode>",
    L"<![CDATA[",
    L"]]>",
    L"<!--",
    L"-->",
    L"&amp;",
    L"&#0;",
    L"&#x10FFFF;",
    L"=",
    L"\"",
    L";",
    L"|",
    L"(",
    L")",
    L"1e308",
    L"-2147483648",
    L"n=1e9",
    L"0;0;1e30;1e30",
    L"{65536, 65536}",
    L"[[",
    L"]]",
    L"0xFFFFFF,",
    L"megabuf(",
    L"rand(",
    L"\r\n",
};

// What a property's value may hold: numbers at the ends of their ranges, equations, rectangles and gradients.
constexpr const wchar_t* kValuePieces[] = {
    L"1e308",
    L"-1e308",
    L"1e-308",
    L"2147483648",
    L"-2147483649",
    L"0",
    L"-1",
    L"65536",
    L";",
    L",",
    L"|",
    L"(",
    L")",
    L"=",
    L"/0",
    L"%0",
    L"^1e9",
    L"x=",
    L"n=1e9",
    L"{",
    L"}",
    L"[",
    L"]",
    L"0x",
    L"FFFFFFFF",
    L"nan",
    L"log(-1)",
    L"sqrt(-1)",
    L"rand(",
    L"if(",
    L" ",
    // The extreme values that once froze the player or exhausted its memory: huge radii, densities and point
    // counts, coordinates far outside, maps changed in every frame, pictures switched at random and an address that
    // refuses.
    L"1000",
    L"2147483647",
    L"1000000000",
    L"1e6",
    L"-1e6",
    L"c=1",
    L"i=rand(1)",
    L"t=t*0.9999+d;",
    L"http://127.0.0.1:9/a.png",
};

constexpr const wchar_t* kGradientPieces[] = {
    L"{", L"}", L"[", L"]", L",", L"0x", L"FF", L"-", L"2147483647", L"65536", L" ", L"0", L"1e9", L"{0,0}",
};

std::vector<std::wstring> ShippedScripts() {
    std::vector<std::wstring> texts;
    for (const std::filesystem::path& file : FilesBelow(ScriptsFolder(), L".wzv")) {
        NQString text;
        EXPECT_TRUE(text.LoadFile(file.c_str(), NQEncoding::Ansi));
        texts.emplace_back(text.View());
    }
    EXPECT_FALSE(texts.empty());
    return texts;
}

std::vector<std::wstring> ShippedGradients(const std::vector<std::wstring>& scripts) {
    std::vector<std::wstring> gradients{kDefaultGradientText};
    const std::wregex element(L"Gradient>([^<]*)<");
    for (const std::wstring& script : scripts) {
        for (auto match = std::wsregex_iterator(script.begin(), script.end(), element);
             match != std::wsregex_iterator(); ++match)
            gradients.push_back((*match)[1].str());
    }
    return gradients;
}

// The script with the text of one of its elements damaged, which is where the components read numbers and equations.
std::wstring WithOneValueDamaged(const std::wstring& script, TextMutator& mutator) {
    std::vector<std::pair<size_t, size_t>> values;
    for (size_t end = 0, start = script.find(L'>'); start != std::wstring::npos; start = script.find(L'>', end)) {
        end = script.find(L'<', start);
        if (end == std::wstring::npos)
            break;
        if (end > start + 1 && script[start + 1] != L'\r')
            values.emplace_back(start + 1, end - start - 1);
    }
    if (values.empty())
        return script;
    const auto [start, length] = values[mutator.Pick(values.size())];
    std::wstring damaged = script;
    damaged.replace(start, length, mutator.Mutate(script.substr(start, length)));
    return damaged;
}

class BadScripts : public ScriptTest {
protected:
    std::wstring SavedAndReadAgain() {
        const NQString saved = WriteScript(Root());
        m_script.Clear();
        EXPECT_TRUE(ReadScript(saved, m_script.GetComponentManager(), Root()));
        return std::wstring(WriteScript(Root()).View());
    }

    // Whether the text was still a script.
    bool Play(const std::wstring& text, unsigned seed) {
        m_script.Clear();
        const bool read = ReadScript(NQString(text), m_script.GetComponentManager(), Root());
        m_area = NQRect::OfSize(kSizes[seed / 2 % std::size(kSizes)]);
        m_script.Layout(m_area);
        for (unsigned frame = 0; frame < kFramesPerScript; ++frame) {
            RenderFrame();
            FillWithNoise({reinterpret_cast<uint32_t*>(&Data().audio), sizeof(LEGACY_VIS_DATA) / 4}, seed + frame);
            Data().beat = frame % 2;
            Data().level = static_cast<int>((seed + frame) % 256);
        }
        return read;
    }
};

TEST_F(BadScripts, DamagedShippedScriptsLoadAndPlay) {
    const std::vector<std::wstring> scripts = ShippedScripts();
    TextMutator mutator(15, kScriptPieces);
    TextMutator valueMutator(17, kValuePieces);
    const int cases = BadInputCases(kScriptCases);
    int read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        const std::wstring& script = scripts[i % scripts.size()];
        const std::wstring text = i % 2 ? mutator.Mutate(script) : WithOneValueDamaged(script, valueMutator);
        SCOPED_TRACE(testing::Message() << "case " << i);
        const auto caseStart = std::chrono::steady_clock::now();
        read += Play(text, static_cast<unsigned>(i));
        ASSERT_LT(std::chrono::steady_clock::now() - caseStart, 20s);
        // What was read is saved as the editor saves it, and from the second saving on reads back the same: the first
        // may change a group's "TransparentColor", which keeps only 24 bits.
        const std::wstring saved = SavedAndReadAgain();
        ASSERT_EQ(SavedAndReadAgain(), saved);
    }
    std::cout << cases << " damaged scripts, " << read << " of them still scripts, in "
              << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
    EXPECT_GT(read, cases / 4);
}

TEST(BadGradients, DamagedGradientsGiveTablesOfTheirSize) {
    const std::vector<std::wstring> gradients = ShippedGradients(ShippedScripts());
    TextMutator mutator(16, kGradientPieces);
    const int cases = BadInputCases(kGradientCases);
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        const std::wstring text = mutator.Mutate(gradients[i % gradients.size()]);
        CGradientEx gradient;
        gradient.FromText(NQString(text));
        const int count = 1 + static_cast<int>(mutator.Pick(300));
        ASSERT_EQ(std::ssize(gradient.BuildTable(static_cast<float>(mutator.Pick(101)) / 100, count)), count)
            << testing::PrintToString(text);
        (void)gradient.GetColorAt(1.5F, -0.5F);
        CGradientEx again;
        again.FromText(gradient.ToText());
        ASSERT_EQ(again.ToText(), gradient.ToText()) << testing::PrintToString(text);
    }
}

// Nesting and length far beyond any script's, which a reader that recursed without a limit would not survive.
TEST_F(BadScripts, DeepAndLongScriptsEnd) {
    constexpr int kDeep = 50000;
    const std::wstring scope =
        L"<Component GUID=\"D6CC94F2-998C-40ee-A29E-D9CBED46A145\"><Properties><ScopeEquation>n=3</ScopeEquation>"
        L"</Properties></Component>";
    const std::wstring cases[] = {
        L"<WZV Version=\"1.0\">" + Repeated(L"<Layer>", kDeep) + scope + Repeated(L"</Layer>", kDeep) + L"</WZV>",
        L"<WZV Version=\"1.0\">" + Repeated(L"<Layer>", kDeep),
        L"<WZV Version=\"1.0\">" + Repeated(L"<a>", kDeep) + Repeated(L"</a>", kDeep) + L"</WZV>",
        L"<WZV Version=\"1.0\">" + Repeated(L"<Layer>" + scope + L"</Layer>", kDeep / 10) + L"</WZV>",
        L"<WZV Version=\"1.0\"><Layer><Component GUID=\"D6CC94F2-998C-40ee-A29E-D9CBED46A145\"><Properties>"
        L"<ScopeEquation>" +
            Repeated(L"(", kDeep) + L"</ScopeEquation><Gradient>{1024, 1024} [" + Repeated(L"[0xFFFFFF]", kDeep) +
            L"</Gradient></Properties></Component></Layer></WZV>",
        L"<WZV Version=\"1.0\" " + Repeated(L"a=\"1\" ", kDeep) + L"/>",
        L"<WZV Version=\"1.0\"><!--" + Repeated(L"<!--", kDeep) + L"</WZV>",
        L"<WZV Version=\"1.0\">" + Repeated(L"&#x10FFFF;&amp;&", kDeep) + L"</WZV>",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        Play(cases[i], static_cast<unsigned>(i));
    }
}

}  // namespace
