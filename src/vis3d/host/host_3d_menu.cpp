// The host's entries in the player's menu.

#include <iterator>

#include "runtime/app/tools.h"
#include "vis3d/host/host_3d.h"

namespace {

// Each of the two lists has a hundred identifiers to itself, used or not.
constexpr int32_t kCommandsPerList = 100;
// An entry's identifier is the first of its list plus its index in the table, so 1303 is the
// fourth speed, 1.0.
constexpr int32_t kFirstSpeedCommand = 1300;
constexpr int32_t kShowFpsCommand = 1400;
constexpr int32_t kFirstCameraCommand = 1500;

struct SpeedItem {
    float factor;
    const wchar_t* text;
};

// The order decides both the order on the menu and the identifiers. The tick compares floats
// exactly, so a current speed that equals none of these factors leaves the whole list unticked.
constexpr SpeedItem kSpeedItems[] = {
    {0.1f, L"Slowest (0.10x)"}, {0.5f, L"Slower (0.50x)"}, {0.75f, L"Slow (0.75x)"},   {1.0f, L"Normal (1.00x)"},
    {1.5f, L"Fast (1.50x)"},    {2.0f, L"Faster (2.00x)"}, {5.0f, L"Fastest (5.00x)"},
};

// In the order of CameraMode. They are shown in English, whatever the user's language.
constexpr const wchar_t* kCameraItems[] = {
    L"Flyby",
    L"Slow Motion (circle)",
    L"Slow Motion (looking in)",
    L"Still (looking out)",
    L"Still (looking in -- near)",
    L"Still (looking in -- far)",
};

bool IsInList(int32_t command, int32_t first) {
    return command >= first && command < first + kCommandsPerList;
}

// Without a configurable camera the submenu holds one disabled entry. Its identifier 0 lies
// outside both lists, so OnMenuCommand would not claim it.
void AddCameraItems(INQMenu& menu, const CDXCore& core) {
    if (!core.IsCameraConfigurable()) {
        menu.AddItem(0, TranslateText(L"Camera not configurable for this preset"), kMenuDisabled);
        return;
    }
    for (int32_t mode = 0; mode < std::ssize(kCameraItems); ++mode)
        menu.AddItem(kFirstCameraCommand + mode, kCameraItems[mode],
                     MenuCheckedIf(CameraMode{mode} == core.GetCameraMode()));
}

void AddSpeedItems(INQMenu& menu, const CDXCore& core) {
    int32_t command = kFirstSpeedCommand;
    for (const auto& [factor, text] : kSpeedItems)
        menu.AddItem(command++, TranslateText(text), MenuCheckedIf(factor == core.GetSpeed()));
    menu.AddSeparator();
    menu.AddItem(kShowFpsCommand, TranslateText(L"Show FPS"),
                 MenuCheckedIf(core.GetStatusMode() == DXStatusMode::FrameRate));
}

}  // namespace

// Nonzero flags add nothing yet still return true. If one submenu comes back null it is skipped,
// and the other is still tried.
bool C3DVisualizations::AddMenuItems(INQMenu* menu, uint32_t flags) {
    if (flags != 0)
        return true;
    if (INQMenu* cameras = menu->AddSubMenu(TranslateText(L"Camera")))
        AddCameraItems(*cameras, GetCore());
    if (INQMenu* speeds = menu->AddSubMenu(TranslateText(L"Speed")))
        AddSpeedItems(*speeds, GetCore());
    return true;
}

// True means that the command was claimed, and that covers unused identifiers of the speed list
// too: 1307 is in the range but past the seven entries, so it is claimed and the speed stays as it
// was.
bool C3DVisualizations::OnMenuCommand(const NQMenuInfo* command) {
    CDXCore& core = GetCore();
    if (IsInList(command->id, kFirstSpeedCommand)) {
        if (const int32_t index = command->id - kFirstSpeedCommand; index < std::ssize(kSpeedItems))
            core.SetSpeed(kSpeedItems[index].factor);
        return true;
    }
    if (IsInList(command->id, kFirstCameraCommand)) {
        core.SetCameraMode(CameraMode{command->id - kFirstCameraCommand});
        return true;
    }
    if (command->id == kShowFpsCommand) {
        // Any status mode other than FrameRate, not just None, is replaced by FrameRate.
        core.SetStatusMode(core.GetStatusMode() == DXStatusMode::FrameRate ? DXStatusMode::None
                                                                           : DXStatusMode::FrameRate);
        return true;
    }
    return false;
}
