// The host's life, presets, settings and data.

#include "vis3d/host/host_3d.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/convert/numbers.h"
#include "runtime/app/tools.h"
#include "runtime/file/filename.h"
#include "runtime/thread/random_seed.h"
#include "vis3d/math/random.h"

namespace {

constexpr wchar_t kPresetSetting[] = L"Preset";
constexpr wchar_t kStatusModeSetting[] = L"Onscreen Status Mode";
constexpr wchar_t kCameraModeSetting[] = L"Camera Mode";
constexpr wchar_t kSpeedSetting[] = L"Speed";
constexpr wchar_t kObsoleteSetting[] = L"High Quality Drawing";

constexpr const wchar_t* kTrackTextFields[] = {L"Artist", L"Album", L"Name"};

constexpr uint32_t kFirstPresetKey = '0';
constexpr uint32_t kLastPresetKey = '8';

// Compares with the translated names, as those are what GetModes hands out. A name that matches
// none gives the default preset.
DX_PRESETS FindPreset(const NQString& translatedName) {
    for (const CDXPreset& preset : GetPresets())
        if (translatedName.EqualsNoCase(TranslateText(preset.name)))
            return preset.id;
    return kDefaultPreset;
}

}  // namespace

C3DVisualizations::C3DVisualizations(INQVisualizationHostFactory* hostFactory) : NQVisualizationBase(hostFactory) {
    EnableInput(true);
    LoadSettings();
}

// The window goes here: from a base's destructor, OnTerminate would no longer reach this class.
C3DVisualizations::~C3DVisualizations() {
    Destroy();
}

HWND C3DVisualizations::Create(HWND parent, uint32_t flags) {
    constexpr uint32_t kNoControlId = ~0u;
    NQVisualizationBase::Create(parent, flags);
    CDXWnd::Create(0, kDirect3DWindowClass, L"3DWnd", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {}, NQWndPtr(parent),
                   kNoControlId);
    return GetHwnd();
}

void C3DVisualizations::OnTerminate() {
    // A core that never got initialized saves nothing, so the stored settings stay as they were.
    if (GetCore().IsInitialized())
        SaveSettings();
    ReleaseHost();
    CDXWnd::OnTerminate();
}

void C3DVisualizations::LoadSettings() {
    const NQSettingsKey settings = OpenSettings();
    CDXCore& core = GetCore();
    m_preset = DX_PRESETS{settings.GetInt(kPresetSetting, static_cast<int32_t>(kDefaultPreset))};
    core.SetStatusMode(DXStatusMode{settings.GetInt(kStatusModeSetting)});
    core.SetCameraMode(CameraMode{settings.GetInt(kCameraModeSetting)});
    // The speed is kept as text, to hold fractions, and is 1.0 when nothing is stored.
    core.SetSpeed(static_cast<float>(NQTextToDouble(settings.GetString(kSpeedSetting, L"1.0"))));
    core.SetHelpAllowed(GetToolsSettingFlag(NQToolsFlag::ShowHelpTexts));
}

void C3DVisualizations::SaveSettings() {
    const CDXCore& core = GetCore();
    NQString speed;
    speed.SetDouble(core.GetSpeed());

    NQSettingsKey settings = OpenSettings();
    settings.DeleteValue(kObsoleteSetting);
    settings.SetInt(kStatusModeSetting, static_cast<int32_t>(core.GetStatusMode()));
    settings.SetInt(kPresetSetting, static_cast<int32_t>(m_preset));
    settings.SetInt(kCameraModeSetting, static_cast<int32_t>(core.GetCameraMode()));
    settings.SetString(kSpeedSetting, speed);
}

void C3DVisualizations::GetModes(NQStringArray& modes, int32_t& current) {
    for (const CDXPreset& preset : GetPresets()) {
        // The index comes from the list itself, so it is right even if the list already had
        // entries. When no preset matches, the caller's value is left alone.
        const int32_t index = modes.Add(TranslateText(preset.name));
        if (preset.id == m_preset)
            current = index;
    }
}

bool C3DVisualizations::SetMode(const NQString& mode) {
    const DX_PRESETS preset = FindPreset(mode);
    // Stored at once, so the choice lasts even if the core never gets initialized. A preset chosen
    // by key is stored only in SaveSettings.
    OpenSettings().SetInt(kPresetSetting, static_cast<int32_t>(preset));
    ChangePreset(preset);
    return true;
}

void C3DVisualizations::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    // The digit is the position in the preset list: '0' takes the first and '3' the fourth. The
    // list must therefore have an entry for every key up to kLastPresetKey.
    if (key >= kFirstPresetKey && key <= kLastPresetKey)
        ChangePreset(GetPresets()[key - kFirstPresetKey].id);
    else
        CDXWnd::OnKeyDown(key, repeat, flags);
}

void C3DVisualizations::ChangePreset(DX_PRESETS preset) {
    // The new preset is remembered even when the core can't create its objects now, so that
    // OnCreateObjects builds the right scene later. Choosing the current preset again does nothing
    // and leaves the scene running.
    if (std::exchange(m_preset, preset) == preset || !GetCore().CreateObjects())
        return;
    OnCreateObjects();
    Redraw();
}

bool C3DVisualizations::OnBeforeInitialize() {
    LoadPlaylistImages();
    GetCore().SetDataSource(*this);
    return true;
}

void C3DVisualizations::LoadPlaylistImages() {
    NQFilenameArray files;
    // Without any file names from the host the core's playlist is left untouched.
    if (files.SetFromText(GetHostValue(kHostPlaylistImages)) == 0)
        return;
    SeedRandomOncePerThread();  // The core seeds only later, and every run would start at the same picture.
    // The random index picks the picture to start at; the order of the files stays as the host
    // gave it.
    GetCore().GetPlaylist().Set(files, RandomIndex(files.GetCount()));
}

bool C3DVisualizations::OnCreateObjects() {
    BuildPreset(GetCore(), m_preset);
    return true;
}

// Copies the host's data for the frame into m_visData, so the scene's objects don't depend on the
// host's own memory.
void C3DVisualizations::OnBeforeDraw() {
    INQVisualizationHost* host = GetHost();
    if (!host)
        return;
    host->Update();
    // When the host returns null, the values of the frame before remain. The length is that of the
    // destination, so the host must supply at least as many bytes; the same goes for the spectrum
    // below.
    if (const int8_t* waveform = host->GetWaveform())
        std::memcpy(m_visData.waveform, waveform, sizeof(m_visData.waveform));
    if (const uint8_t* spectrum = host->GetSpectrum())
        std::memcpy(m_visData.spectrum, spectrum, sizeof(m_visData.spectrum));
    // The base tells of a change only once, and every object of the scene has to hear of it.
    m_fileChanged = NQVisualizationBase::HasFileChanged();
}

bool C3DVisualizations::IsImpact(int threshold) {
    // The value must exceed the threshold: 50 is no impact at a threshold of 50, but 51 is.
    return NQTextToInt(GetHostValue(kHostImpact)) > threshold;
}

// Lets through only the listed fields, whatever their case, and asks the host with the list's own
// spelling: a request for "artist" is sent as "Artist". Any other field gives an empty text
// without asking the host.
NQString C3DVisualizations::GetTrackText(const NQString& field) {
    for (const wchar_t* known : kTrackTextFields)
        if (field.EqualsNoCase(known))
            return GetHostValue(known);
    return {};
}

INQImage* C3DVisualizations::GetImage() {
    // Having no host is a normal state here and gives no image, just as OnBeforeDraw then leaves
    // the data alone.
    INQVisualizationHost* host = GetHost();
    return host ? host->GetImage() : nullptr;
}
