// Many random edits, in each mode, checking after every step that the control still holds together.
#include <gtest/gtest.h>

#include <random>

#include "ui/edit/clipboard.h"
#include "ui/edit/edit_data_fixture.h"
#include "ui/edit/markup/scanner.h"

namespace {

// Together with the fixed seeds this makes a failure repeatable: the message names the seed and
// the step.
constexpr int kStepsPerRun = 3000;
constexpr unsigned kSeeds[] = {1, 2, 3};

// Characters that mean something to one mode or the other, and a pair of surrogates.
constexpr std::wstring_view kAlphabet = L"ab c<>&;/\"=\t\n\r\xE9\xD83D\xDE00";
// Among these are a tag left open, closing tags without an opening one, bare entities and an empty
// string, so pasting also meets unbalanced markup.
constexpr std::wstring_view kPastes[] = {
    L"one\r\ntwo",
    L"<b>bold</b> <i>it",
    L"&amp;&lt;",
    L"x<br>y<br />z",
    L"\U0001F600\U0001F601",
    L"",
    L"</b></i>",
    L"<f name=Title>v</f>",
    L"<li>item</li>",
    L"<font size=150% color=FF0000>big</font>",
};

const NQEditCtrlTag kFontTags[] = {
    [] {
        NQEditCtrlTag tag(kTagFont);
        tag.AddAttribute(L"size", L"150%");
        return tag;
    }(),
    [] {
        NQEditCtrlTag tag(kTagFont);
        tag.AddAttribute(L"color", L"FF0000");
        return tag;
    }(),
};

struct Action {
    uint32_t key;
    NQEditModifiers modifiers;
};

constexpr Action kKeys[] = {
    {VK_LEFT, {}},
    {VK_RIGHT, {}},
    {VK_LEFT, {.shift = true}},
    {VK_RIGHT, {.shift = true}},
    {VK_LEFT, {.control = true}},
    {VK_RIGHT, {.control = true, .shift = true}},
    {VK_UP, {}},
    {VK_DOWN, {.shift = true}},
    {VK_NEXT, {}},
    {VK_HOME, {}},
    {VK_END, {.shift = true}},
    {VK_HOME, {.control = true}},
    {VK_BACK, {}},
    {VK_BACK, {.control = true}},
    {VK_DELETE, {}},
    {VK_DELETE, {.control = true}},
    {VK_DELETE, {.shift = true}},
    {'A', {.control = true}},
    {'C', {.control = true}},
    {'X', {.control = true}},
    {'V', {.control = true}},
    {'Z', {.control = true}},
    {'Y', {.control = true}},
    {'B', {.control = true}},
    {'I', {.control = true}},
    {'U', {.control = true}},
    {VK_TAB, {}},
    {VK_RETURN, {}},
    {VK_ESCAPE, {.shift = true}},
};

// Every cursor names a place inside its token, and never the middle of a surrogate pair in plain text.
void ExpectInside(const NQEditCtrlData& edit, const NQEditCtrlCursor& cursor, const char* name) {
    // A failed assertion returns from this function only; the run is stopped by the
    // ASSERT_NO_FATAL_FAILURE around Check.
    ASSERT_GE(cursor.token, 0) << name;
    ASSERT_LT(cursor.token, edit.GetTokenCount()) << name;
    const NQString text = edit.GetToken(cursor.token)->GetText();
    ASSERT_GE(cursor.offset, 0) << name;
    // An offset equal to the length is valid: it is the place after the last character.
    ASSERT_LE(cursor.offset, text.GetLength()) << name;
    if (!edit.GetOptions().markup) {
        ASSERT_FALSE(NQIsInsideSurrogatePair(text, cursor.offset)) << name;
        return;
    }
    // In markup, never inside a tag or an entity.
    NQEditCtrlMarkupScanner scanner;
    // Walks whole units from the start until the offset is reached or passed; the two agree only
    // if the offset is a boundary between units. In a&lt;b the boundaries are 0, 1, 5 and 6, so an
    // offset of 3 ends the walk at 5 and fails.
    int32_t position = 0;
    while (position < cursor.offset)
        scanner.ParseMarkupAt(text, position);
    ASSERT_EQ(position, cursor.offset) << name << " in " << testing::PrintToString(std::wstring(text.View()));
}

// Owns one edit and the random generator that drives it. Step makes one random change and Check
// tests the state it left, so the two are meant to be called in turn.
class RandomEditor {
public:
    RandomEditor(NQEditOptions options, unsigned seed) : m_random(seed) {
        const NQRect area{0, 0, 120, 60};
        m_edit = std::make_unique<TestEditData>(options, area);
        m_edit->completionChoices = {L"abc", L"ab c", L"b<c"};
        m_edit->OnContentChanged();
    }

