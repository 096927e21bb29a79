#include <gtest/gtest.h>

#include "ui/edit/edit_data_fixture.h"
#include "ui/edit/markup/scanner.h"

namespace {

constexpr NQEditModifiers kShift{.shift = true};
constexpr NQEditModifiers kControl{.control = true};

}  // namespace

TEST(EditKeys, LeftAndRightCollapseASelectionAtItsEnds) {
    const struct {
        int32_t caret;
        int32_t anchor;
        uint32_t key;
        int32_t collapsed;
    } cases[] = {
        {1, 3, VK_RIGHT, 4},  // The anchor is the right end: it steps on, one past the selection.
        {3, 1, VK_RIGHT, 3},
        {3, 1, VK_LEFT, 0},
        {1, 3, VK_LEFT, 1},
    };
    for (const auto& [caret, anchor, key, collapsed] : cases) {
        auto edit = MakeEditing(L"abcdef");
        edit->Select(caret, anchor);
        EXPECT_TRUE(edit->Press(key));
        EXPECT_EQ(edit->Anchor(), collapsed) << caret << "-" << anchor;
        EXPECT_EQ(edit->Caret(), collapsed) << caret << "-" << anchor;
    }
}

TEST(EditKeys, ShiftMovesOnlyTheAnchorAndControlMovesByWords) {
    auto edit = MakeEditing(L"one two three");
    edit->Select(4, 4);
    edit->Press(VK_RIGHT, kShift);
    edit->Press(VK_RIGHT, kShift);
    EXPECT_EQ(edit->Caret(), 4);
    EXPECT_EQ(edit->Anchor(), 6);

    edit->Press(VK_RIGHT, {.control = true, .shift = true});
    EXPECT_EQ(edit->Anchor(), 8);
    EXPECT_EQ(edit->Caret(), 4);

    // Without Shift each end goes to the start of its own word.
    edit->Press(VK_LEFT, kControl);
    EXPECT_EQ(edit->Anchor(), 4);
    EXPECT_EQ(edit->Caret(), 0);
}

TEST(EditKeys, HomeGoesToTheLineFirstAndThenToTheText) {
    TestEditData probe;
    auto edit =
        std::make_unique<TestEditData>(NQEditOptions{.multiLine = true}, NQRect{0, 0, 5 * probe.CharWidth(), 200});
    edit->SetText(L"aaa bbb", NQEditNotify::Silently);
    edit->OnContentChanged(nullptr, NQEditSelectAll::No);
    edit->Select(6, 6);
    edit->Press(VK_HOME, kShift);
    EXPECT_EQ(edit->Anchor(), 4);
    edit->Press(VK_HOME, kShift);
    EXPECT_EQ(edit->Anchor(), 0);
    EXPECT_EQ(edit->Caret(), 6);

    edit->Press(VK_END);
    EXPECT_EQ(edit->Anchor(), 7);
    edit->Press(VK_UP);
    EXPECT_EQ(edit->GetSelection().anchor.GetCaretPosition().line, 0);
}

TEST(EditKeys, TypingReplacesTheSelectionAndBackspaceDeletes) {
    auto edit = MakeEditing(L"hello world");
    edit->Select(0, 5);
    edit->Type(L"bye");
    EXPECT_EQ(edit->GetPlainText(), L"bye world");
    EXPECT_EQ(edit->Anchor(), 3);
    edit->Press(VK_BACK);
    edit->Press(VK_DELETE);
    EXPECT_EQ(edit->GetPlainText(), L"byworld");
    edit->Press(VK_BACK, kControl);
    EXPECT_EQ(edit->GetPlainText(), L"world");
}

TEST(EditKeys, SelectingAllPutsTheAnchorAtTheEnd) {
    auto edit = MakeEditing(L"abc");
    edit->PressControl('A');
    EXPECT_EQ(edit->Caret(), 0);
    EXPECT_EQ(edit->Anchor(), 3);
    edit->Type(L"x");
    EXPECT_EQ(edit->GetPlainText(), L"x");
}

