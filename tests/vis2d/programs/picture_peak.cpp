// Shows one picture in Image components side by side, each on a surface of its own, with a memory budget of the
// given size, and prints what the process held at its peak beside what the budget took: "GROWTH TAKEN DRAWN", the
// growth of the peak working set and the most that the budget held at once in bytes, then how many components drew
// the picture. The system keeps a process's peak for its whole life, so this needs a process of its own.
//
//     picture_peak.exe BUDGET_MB COMPONENTS PICTURE

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <vector>

#include "runtime/app/application.h"
#include "support/silent_player.h"
#include "vis2d/components/image.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/memory_budget.h"
#include "vis2d/property_list.h"
#include "vis2d/vis_buffer.h"

namespace {

constexpr NQSize kSurface{1477, 831};  // A full-HD window's at the highest quality.
constexpr auto kLongestLoad = std::chrono::minutes(2);
constexpr DWORD kPaintIntervalMs = 16;
constexpr uint32_t kColourBits = 0x00FFFFFF;

// Of committed memory, Wine reports the present charge as its peak; the peak working set is the system's own peak, and
// a decode writes every byte that it commits.
int64_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<int64_t>(counters.PeakWorkingSetSize);
}

struct Shown {
    std::unique_ptr<CImageVisComponent> component = std::make_unique<CImageVisComponent>();
    CDibBuffer surface;
};

int Show(int64_t budgetBytes, int count, const wchar_t* picture) {
    CVisMemoryBudget budget(budgetBytes);
    std::vector<Shown> shown(count);
    CVisPropertyList properties;
    properties.AddText(L"ImageFile", picture);
    for (Shown& each : shown) {
        if (!each.surface.Create(kSurface))
            return 1;
        each.component->SetProperties(&properties);
        each.component->UseMemoryBudget(&budget);
        each.component->SetRect(NQRect::OfSize(kSurface));
    }
    FakeLegacyData data;
    const int64_t baseline = PeakWorkingSet();
    const auto start = std::chrono::steady_clock::now();
    do {
        for (Shown& each : shown)
            each.component->Render(each.surface, data);
        ::Sleep(kPaintIntervalMs);
    } while (CPictureLoader::AreAnyAtWork() && std::chrono::steady_clock::now() - start < kLongestLoad);
    int drawn = 0;
    for (Shown& each : shown) {
        each.component->Render(each.surface, data);
        const uint32_t centre = each.surface.GetImage(kCurrentImage)->GetPixel(kSurface.cx / 2, kSurface.cy / 2);
        drawn += (centre & kColourBits) != 0;
    }
    std::printf("%lld %lld %d\n", static_cast<long long>(PeakWorkingSet() - baseline),
                static_cast<long long>(budget.GetPeakUsedBytes()), drawn);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    constexpr int kBytesPerMegabyteShift = 20;
    if (argc != 4 || !GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 2;
    const int status = Show(int64_t{std::wcstol(argv[1], nullptr, 10)} << kBytesPerMegabyteShift,
                            static_cast<int>(std::wcstol(argv[2], nullptr, 10)), argv[3]);
    CPictureLoader::EndRetired();
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return status;
}
