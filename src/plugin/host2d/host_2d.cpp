// The host's life, window events, menu and settings.

#include "plugin/host2d/host_2d.h"

#include <algorithm>
#include <utility>

#include "core/convert/numbers.h"
#include "editor/editor_dlg.h"
#include "plugin/host2d/dx_surface.h"
#include "plugin/host2d/render_size.h"
#include "runtime/app/tools.h"
#include "runtime/thread/worker_pool.h"
#include "ui/core/native/redraw_thread.h"

namespace {

constexpr wchar_t kQualitySetting[] = L"Display Quality";
constexpr wchar_t kDrawMethodSetting[] = L"Draw Method";
constexpr wchar_t kShowFpsSetting[] = L"Show FPS";
constexpr wchar_t kScriptCycleSetting[] = L"Script Cycle MS";
constexpr int32_t kDefaultScriptCycleMs = 10'000;

constexpr float kFramesPerSecond = 60;
constexpr uint32_t kResizeSettleMs = 150;  // Lay out once a drag has paused, not at every step.
constexpr UINT kRelayoutMessage = WM_USER + 100;

constexpr int32_t kEditorCommand = 1002;
// The quality is the distance from the first. It is brought into range only when it is read back from the settings.
constexpr int32_t kFirstQualityCommand = 1010;
constexpr int32_t kLastQualityCommand = 1019;

struct QualityItem {
    int32_t quality;
    const wchar_t* text;
};

constexpr QualityItem kQualityItems[] = {
    {5, L"Highest Quality (slowest)"}, {4, L"High Quality"}, {3, L"Normal Quality"}, {2, L"Low Quality"},
    {1, L"Lowest Quality (fastest)"},
};

}  // namespace

C2DVisualizations::C2DVisualizations(INQVisualizationHostFactory* hostFactory) : NQVisualizationBase(hostFactory) {
    ReadSettings();
}

// The window goes here: from a base's destructor, OnTerminate would no longer reach this class.
C2DVisualizations::~C2DVisualizations() {
    m_redrawThread.reset();
    m_script.SetRowBands(CRowBands());
    m_pixelWorkers.reset();
    Destroy();
}

HWND C2DVisualizations::Create(HWND parent, uint32_t flags) {
    NQVisualizationBase::Create(parent, flags);
    CreateChild(NQWndPtr(parent));
    Show(SW_SHOW);
    return GetHwnd();
}

void C2DVisualizations::OnInitialize() {
    NQSystemWnd::OnInitialize();
    SetText(L"WZVisEngine");
    m_redrawThread = std::make_unique<NQRedrawThread>();
    m_redrawThread->Start(kFramesPerSecond, this);
    if (!m_pixelWorkers) {
        m_pixelWorkers = std::make_unique<NQWorkerPool>(NQWorkerPool::ThreadsForProcessors(kMostPaintThreads));
        m_script.SetRowBands(BandsOfWorkers(*m_pixelWorkers));
    }
    AddMessageHandler(this, kRelayoutMessage, &C2DVisualizations::OnRelayout);
}

// The editor asks its save question before it goes: the message is sent, since a posted one would come too late.
void C2DVisualizations::OnTerminate() {
    m_surface.reset();
    if (m_editor && m_editor->IsValid())
        m_editor->SendMessage(WM_CLOSE);
    m_editor.reset();
    m_loadPending = true;
    NQSystemWnd::OnTerminate();
}

void C2DVisualizations::OnTimer(uint32_t id) {
    switch (id) {
    case kRelayoutTimer:
        KillTimer(kRelayoutTimer);
        PostMessage(kRelayoutMessage);
        break;
    case kCycleTimer:
        OnCycleTimer();
        break;
    default:
        NQSystemWnd::OnTimer(id);
    }
}

void C2DVisualizations::OnLayoutEnd() {
    NQSystemWnd::OnLayoutEnd();
    m_surface.reset();
    SetTimer(kRelayoutTimer, kResizeSettleMs);
}