TEST(EditKeys, ShiftEscapeEmptiesTheText) {
    auto edit = MakeEditing(L"abc");
    EXPECT_FALSE(edit->PressShift(VK_ESCAPE));
    EXPECT_EQ(edit->GetPlainText(), L"");
    EXPECT_TRUE(edit->IsEditing());
}

TEST(EditKeys, AReadOnlyControlKeepsItsValue) {
    auto edit = MakeEditing(L"ab", {.markup = true});
    edit->CollapseSelection();
    edit->Type(L"cd");
    edit->PressControl('Z');  // So that there is a step to undo and one to redo.
    ASSERT_EQ(edit->GetStoredText(), L"abc");
    edit->GetOptions().readOnly = true;
    edit->Select(0, 3);
    for (const auto& [key, modifiers] : std::initializer_list<std::pair<uint32_t, NQEditModifiers>>{
             {VK_ESCAPE, kShift},
             {'Z', kControl},
             {'Y', kControl},
             {'B', kControl},
             {'I', kControl},
             {'U', kControl},
             {'X', kControl},
             {VK_DELETE, {}},
             {VK_BACK, {}},
         }) {
        edit->Press(key, modifiers);
        EXPECT_EQ(edit->GetStoredText(), L"abc") << key;
    }
    EXPECT_FALSE(edit->InsertText(L"x"));
}

TEST(EditKeys, CuttingNothingChangesNothing) {
    auto edit = MakeEditing(L"abc");
    edit->Select(1, 1);
    EXPECT_TRUE(edit->PressControl('X'));
    EXPECT_EQ(edit->GetPlainText(), L"abc");
}

TEST(EditInsertion, PreparesTextForTheControl) {
    const struct {
        NQEditOptions options;
        const wchar_t* text;
        const wchar_t* stored;
    } cases[] = {
        {{}, L"a\tb\x01", L"a    b?"},
        {{}, L"a\r\nb\nc", L"a b c"},
        {{.multiLine = true}, L"a\r\nb\rc", L"a\nb\nc"},
        {{.acceptsTab = true}, L"a\tb", L"a\tb"},
        {{.markup = true}, L"<&>\"", L"&lt;&amp;&gt;&quot;"},
        {{.multiLine = true, .markup = true}, L"a\r\nb", L"a<br />b"},
        {{.maxLength = 5}, L"abcdefgh", L"abcde"},
    };
    for (const auto& [options, text, stored] : cases) {
        TestEditData edit(options);
        edit.InsertText(text);
        EXPECT_EQ(edit.GetStoredText(), stored) << text;
    }
    TestEditData raw({.multiLine = true, .markup = true});
    raw.InsertText(L"a<BR>b<br >c\r\nd<!-- x -->\te", {.input = NQEditInput::Raw});
    EXPECT_EQ(raw.GetStoredText(), L"a<br />b<br />c d e");
}

TEST(EditInsertion, AMaximumLengthCutsExactlyTheExcess) {
    TestEditData edit({.maxLength = 6});
    edit.InsertText(L"abcd");
    edit.InsertText(L"efgh");
    EXPECT_EQ(edit.GetPlainText(), L"abcdef");
}

TEST(EditInsertion, ReadsBackLineEnds) {
    TestEditData plain({.multiLine = true});
    plain.SetText(L"a\nb", NQEditNotify::Silently);
    EXPECT_EQ(plain.GetPlainText(), L"a\r\nb");
    TestEditData markup({.multiLine = true, .markup = true});
    markup.SetText(L"a<br />b", NQEditNotify::Silently, NQEditInput::Raw);
    EXPECT_EQ(markup.GetPlainText(), L"a\nb");
}

