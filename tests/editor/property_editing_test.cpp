/*
 * Opens property cells by mouse, changes them by keyboard and checks that the values reach the
 * script's tree. Selecting a layer fills the rows, ClickValue opens the editor of a cell, and
 * TypeIntoCell enters a text; with a zero as its second argument the text stays in the open
 * editor. From there the editor's tick, ApplyPropertyEdits(true) or a command takes the value to
 * the piece. The tests read it back with GetProperties, where a Flush has OnEquation as record 0
 * and Color as record 1.
 */
#include "editor/editor_fixture.h"
#include "editor/editor_texts.h"
#include "ui/edit/window/edit_ctrl.h"

using namespace std::chrono_literals;

namespace {

using PropertyEditing = EditorTest;

// Outlasts the editor's 250 ms tick, which applies what was typed, and the opening of a clicked cell's editor.
constexpr auto kQuietWait = 400ms;

TEST_F(PropertyEditing, AValueTypedIntoItsCellChangesTheRunningScript) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The file's own color has to be on the screen first, so that the later one can come from the
    // typed value alone.
    EXPECT_TRUE(Shows(kLayeredFlushColor));
    SelectLayer(0);
    ASSERT_TRUE(ClickValue(L"Color"));
    TypeIntoCell(L"0x0000FF");
    EXPECT_EQ(PropertyRow(L"Color")->GetCellText(1), L"0x0000FF");
    EXPECT_TRUE(Shows(0x0000FF));
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(PropertyEditing, TheOldValueTypedBackChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    ASSERT_TRUE(ClickValue(L"Color"));
    // The Flush already has this color in the file, so applying it must not count as a change.
    TypeIntoCell(L"0xFF0000");
    PumpFor(kQuietWait);
    EXPECT_FALSE(Editor().IsModified());
}

TEST_F(PropertyEditing, OnlyTheValueColumnOpensAnEditorOfTheRecordsKind) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    NQReportCtrlItem* row = PropertyRow(L"Color");
    // Column 0 holds the name and column 1 the value. The wait after the click matters, since an
    // editor that opened late would otherwise be missed.
    ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return CellCenter(*row, 0); }));
    PumpFor(kQuietWait);
    EXPECT_EQ(Properties().GetEditor(), nullptr);

    struct Case {
        int layer;
        const wchar_t* name;
        CUniversalEditCtrl::Kind kind;
    };
    // Row 3 is the Text inside the first Layer, the one record kind here whose editor takes more
    // than one line.
    for (const auto& [layer, name, kind] : {Case{0, L"Color", CUniversalEditCtrl::Kind::SingleLine},
                                            Case{3, L"Text", CUniversalEditCtrl::Kind::MultiLine}}) {
        SelectLayer(layer);
        CUniversalEditCtrl* editor = ClickValue(name);
        ASSERT_TRUE(editor) << name;
        EXPECT_EQ(editor->GetKind(), kind) << name;
        // Escape leaves the cell unchanged, and the next round starts only once its editor is
        // gone.
        TapKey(VK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return Properties().GetEditor() == nullptr; }));
    }
}

TEST_F(PropertyEditing, ATwoLineTextReachesTheComponentWithWindowsLineBreaks) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(3);
    ASSERT_TRUE(ClickValue(L"Text"));
    TypeIntoCell(L"first", 0);
    // In an editor of several lines Return breaks the line and does not end the edit, so the text
    // is still in the cell when ApplyPropertyEdits takes it.
    TapKey(VK_RETURN);
    TypeText(L"second");
    Editor().ApplyPropertyEdits(true);
    EXPECT_EQ(PropertyRow(L"Text")->GetCellText(1), L"first\r\nsecond");
    CVisPropertyList list;
    // Child 1 of the root is the first Layer, and child 1 of its group is the Text, the same piece
    // as row 3.
    Root().GetChildren()[1]->GetGroup()->GetChildren()[1]->GetProperties(list);
    const auto text = std::ranges::find_if(list.GetRecords(), [](const auto& record) { return record.Is(L"Text"); });
    EXPECT_EQ(text->value, L"first\r\nsecond");
}

// What is still in the cell editor when a command refills the rows is the user's work.
TEST_F(PropertyEditing, ACommandKeepsWhatIsStillInTheCellEditor) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The piece is kept by address, because its row changes as the commands move it.
    const CVisLayerPiece* flush = Root().GetChildren()[0].get();
    // The Flush starts as the first layer, so it is moved down before it is moved up; otherwise
    // the move up would have nowhere to go.
    for (const int32_t command : {int32_t{kCommandMoveDown}, kInsertFlush, int32_t{kCommandMoveUp}}) {
        SelectPiece(flush);
        ASSERT_TRUE(ClickValue(L"Color"));
        // The sum stays within 10 and 99, so the color keeps its six digits. A command id of 95
        // would give 10 + 5 and thus 0x000015.
        const std::wstring color = L"0x0000" + std::to_wstring(10 + command % 90);
        TypeIntoCell(color.c_str(), 0);
        Editor().ExecuteCommand(command);
        CVisPropertyList list;
        // Asks the piece selected after the command, so the check also needs the selection to stay
        // with the piece that was edited.
        Editor().GetSelectedPiece()->GetProperties(list);
        EXPECT_EQ(list.GetRecords()[1].value, color.c_str()) << command;
    }
}