LRESULT C2DVisualizations::OnRelayout(WPARAM, LPARAM) {
    ApplyDisplayQuality();
    return TRUE;
}

void C2DVisualizations::OnLButtonDown(const NQPoint& point) {
    SetFocus();
    NQSystemWnd::OnLButtonDown(point);
}

void C2DVisualizations::OpenVisKelmor() {
    if (m_editor && !m_editor->IsValid())
        m_editor.reset();
    if (!m_editor) {
        m_editor = std::make_unique<CVisKelmorDlg>(*this, m_script);
        m_editor->Create(this);
    }
    m_editor->BringToForeground();
}

// Whatever the editor showed belongs to the tree that the load has replaced.
void C2DVisualizations::OnScriptLoaded() {
    if (m_editor) {
        m_editor->ForgetSelectedPiece();
        m_editor->RefreshLayerList(false);
    }
}

// A reload would replace the editor's tree with the file, and lose what the editor has not saved.
bool C2DVisualizations::MayReloadScript() {
    return !m_editor || !m_editor->HoldsUnsavedWork();
}

// The player hands the object over as its address, in hexadecimal.
NQOwned<ILegacyDataObject> C2DVisualizations::GetLegacyDataObject() {
    const NQString address = GetHostValue(kHostLegacyDataObject);
    const int64_t value = NQHexToInt64(address.StartsWith(L"0x") ? address.Mid(2) : address);
    return NQOwned<ILegacyDataObject>(reinterpret_cast<ILegacyDataObject*>(value));
}

bool C2DVisualizations::AddMenuItems(INQMenu* menu, uint32_t flags) {
    if (flags != 0)
        return true;
    if (INQMenu* qualities = menu->AddSubMenu(TranslateText(L"Display Quality"))) {
        for (const auto& [quality, text] : kQualityItems)
            qualities->AddItem(kFirstQualityCommand + quality, TranslateText(text),
                               MenuCheckedIf(quality == m_quality));
    }
    menu->AddItem(kEditorCommand, TranslateText(L"Visualization Kelmor"));
    return true;
}

bool C2DVisualizations::OnMenuCommand(const NQMenuInfo* command) {
    if (command->id == kEditorCommand) {
        KillTimer(kCycleTimer);
        OpenVisKelmor();
        return true;
    }
    if (command->id >= kFirstQualityCommand && command->id <= kLastQualityCommand) {
        SetQuality(command->id - kFirstQualityCommand);
        return true;
    }
    return false;
}

void C2DVisualizations::ReadSettings() {
    const NQSettingsKey settings = OpenSettings();
    m_quality = std::clamp(settings.GetInt(kQualitySetting, kNormalQuality), kLowestQuality, kHighestQuality);
    m_drawMethod = DrawMethod{settings.GetInt(kDrawMethodSetting, static_cast<int32_t>(DrawMethod::DirectDraw))};
    m_showFps = settings.GetInt(kShowFpsSetting) != 0;
    m_scriptCycleMs = settings.GetInt(kScriptCycleSetting, kDefaultScriptCycleMs);
}

void C2DVisualizations::SetQuality(int32_t quality) {
    m_quality = quality;
    OpenSettings().SetInt(kQualitySetting, quality);
    PostMessage(kRelayoutMessage);
}

void C2DVisualizations::SetDrawMethod(DrawMethod method) {
    if (std::exchange(m_drawMethod, method) != method)
        OpenSettings().SetInt(kDrawMethodSetting, static_cast<int32_t>(method));
}

void C2DVisualizations::SetShowFps(bool show) {
    if (std::exchange(m_showFps, show) != show)
        OpenSettings().SetInt(kShowFpsSetting, show);
}

void C2DVisualizations::SetScriptCycleMs(int32_t milliseconds) {
    if (std::exchange(m_scriptCycleMs, milliseconds) != milliseconds)
        OpenSettings().SetInt(kScriptCycleSetting, milliseconds);
}