TEST(EditInsertion, SettingTheSameTextChangesNothing) {
    TestEditData edit;
    edit.SetText(L"abc", NQEditNotify::IfChanged);
    EXPECT_EQ(edit.textChanges, 1);
    EXPECT_EQ(edit.GetUndoHistory().GetCount(), 1);
    edit.SetText(L"abc", NQEditNotify::IfChanged);
    EXPECT_EQ(edit.textChanges, 1);
    EXPECT_EQ(edit.GetUndoHistory().GetCount(), 1);
    edit.SetText(L"abc", NQEditNotify::Always);
    EXPECT_EQ(edit.textChanges, 2);
}

TEST(EditInsertion, AShorterTextLeavesNoCursorPastItsEnd) {
    for (const bool markup : {false, true}) {
        auto edit = MakeEditing(L"abcdef", {.markup = markup});
        edit->Select(3, 6);  // Wholly past the end of the new text, where nothing shows it.
        edit->SetText(L"ab", NQEditNotify::IfChanged, markup ? NQEditInput::Raw : NQEditInput::Plain);
        EXPECT_EQ(edit->Anchor(), 2) << markup;
        EXPECT_EQ(edit->Caret(), 2) << markup;
        edit->Press(VK_DELETE);
        EXPECT_EQ(edit->GetPlainText(), L"ab") << markup;
    }
}

TEST(EditInsertion, AnEditStartedWhileOneStartsIsRefused) {
    struct Reentering : TestEditData {
        void OnBeginEdit() override { nested = OnContentChanged(); }
        std::optional<bool> nested;
    } edit;
    edit.SetText(L"abc", NQEditNotify::Silently);
    EXPECT_TRUE(edit.OnContentChanged());
    EXPECT_EQ(edit.nested, false);
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_TRUE(edit.OnContentChanged()) << "once it has started, it may start again";
}

TEST(EditInsertion, AnEmptiedControlGetsATokenWhenEditingStarts) {
    TestEditData edit;
    edit.SetText(L"abc", NQEditNotify::Silently);
    edit.SetText(L"", NQEditNotify::IfChanged);
    EXPECT_EQ(edit.GetTokenCount(), 0);
    EXPECT_TRUE(edit.OnContentChanged());
    EXPECT_EQ(edit.GetTokenCount(), 1);
    EXPECT_TRUE(edit.IsEditing());
}

TEST(EditCompletion, AppendsTheOneMatchingChoiceSelected) {
    const struct {
        std::vector<NQString> choices;
        const wchar_t* shown;
    } cases[] = {
        {{L"Hello", L"World"}, L"hello"},
        {{L"Hello", L"Help"}, L"hel"},
        {{L"Hello", L"Hello"}, L"hello"},
        {{L"Xylophone"}, L"hel"},
    };
    for (const auto& [choices, shown] : cases) {
        auto edit = MakeEditing(L"");
        edit->completionChoices = choices;
        edit->Type(L"hel");
        EXPECT_EQ(edit->GetPlainText(), shown) << choices.size();
        EXPECT_EQ(edit->Anchor(), 3);
    }
}

TEST(EditCompletion, TabTakesTheChoiceAsWritten) {
    auto edit = MakeEditing(L"");
    edit->completionChoices = {L"Hello"};
    edit->Type(L"hel");
    EXPECT_TRUE(edit->Press(VK_TAB));
    EXPECT_EQ(edit->GetPlainText(), L"Hello");
    EXPECT_EQ(edit->Anchor(), 5);
    EXPECT_FALSE(edit->Press(VK_TAB));
}

TEST(EditCompletion, AnyOtherChangeEndsTheOffer) {
    auto edit = MakeEditing(L"");
    edit->completionChoices = {L"Hello"};
    edit->Type(L"hel");
    edit->Press(VK_BACK);  // Takes the completed part away.
    edit->completionChoices.clear();
    EXPECT_FALSE(edit->Press(VK_TAB));
    EXPECT_EQ(edit->GetPlainText(), L"hel");

    edit->completionChoices = {L"Hello"};
    edit->SetText(L"", NQEditNotify::IfChanged);
    edit->OnContentChanged();
    edit->Type(L"he");
    edit->SetText(L"other", NQEditNotify::IfChanged);
    EXPECT_FALSE(edit->AcceptCompletion());
    EXPECT_EQ(edit->GetPlainText(), L"other");
}

