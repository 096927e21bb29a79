// The editor's commands on the script's tree, and the options.

#include "editor/command_table.h"
#include "editor/editor_dlg.h"
#include "editor/settings_dialog.h"
#include "plugin/host2d/host_2d.h"
#include "runtime/app/tools.h"
#include "runtime/shell/message_box.h"
#include "vis2d/layer_group.h"
#include "vis2d/visualization.h"

void CVisKelmorDlg::FillMenu(int32_t menuId, INQMenu& menu) {
    FillEditorMenu(menuId, menu, m_script.GetComponentManager());
}

// Several of these commands may show a dialog, during which the editor can be deleted. Nothing
// here may touch a member after the switch, which is also why the outcomes can be dropped. Ids
// that are neither listed nor in the insert range do nothing.
void CVisKelmorDlg::ExecuteCommand(int32_t id) {
    switch (id) {
    case kCommandNew:
        NewScript();
        break;
    case kCommandOpen:
        (void)OpenScript();
        break;
    case kCommandSave:
        (void)SaveScript(false);
        break;
    case kCommandSaveAs:
        (void)SaveScript(true);
        break;
    case kCommandExit:
        Close();
        break;
    case kCommandRemove:
        RemoveSelectedPiece();
        break;
    case kCommandMoveUp:
        MoveLayer(CVisualization::kMoveUp);
        break;
    case kCommandMoveDown:
        MoveLayer(CVisualization::kMoveDown);
        break;
    case kCommandOptions:
        ShowOptions();
        break;
    default:
        if (IsInsertCommand(id))
            InsertPiece(id);
        break;
    }
}

CVisKelmorDlg::Outcome CVisKelmorDlg::ShowInformation(const NQString& text) {
    // Has to exist before the message box opens. It lives on the stack, so it can still be asked
    // when the editor itself is gone.
    const NQWndDeleteProbe probe(this);
    ShowMessageBox(text, TranslateText(L"Information"));
    return probe.IsDeleted() ? Outcome::EditorGone : Outcome::Done;
}

void CVisKelmorDlg::NewScript() {
    // Anything but Done ends it here: either the user gave up, or the editor no longer exists and
    // its members must not be touched.
    if (ConfirmSaveChanges() != Outcome::Done)
        return;
    m_script.Clear();
    // Cleared before the list is refilled, so that the refresh does not meet a pointer into the
    // old tree.
    m_selectedPiece = nullptr;
    m_script.ForgetPath();
    RefreshLayerList(false);
}

void CVisKelmorDlg::RemoveSelectedPiece() {
    CloseCellEditor();
    if (!m_selectedPiece) {
        (void)ShowInformation(TranslateText(L"Please select a component to remove, and then try again."));
        // Leaves at once, since the editor may have been deleted while the message was showing.
        return;
    }
    {
        // Taken only after the message box has had its chance, and released before the list is
        // refilled. The host's paint takes the same lock, so it does not see the tree halfway
        // through the removal.
        NQCriticalSectionLock lock(m_script.GetLock());
        // A piece without a parent is in no group and is not detached.
        if (CVisLayerPiece* parent = m_selectedPiece->GetParent()) {
            CVisLayerGroup& siblings = *parent->GetGroup();
            // The reset destroys the piece while the lock is still held.
            if (const int index = siblings.IndexOf(m_selectedPiece); index >= 0)
                siblings.Detach(index).reset();
        }
        // The pointer would dangle from here on.
        m_selectedPiece = nullptr;
    }
    RefreshLayerList(true);
}

// What was typed is applied first, or the refill would show the piece's old values again.
void CVisKelmorDlg::InsertPiece(int32_t id) {
    ApplyPropertyEdits(true);
    // The selected piece may be null, and is passed on as it is. The list is refilled and marked
    // as modified only if the script reports success.
    if (m_script.InsertLayer(InsertedKindOf(id), m_selectedPiece))
        RefreshLayerList(true);
}

// The overridable way in from outside. ExecuteCommand calls InsertPiece directly, so an override
// does not affect the menu's commands.
void CVisKelmorDlg::InsertComponent(int32_t id) {
    InsertPiece(id);
}

void CVisKelmorDlg::MoveLayer(int32_t direction) {
    ApplyPropertyEdits(true);
    if (!m_selectedPiece) {
        (void)ShowInformation(TranslateText(L"Please select a component to move, and then try again."));
        return;
    }
    // If the script reports no move, list and selection stay as they are.
    if (m_script.MoveLayer(m_selectedPiece, direction))
        RefreshLayerList(true);
}

// A modal loop that the thread's quitting cuts short leaves the dialog open, and the dialog must not outlive it.
void CVisKelmorDlg::ShowOptions() {
    // The host is read before the modal loop starts, and nothing after the loop uses the editor's
    // members, as the editor may be deleted meanwhile.
    CVisSettingsDlg dialog(m_host);
    dialog.ShowModal();
    if (dialog.IsValid())
        dialog.OnCancel();
}
