// New, open and save of script files, and the question before unsaved changes would be lost.

#include "base/bstr.h"
#include "core/convert/format.h"
#include "editor/editor_dlg.h"
#include "editor/editor_texts.h"
#include "nq/user_interface.h"
#include "plugin/host2d/host_2d.h"
#include "runtime/app/tools.h"
#include "runtime/shell/message_box.h"
#include "vis2d/visualization.h"

namespace {

constexpr wchar_t kScriptFilter[] = L"Talvex Visualization Script (*.wzv)|*.wzv|";

// Empty when cancelled, or when there is no one to ask.
NQString AskForScriptToOpen(HWND owner) {
    INQUserInterface* ui = GetUserInterface();
    return ui ? NQString(UniqueBstr(ui->ShowOpenFileDialog(owner, kScriptFilter)).View()) : NQString();
}

NQString AskWhereToSave(HWND owner, const NQString& proposal) {
    INQUserInterface* ui = GetUserInterface();
    return ui ? NQString(UniqueBstr(ui->ShowSaveFileDialog(owner, proposal, kScriptFilter)).View()) : NQString();
}

}  // namespace

// Only a failed save, or the editor's end, stops the command that asked; there is no Cancel.
CVisKelmorDlg::Outcome CVisKelmorDlg::ConfirmSaveChanges() {
    ApplyPropertyEdits(true);
    if (!m_modified)
        return Outcome::Done;

    const NQWndDeleteProbe probe(this);
    const NQString question =
        NQFormat(L"Would you like to save the changes to '%s'?", ScriptNameForQuestion(m_script.GetPath()));
    const int32_t answer = ShowMessageBoxEx(question, TranslateText(L"Confirm Action"));
    if (probe.IsDeleted())
        return Outcome::EditorGone;
    if (answer == IDYES) {
        if (const Outcome saved = SaveScript(false); saved != Outcome::Done)
            return saved;
    }
    m_modified = false;
    return Outcome::Done;
}

CVisKelmorDlg::Outcome CVisKelmorDlg::OpenScript() {
    const NQWndDeleteProbe probe(this);
    const NQString path = AskForScriptToOpen(GetHwnd());
    if (probe.IsDeleted())
        return Outcome::EditorGone;
    if (path.IsEmpty())
        return Outcome::Abandoned;
    if (const Outcome confirmed = ConfirmSaveChanges(); confirmed != Outcome::Done)
        return confirmed;

    // The load refreshes the list through the host, and the refresh here clears the modified flag.
    m_host.LoadScript(path);
    RefreshLayerList(false);
    m_host.StoreScriptChoice(path);
    return Outcome::Done;
}

// A cancelled dialog saves nothing and is no failure. A failed write keeps the script modified, and its old path.
CVisKelmorDlg::Outcome CVisKelmorDlg::SaveScript(bool saveAs) {
    ApplyPropertyEdits(true);
    NQString path = m_script.GetPath();
    if (path.IsEmpty() || saveAs) {
        const NQString proposal = SaveProposal(m_firstSave, C2DVisualizations::GetScriptsFolder());
        m_firstSave = false;
        const NQWndDeleteProbe probe(this);
        path = AskWhereToSave(GetHwnd(), proposal);
        if (probe.IsDeleted())
            return Outcome::EditorGone;
        if (path.IsEmpty())
            return Outcome::Done;
    }

    if (m_script.Save(path) != kVisOk) {
        const Outcome shown = ShowInformation(NQFormat(L"The script could not be saved to '%s'.", path));
        return shown == Outcome::EditorGone ? shown : Outcome::Abandoned;
    }
    m_host.StoreScriptChoice(path);
    m_modified = false;
    UpdateTitle();
    return Outcome::Done;
}