TEST(EditFormatting, TogglesTagsAroundTheSelection) {
    const struct {
        const wchar_t* markup;
        int32_t caret;
        int32_t anchor;
        const wchar_t* toggled;
        int32_t newCaret;
        int32_t newAnchor;
    } cases[] = {
        {L"abc", 1, 1, L"a<b></b>bc", 4, 4},
        {L"abc", 1, 2, L"a<b>b</b>c", 5, 4},
        {L"<b>abc</b>", 4, 5, L"<b>a</b>b<b>c</b>", 9, 8},
        {L"<b>abc</b>", 3, 6, L"abc", 3, 0},
        {L"a<i>bc</i>d", 0, 5, L"<b>a</b><i><b>b</b>c</i>d", 15, 3},
    };
    for (const auto& [markup, caret, anchor, toggled, newCaret, newAnchor] : cases) {
        auto edit = MakeEditing(markup, {.markup = true});
        edit->Select(caret, anchor);
        edit->PressControl('B');
        EXPECT_EQ(edit->GetStoredText(), toggled) << markup;
        EXPECT_EQ(edit->Caret(), newCaret) << markup;
        EXPECT_EQ(edit->Anchor(), newAnchor) << markup;
    }
}

TEST(EditFormatting, RemovesOnePassOfEmptyPairs) {
    TestEditData edit({.markup = true});
    const struct {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {L"a<b></b>c", L"ac"},
        {L"<i><b></b></i>", L"<i></i>"},
        {L"<b>x</b><i></i>", L"<b>x</b>"},
        {L"</b><b>", L"</b><b>"},
    };
    for (const auto& [before, after] : cases) {
        NQString text = before;
        EXPECT_EQ(edit.RemoveEmptyTags(text), NQString(before) != after) << before;
        EXPECT_EQ(text, after) << before;
    }
}

TEST(EditKeys, EnterBreaksALineOrIsPassedOn) {
    auto single = MakeEditing(L"ab");
    EXPECT_FALSE(single->Press(VK_RETURN));
    EXPECT_EQ(single->enters, 1);
    EXPECT_EQ(single->GetPlainText(), L"ab");

    auto multi = MakeEditing(L"ab", {.multiLine = true});
    multi->Select(1, 1);
    EXPECT_FALSE(multi->Press(VK_RETURN));
    EXPECT_EQ(multi->enters, 0);
    EXPECT_EQ(multi->GetPlainText(), L"a\r\nb");

    auto ending = MakeEditing(L"ab", {.enterEndsEditing = true});
    ending->Press(VK_RETURN);
    EXPECT_FALSE(ending->IsEditing());
    EXPECT_EQ(ending->editsEnded, 1);
}

TEST(EditFormatting, DeletingAFormattedSelectionLeavesNoEmptyPair) {
    auto edit = MakeEditing(L"a<b>xy</b>c", {.markup = true});
    edit->Select(4, 6);
    edit->Press(VK_DELETE);
    EXPECT_EQ(edit->GetStoredText(), L"ac");
    EXPECT_EQ(edit->Anchor(), 1);
}

TEST(EditFormatting, KnowsTheTagsOpenAtTheSelection) {
    auto edit = MakeEditing(L"<b>a<i>b</i></b>c", {.markup = true});
    edit->Select(7, 7);
    NQEditCtrlMarkupScanner scanner;
    edit->GetTagsAtSelectionStart(scanner);
    EXPECT_NE(scanner.FindOpenTag(kTagBold), nullptr);
    EXPECT_NE(scanner.FindOpenTag(kTagItalic), nullptr);
    edit->Select(16, 16);
    NQEditCtrlMarkupScanner after;
    edit->GetTagsAtSelectionStart(after);
    EXPECT_TRUE(after.GetOpenTags().IsEmpty());
}
