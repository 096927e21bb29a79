#include <gtest/gtest.h>

#include "ui/edit/edit_data_fixture.h"

TEST(EditUndo, StepsBackToTheValueAsSetWithAllOfItSelected) {
    TestEditData edit;
    edit.SetText(L"set", NQEditNotify::Silently);
    edit.OnContentChanged(nullptr, NQEditSelectAll::No);
    edit.CollapseSelection();
    edit.Type(L"abc");
    EXPECT_EQ(edit.GetUndoHistory().GetCount(), 4);

    edit.PressControl('Z');
    EXPECT_EQ(edit.GetPlainText(), L"setab");
    EXPECT_EQ(edit.Anchor(), 5);
    edit.PressControl('Z');
    edit.PressControl('Z');
    EXPECT_EQ(edit.GetPlainText(), L"set");
    EXPECT_TRUE(edit.GetSelection().IsAllSelected());
    EXPECT_TRUE(edit.IsEditing());
    edit.PressControl('Z');
    EXPECT_EQ(edit.GetPlainText(), L"set");

    edit.PressControl('Y');
    EXPECT_EQ(edit.GetPlainText(), L"seta");
    EXPECT_EQ(edit.GetUndoHistory().GetCount(), 4);
}

TEST(EditUndo, NewTypingDropsWhatCouldBeRedone) {
    auto edit = MakeEditing(L"");
    edit->Type(L"ab");
    edit->PressControl('Z');
    edit->Type(L"x");
    EXPECT_EQ(edit->GetPlainText(), L"ax");
    EXPECT_FALSE(edit->GetUndoHistory().CanRedo());
    edit->PressControl('Y');
    EXPECT_EQ(edit->GetPlainText(), L"ax");

    // What was dropped no longer counts towards the bound: the history holds what one that typed "ax" straight holds.
    auto straight = MakeEditing(L"");
    straight->Type(L"ax");
    EXPECT_EQ(edit->GetUndoHistory().GetByteCount(), straight->GetUndoHistory().GetByteCount());
}

TEST(EditUndo, RestoringTellsTheListenersButRecordsNothing) {
    auto edit = MakeEditing(L"");
    edit->Type(L"ab");
    const int32_t changes = edit->textChanges;
    const int32_t states = edit->GetUndoHistory().GetCount();
    edit->PressControl('Z');
    EXPECT_EQ(edit->textChanges, changes + 1);
    EXPECT_EQ(edit->GetUndoHistory().GetCount(), states);
}

TEST(EditUndo, KeepsTheNewestThousandStates) {
    auto edit = MakeEditing(L"");
    for (int32_t i = 0; i < NQEditCtrlUndoHistory::kMaxStates + 5; ++i)
        edit->Type(i % 2 ? L"a" : L"b");
    EXPECT_EQ(edit->GetUndoHistory().GetCount(), NQEditCtrlUndoHistory::kMaxStates);
    EXPECT_FALSE(edit->GetUndoHistory().CanRedo());
    EXPECT_TRUE(edit->GetUndoHistory().CanUndo());
    const NQString last = edit->GetPlainText();
    edit->PressControl('Z');
    EXPECT_EQ(edit->GetPlainText(), last.Left(last.GetLength() - 1));
}

TEST(EditUndo, ReturnsToAnEmptyValue) {
    auto edit = MakeEditing(L"");
    edit->Type(L"ab");
    edit->PressControl('Z');
    edit->PressControl('Z');
    EXPECT_EQ(edit->GetPlainText(), L"");
    edit->PressControl('Y');
    EXPECT_EQ(edit->GetPlainText(), L"a");
}

// The bound in bytes leaves values of ordinary length all of their states.
TEST(EditUndo, KeepsAThousandStatesOfAnOrdinaryValue) {
    const std::wstring value(16'000, L'v');
    auto edit = MakeEditing(value.c_str());
    edit->CollapseSelection();
    for (int32_t i = 0; i < NQEditCtrlUndoHistory::kMaxStates + 5; ++i)
        edit->Type(L"a");
    EXPECT_EQ(edit->GetUndoHistory().GetCount(), NQEditCtrlUndoHistory::kMaxStates);
}

// Every state holds all of the text: a long value keeps as many as the bytes allow, and undo stops at the oldest kept.
TEST(EditUndo, HoldsALongValueWithinItsBytesAndReturnsToTheOldestStateKept) {
    const std::wstring value(2'000'000, L'v');
    auto edit = MakeEditing(value.c_str());
    edit->CollapseSelection();
    const std::wstring typed = L"abcdefghijklmnopqrstuvwxyz";
    for (const wchar_t c : typed) {
        edit->Type({&c, 1});
        EXPECT_LE(edit->GetUndoHistory().GetByteCount(), NQEditCtrlUndoHistory::kMaxBytes);
    }
    const int32_t kept = edit->GetUndoHistory().GetCount();
    ASSERT_GT(kept, 1);
    ASSERT_LT(kept, static_cast<int32_t>(typed.size()));

    while (edit->GetUndoHistory().CanUndo())
        edit->PressControl('Z');
    const size_t typedBefore = typed.size() - (kept - 1);
    EXPECT_EQ(edit->GetPlainText(), (value + typed.substr(0, typedBefore)).c_str());
    EXPECT_TRUE(edit->GetSelection().IsAllSelected());
    edit->PressControl('Y');
    EXPECT_EQ(edit->GetPlainText(), (value + typed.substr(0, typedBefore + 1)).c_str());
}

// The newest state shares its text with the content: one over the bound alone still leaves the value before it, so
// that a long paste can be undone.
TEST(EditUndo, KeepsTheNewestStateThoughItAloneIsOverTheBound) {
    TestEditData owner;
    NQEditCtrlUndoHistory history;
    const std::wstring huge(NQEditCtrlUndoHistory::kMaxBytes / sizeof(wchar_t), L'h');
    for (const wchar_t* text : {L"oldest", L"small", huge.c_str()}) {
        NQEditCtrlState state{{}, owner.GetSelection()};
        state.tokens.push_back(std::make_unique<NQEditCtrlTextToken>(owner, text));
        history.Push(std::move(state));
    }
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_LE(history.GetByteCount(), NQEditCtrlUndoHistory::kMaxBytes);

    // A second state over the bound leaves only the newest.
    NQEditCtrlState again{{}, owner.GetSelection()};
    again.tokens.push_back(std::make_unique<NQEditCtrlTextToken>(owner, huge.c_str()));
    history.Push(std::move(again));
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetByteCount(), 0);
}

TEST(EditUndo, ALongPasteCanBeUndone) {
    auto edit = MakeEditing(L"short");
    edit->CollapseSelection();
    const std::wstring pasted(NQEditCtrlUndoHistory::kMaxBytes / sizeof(wchar_t) + 1, L'p');
    edit->InsertText(pasted.c_str());
    edit->PressControl('Z');
    EXPECT_EQ(edit->GetPlainText(), L"short");
    edit->PressControl('Y');
    // Compared whole without printing 16 million characters when it fails.
    EXPECT_TRUE(edit->GetPlainText().View() == L"short" + pasted);
}
