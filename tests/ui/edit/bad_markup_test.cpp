// Damaged markup, made into the control's tokens, laid out and edited. The checked build traps a read or write out of
// bounds; a hang ends at the time limit. NQ_BAD_INPUT_CASES makes the run longer.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "runtime/app/images.h"
#include "support/mutation.h"
#include "ui/edit/edit_data_fixture.h"
#include "ui/edit/markup/scanner.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMarkupCases = 3000;

// Every kind of unit the markup has, fields and links among them.
constexpr const wchar_t* kGoodMarkup[] = {
    L"<b>bold</b> <i>it</i> <u>under</u>&amp;&lt;&gt;&quot;",
    L"x<br>y<br />z<li>item</li><li>two</li>",
    L"<font size=150% color=FF0000>big <font color=00FF00>green</font></font>",
    L"<f name=Title>x</f> <f name=n hidden=1>abc</f>d <f name=n type=Kind>k</f>",
    L"see <a href=\"https://example.org/?a=1&amp;b=2\">the site</a> and <f name=Website>w</f>",
    L"\U0001F600 caf\u00E9 <b><i>both</b></i></u>",
};

constexpr const wchar_t* kMarkupPieces[] = {
    L"<",      L">",      L"</",       L"/>",       L"<b>", L"</b>",           L"<f name=",     L"</f>", L"<a href=",
    L"</a>",   L"<font ", L"size=",    L"9999999%", L"-1%", L"color=",         L"0xFFFFFFFFFF", L"\"",   L"'",
    L"=",      L"&",      L"&amp",     L"&#65;",    L"<br", L"<li>",           L"</li>",        L"\r\n", L"\t",
    L"\xD83D", L"\xDE00", L"hidden=1", L"type=",    L" ",   L"<f name=Title>",
};

void Paint(TestEditData& edit) {
    const NQOwned<INQImage> image = CreateImage();
    ASSERT_TRUE(image->Create(TestEditData::kArea.Width(), TestEditData::kArea.Height()));
    const_cast<NQEditCtrlLayout&>(edit.GetLayout()).Paint(*image, {5, 5});
}

struct Step {
    uint32_t key;
    NQEditModifiers modifiers;
};

constexpr Step kSteps[] = {
    {VK_HOME, {.control = true}},  {VK_END, {.shift = true}},
    {VK_RIGHT, {.control = true}}, {VK_DELETE, {}},
    {VK_LEFT, {.shift = true}},    {VK_BACK, {}},
    {VK_END, {.control = true}},   {VK_BACK, {.control = true}},
    {'Z', {.control = true}},      {VK_DOWN, {.shift = true}},
    {'B', {.control = true}},      {'Y', {.control = true}},
};

TEST(BadMarkup, DamagedMarkupBecomesTokensThatCanBeEdited) {
    TextMutator mutator(15, kMarkupPieces);
    const int cases = BadInputCases(kMarkupCases);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < cases; ++i) {
        RenewTimeLimitForCase();
        constexpr size_t kScrambledPieces = 30;
        const std::wstring markup =
            i % 4 ? mutator.Mutate(kGoodMarkup[i % std::size(kGoodMarkup)]) : mutator.Scramble(kScrambledPieces);
        SCOPED_TRACE(testing::PrintToString(markup));
        const NQString text(markup);
        NQEditCtrlMarkupScanner::PositionMap map;
        const NQString plain = NQEditCtrlMarkupScanner::GetPlainText(text, &map);
        const auto length = static_cast<int32_t>(text.GetLength());
        const auto from = static_cast<int32_t>(mutator.Pick(length + 1));
        (void)NQEditCtrlMarkupScanner::GetRangeMarkup(text, from,
                                                      from + static_cast<int32_t>(mutator.Pick(length - from + 1)));

        TestEditData edit({.multiLine = i % 2 == 0, .markup = true, .showsFieldLabels = i % 3 == 0});
        edit.SetText(text, NQEditNotify::Silently, NQEditInput::Raw);
        edit.OnContentChanged(nullptr, NQEditSelectAll::No);
        // The stored form of whatever was read is a form that reads back as itself.
        const NQString stored = edit.GetStoredText();
        edit.SetText(stored, NQEditNotify::Silently, NQEditInput::Raw);
        ASSERT_EQ(std::wstring(edit.GetStoredText().View()), std::wstring(stored.View()));
        for (int step = 0; step < 4; ++step) {
            const Step& chosen = kSteps[mutator.Pick(std::size(kSteps))];
            edit.Press(chosen.key, chosen.modifiers);
            if (mutator.Pick(3) == 0)
                edit.Type(L"<&x");
            ASSERT_LE(edit.GetSelection().caret.offset, edit.GetToken(edit.GetSelection().caret.token)->GetLength());
        }
        (void)NQEditCtrlMarkupScanner::GetPlainText(edit.GetStoredText());
        Paint(edit);
    }
    std::cout << cases << " damaged markups in " << (std::chrono::steady_clock::now() - start) / 1ms << " ms\n";
}

TEST(BadMarkup, DeepAndLongMarkupEnds) {
    constexpr int kDeep = 3000;
    const std::wstring cases[] = {
        Repeated(L"<b>", kDeep) + L"x" + Repeated(L"</b>", kDeep),
        Repeated(L"<font size=200%>", kDeep) + L"x",
        Repeated(L"</i>", kDeep) + L"x",
        Repeated(L"<li>", kDeep),
        Repeated(L"<f name=Title>", kDeep) + L"x",
        Repeated(L"<a href=x>", kDeep) + L"x" + Repeated(L"</a>", kDeep),
        L"<font " + Repeated(L"size=1% ", kDeep) + L">x",
        L"<font size=2147483647%>x</font><font size=-2147483648%>y</font><font size=0%>z</font>",
        Repeated(L"&amp", kDeep),
        Repeated(L"<", kDeep),
    };
    for (const std::wstring& markup : cases) {
        TestEditData edit({.multiLine = true, .markup = true});
        edit.SetText(NQString(markup), NQEditNotify::Silently, NQEditInput::Raw);
        edit.OnContentChanged(nullptr, NQEditSelectAll::No);
        edit.Press(VK_END, {.control = true, .shift = true});
        Paint(edit);
        edit.Press(VK_DELETE);
        (void)NQEditCtrlMarkupScanner::GetPlainText(NQString(markup));
    }
}

}  // namespace
