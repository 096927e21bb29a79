// How the host chooses and cycles scripts.

#include <cstdlib>

#include "plugin/host2d/host_2d.h"
#include "plugin/host2d/script_choice.h"
#include "runtime/app/tools.h"
#include "vis2d/vis_clock.h"
#include "vis2d/vis_files.h"

namespace {

constexpr wchar_t kScriptChoiceSetting[] = L"Current Script";

NQString CycleAllText() {
    return TranslateText(L"Cycle All");
}

}  // namespace

NQString C2DVisualizations::GetScriptsFolder() {
    return GetVisKelmorFolder();
}

NQString C2DVisualizations::ReadScriptChoice() const {
    return ReadSetting(kScriptChoiceSetting, ChoiceOfFolder(GetScriptsFolder()));
}

void C2DVisualizations::GetModes(NQStringArray& modes, int32_t& current) {
    const NQString folder = GetScriptsFolder();
    const NQString chosen = ReadScriptChoice();
    for (const auto& [name, choice] : ListModes(ListScripts(ChoiceOfFolder(folder)), folder, CycleAllText())) {
        const int32_t index = modes.Add(name);
        if (choice == chosen)
            current = index;
    }
}

bool C2DVisualizations::SetMode(const NQString& mode) {
    LoadScript(ModeToChoice(mode, GetScriptsFolder(), CycleAllText()));
    return true;
}

void C2DVisualizations::LoadScript(const NQString& choice) {
    KillTimer(kCycleTimer);
    m_scriptPaths = ListScripts(choice);
    SeedRandomFromClock();
    if (m_scriptPaths.IsEmpty())
        return;

    StoreScriptChoice(choice);
    LoadRandomScript();
    if (m_scriptPaths.GetCount() > 1)
        SetTimer(kCycleTimer, m_scriptCycleMs);
}

void C2DVisualizations::StoreScriptChoice(const NQString& choice) {
    WriteSetting(kScriptChoiceSetting, choice);
}

// A turn that would replace the editor's unsaved work is left out.
void C2DVisualizations::OnCycleTimer() {
    KillTimer(kCycleTimer);
    if (!m_scriptPaths.IsEmpty() && MayReloadScript())
        LoadRandomScript();
    SetTimer(kCycleTimer, m_scriptCycleMs);
}

// It may well be the one that is running.
void C2DVisualizations::LoadRandomScript() {
    LoadScriptAt(std::rand() % m_scriptPaths.GetCount());
}

void C2DVisualizations::LoadScriptAt(int32_t index) {
    ::OutputDebugStringW(m_scriptPaths[index] + L"\r\n");
    m_script.Load(m_scriptPaths[index]);
}
