#pragma once

#include <memory>

#include "ui/report/editing/find_report_ctrl.h"
#include "ui/report/editing/universal_edit_notification.h"

// Adds editing in place: an editor opens over a cell on a slow second click, and closes on Enter, Escape, a scroll or
// the loss of the focus. Navigation keys take it to another cell.
class NQInPlaceEditReportCtrl : public NQInPlaceFindReportCtrl, public IUniversalEditNotification {
public:
    static constexpr int32_t kClickedColumn = -1;

    void SetEditingEnabled(bool on) { m_editingEnabled = on; }
    void SetEditOnSlowSecondClick(bool on) { m_editOnSlowSecondClick = on; }
    void SetEditOnFirstClick(bool on) { m_editOnFirstClick = on; }
    void SetKeyboardMovesEdit(bool on) { m_keyboardMovesEdit = on; }
    // In place of selecting the item.
    void SetClickTogglesCheck(bool on) { m_clickTogglesCheck = on; }

    // A null item edits all selected items together. Either may delete the control.
    bool BeginEditCell(NQReportCtrlItem* item, int32_t column = kClickedColumn);
    // Escape drops the value, and Enter stores even an unchanged one.
    void EndEdit(NQEditEndReason reason = NQEditEndReason::None);
    virtual bool MoveEdit(uint32_t key);
    [[nodiscard]] CUniversalEditCtrl* GetEditor() const;
    [[nodiscard]] int32_t GetEditedColumn() const { return m_editedColumn; }

    [[nodiscard]] virtual int32_t GetColumnCount() const { return 1; }
    [[nodiscard]] virtual int32_t ColumnToDisplayPosition(int32_t /*column*/) const { return 0; }
    [[nodiscard]] virtual int32_t DisplayPositionToColumn(int32_t /*position*/) const { return 0; }
    [[nodiscard]] virtual NQString GetCellText(const NQReportCtrlItem* item, int32_t column) const;

    void OnTimer(uint32_t id) override;
    void OnLButtonDblClk(const NQPoint& point) override;
    void OnTerminate() override;
    bool ProcessKey(uint32_t key, KeyKind kind = KeyKind::VirtualKey) override;
    bool IsEditing(Closing closing = Closing::DoesNotCount) const override;
    void OnChange(uint32_t changes) override;
    void OnBeforeDeleteAll() override;
    bool Notify(CUniversalEditCtrl& editor, Reason reason, uint32_t key) override;

protected:
    [[nodiscard]] virtual bool IsCellEditable(const NQItemArray& /*items*/, int32_t /*column*/) {
        return m_editingEnabled;
    }
    // An editor that has been created under this control and holds the value; or null. The control takes it over.
    [[nodiscard]] virtual std::unique_ptr<CUniversalEditCtrl> BeginEdit(const NQItemArray& items, int32_t column);
    // In content coordinates.
    [[nodiscard]] virtual NQRect GetCellEditRect(const NQItemArray& items, int32_t column);
    [[nodiscard]] virtual bool CommitUnchangedValue(const NQString&) { return false; }
    // Answers whether anything was stored. It may delete the control.
    virtual bool CommitEdit(const NQItemArray& items, int32_t column, const NQString& text);

    bool OnItemClick(NQReportCtrlItem* item, const NQPoint& point) override;
    void OnFocusLeftControl() override;
    bool InterceptContextMenu() override;

    void RememberCell(const NQPoint& point);
    [[nodiscard]] int32_t GetClickedColumn() const { return m_clickedColumn; }

private:
    [[nodiscard]] bool IsSlowSecondClick(const NQPoint& point);
    void EditAfterSlowClick();
    bool OpenEditor(NQItemArray items, int32_t column);
    bool AdoptEditor(std::unique_ptr<CUniversalEditCtrl> editor);
    [[nodiscard]] NQRect MakeRoomForEditor();
    void RemoveEditor();
    void MoveEditSideways(int32_t row, int32_t step);

    bool m_editingEnabled = false;
    bool m_editOnSlowSecondClick = true;
    bool m_editOnFirstClick = false;
    bool m_keyboardMovesEdit = true;
    bool m_clickTogglesCheck = false;

    NQReportCtrlItem* m_clickedItem = nullptr;  // During an edit, its first item. It may be stale.
    int32_t m_clickedColumn = 0;

    NQTypedWndPtr<CUniversalEditCtrl> m_editor;
    NQItemArray m_editItems;
    int32_t m_editedColumn = kNoColumn;
    NQString m_valueAtOpening;
    bool m_starting = false;  // The scroll that makes room for the editor must not close it.
    bool m_closing = false;
};