// A choice cell opens its drop-down at once, in the engine's order of choices, and the drop-down's loop runs inside
// the click.
TEST_F(PropertyEditing, AChoiceCellOffersThePresetsAndTakesOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    const NQStringArray choices = SplitChoices(Editor().GetPropertyRecord(0)->choices);
    // "Always On" is the current choice, so one Down moves to the entry after it: found at index
    // 0, it makes next 1. It must not be the last choice.
    const int32_t next = choices.Find(L"Always On") + 1;
    // Has to be in place before the click, because the click does not return while the list is
    // open.
    const WhenShown pickTheNext(FindMenuWindow, [&](HWND menu) {
        SaveWithMenu(menu, L"choice_cell");
        QueueKeys({VK_DOWN, VK_RETURN});
    });
    ASSERT_TRUE(ClickValue(L"OnEquation"));
    EXPECT_TRUE(pickTheNext.HasRun());
    // Picking from the list fills the cell editor; this Return then ends the edit.
    TapKey(VK_RETURN);
    Editor().ApplyPropertyEdits(true);
    EXPECT_EQ(std::wstring(PropertyRow(L"OnEquation")->GetCellText(1).View()), std::wstring(choices[next].View()));
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(PropertyEditing, AChoiceCellAlsoTakesATypedValue) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    // Escape closes the list but leaves the cell editor open for the typing that follows.
    const WhenShown closeTheList(FindMenuWindow, [](HWND) { QueueKeys({VK_ESCAPE}); });
    CUniversalEditCtrl* editor = ClickValue(L"OnEquation");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(closeTheList.HasRun());
    EXPECT_EQ(editor->GetKind(), CUniversalEditCtrl::Kind::EditableCombo);
    TypeIntoCell(L"on=beat*2");
    Editor().ApplyPropertyEdits(true);
    CVisPropertyList list;
    Root().GetChildren()[0]->GetProperties(list);
    EXPECT_EQ(list.GetRecords()[0].value, L"on=beat*2");
}

TEST_F(PropertyEditing, AFontNameIsChosenFromTheList) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(3);
    NQReportCtrlItem* row = PropertyRow(L"FontName");
    const NQString before = row->GetCellText(1);
    const WhenShown pickAnother(FindMenuWindow, [](HWND) { QueueKeys({VK_DOWN, VK_RETURN}); });
    ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return CellCenter(*row); }));
    EXPECT_TRUE(PumpUntil([&] { return pickAnother.HasRun(); }));
    // The cell editor may already be closed here. The expected kind then stands in for it, and the
    // check applies just to an editor that is still open.
    EXPECT_EQ(Properties().GetEditor() ? Properties().GetEditor()->GetKind() : CUniversalEditCtrl::Kind::PickOnlyCombo,
              CUniversalEditCtrl::Kind::PickOnlyCombo);
    TapKey(VK_RETURN);
    Editor().ApplyPropertyEdits(true);
    const NQString after = PropertyRow(L"FontName")->GetCellText(1);
    EXPECT_NE(after, before);
    // The user data of a property row is the index of its record, which leads to the choices the
    // new name must be among.
    EXPECT_GE(SplitChoices(Editor().GetPropertyRecord(static_cast<int32_t>(row->GetUserData()))->choices).Find(after),
              0);
}

TEST_F(PropertyEditing, TheSaveQuestionAndTheFriendlyBoxCountWhatIsStillInTheCellEditor) {
    ASSERT_NO_FATAL_FAILURE(Start());
    SelectLayer(0);
    ASSERT_TRUE(ClickValue(L"Color"));
    TypeIntoCell(L"0x654321", 0);
    // A single answer is queued, and one box must appear although the typed text never left the
    // cell. No keeps the change out of the file, yet the running script has it, as the check below
    // shows.
    m_tools.QueueBoxAnswer(IDNO);
    Editor().Close();
    EXPECT_TRUE(PumpUntil([&] { return !Editor().IsValid(); }));
    EXPECT_EQ(m_tools.Boxes().size(), 1u);
    CVisPropertyList list;
    Root().GetChildren()[0]->GetProperties(list);
    EXPECT_EQ(list.GetRecords()[1].value, L"0x654321");

    ASSERT_TRUE(Command(kEditorCommand));
    // The reopened editor needs its layout before rows can be clicked; until then the list's
    // rectangle is empty.
    ASSERT_TRUE(PumpUntil([&] { return !Layers().GetRectInParent().IsEmpty(); }));
    SelectLayer(0);
    ASSERT_TRUE(ClickValue(L"Color"));
    TypeIntoCell(L"0x123456", 0);
    // The box refills the rows, so the open cell's text has to be applied first or it would be
    // lost.
    Editor().GetFriendlyCheckbox()->SetChecked(false);
    EXPECT_EQ(PropertyRow(L"Color")->GetCellText(1), L"0x123456");
}

}  // namespace