    void Step() {
        // Of seven equally likely picks, two type, two press a key, one clicks and the remaining
        // two fill the clipboard.
        switch (Pick(7)) {
        case 0:
        case 1:
            TypeSomething();
            break;
        case 2:
        case 3: {
            const Action& action = kKeys[Pick(std::size(kKeys))];
            m_edit->Press(action.key, action.modifiers);
            break;
        }
        case 4:
            Click();
            break;
        default:
            PrepareClipboard();
            break;
        }
        // A step can end editing. The edit is then set going again, with everything selected about
        // half the time, so that later steps still have something to act on.
        if (!m_edit->IsEditing())
            m_edit->OnContentChanged(nullptr, Pick(2) ? NQEditSelectAll::Yes : NQEditSelectAll::No);
    }

    void Check() const {
        ExpectInside(*m_edit, m_edit->GetSelection().anchor, "anchor");
        ExpectInside(*m_edit, m_edit->GetSelection().caret, "caret");
        // No piece outlives its token.
        const NQEditCtrlLayout& layout = m_edit->GetLayout();
        // Compares addresses and not text: after an edit the layout must refer to tokens the edit
        // still holds, and an equal copy would not do.
        for (int32_t piece = 0; piece < layout.GetPieceCount(); ++piece) {
            bool found = false;
            for (int32_t i = 0; i < m_edit->GetTokenCount(); ++i)
                found |= m_edit->GetToken(i) == &layout.GetToken(piece);
            ASSERT_TRUE(found) << layout.GetPieces()[piece].offset;
        }
        const NQEditCaretPosition caret = m_edit->GetSelection().anchor.GetCaretPosition();
        ASSERT_GE(caret.line, 0);
        ASSERT_LT(caret.line, std::max(m_edit->GetLayout().GetLineCount(), 1));
    }

    [[nodiscard]] const TestEditData& Edit() const { return *m_edit; }

private:
    // Both bounds of the distribution are inclusive, so this gives 0 to count - 1. The count must
    // be at least 1, because 0 - 1 would wrap around to the largest value.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

    // Inserts one to three units, each by a call of its own. The alphabet is indexed by unit, so
    // half of the surrogate pair can arrive without the other.
    void TypeSomething() {
        const size_t length = 1 + Pick(3);
        for (size_t i = 0; i < length; ++i) {
            const wchar_t c = kAlphabet[Pick(kAlphabet.size())];
            m_edit->InsertText(NQString(std::wstring_view(&c, 1)));
        }
    }

    void Click() {
        // Gives x from -20 to 139 and y from -20 to 79, so points fall outside the 120 by 60 area
        // on every side as well as within it.
        const NQPoint point{static_cast<int32_t>(Pick(160)) - 20, static_cast<int32_t>(Pick(100)) - 20};
        const NQSelectionEnds ends = Pick(2) ? NQSelectionEnds::Both : NQSelectionEnds::Anchor;
        m_edit->GetSelection().SetFromPoint(point, ends);
        // A raw point may give a place no cursor may hold, so the selection is put right before
        // Check looks at it.
        m_edit->GetSelection().MakeValid();
    }

    // Only fills the clipboard. The text reaches the edit when a later step happens to press
    // Ctrl+V, and about half the time it is offered as HTML too.
    void PrepareClipboard() {
        const NQString text(kPastes[Pick(std::size(kPastes))]);
        NQSetClipboardText(text);
        if (Pick(2))
            NQSetClipboardHtml(text);
    }

    std::mt19937 m_random;
    std::unique_ptr<TestEditData> m_edit;
};

void RunRandomEdits(const NQEditOptions& options) {
    for (const unsigned seed : kSeeds) {
        RandomEditor editor(options, seed);
        for (int step = 0; step < kStepsPerRun; ++step) {
            editor.Step();
            // On failure this returns from the whole function, so the remaining steps and seeds
            // are skipped.
            ASSERT_NO_FATAL_FAILURE(editor.Check())
                << "seed " << seed << ", step " << step << ": "
                << testing::PrintToString(std::wstring(editor.Edit().GetStoredText().View()));
        }
    }
}

}  // namespace

TEST(EditDataRandomRun, PlainSingleLine) {
    RunRandomEdits({});
}

TEST(EditDataRandomRun, PlainMultiLine) {
    RunRandomEdits({.multiLine = true});
}

// Without markup, cursors are checked against surrogate pairs here; the two markup runs below
// check them against tags and entities.
TEST(EditDataRandomRun, PasswordRightToLeftAndCentred) {
    RunRandomEdits({.password = true, .centred = true, .rightToLeft = true});
}

TEST(EditDataRandomRun, MarkupMultiLine) {
    RunRandomEdits({.multiLine = true, .markup = true});
}

TEST(EditDataRandomRun, MarkupSingleLineWithFieldLabels) {
    RunRandomEdits({.markup = true, .showsFieldLabels = true});
}
