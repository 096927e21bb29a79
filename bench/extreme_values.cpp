// How long the components that draw more as their values grow take for one loud frame, at ordinary and at the
// largest values that scripts may give them, in a full-HD and a 4K surface.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "runtime/app/application.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/components/particle.h"
#include "vis2d/components/super_scope.h"
#include "vis2d/vis_test_support.h"

namespace {

constexpr NQSize kSurfaces[] = {{1920, 1080}, {3840, 2160}};
constexpr int kFrames = 5;

struct Case {
    const char* title;
    std::unique_ptr<CVisComponent> (*make)();
    PropertyValues values;
};

template <typename Component>
std::unique_ptr<CVisComponent> Make() {
    return std::make_unique<Component>();
}

const Case kCases[] = {
    {"Blob Oscilloscope, defaults", Make<CBlobOscilloscopeVisComponent>, {}},
    {"Blob Oscilloscope, radii 1000",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"MaxDeltaRadius", L"1000"}, {L"BaseRadius", L"1000"}}},
    {"Blob Oscilloscope, base 2, delta 0",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"MaxDeltaRadius", L"0"}, {L"BaseRadius", L"2"}}},
    {"Oscilloscope, defaults", Make<COscilloscopeVisComponent>, {}},
    {"Oscilloscope, height 1000, mirrored",
     Make<COscilloscopeVisComponent>,
     {{L"MaxHeight", L"1000"}, {L"DrawStyle", L"Mirrored"}}},
    {"Oscilloscope, height 1000, across, filled",
     Make<COscilloscopeVisComponent>,
     {{L"MaxHeight", L"1000"}, {L"DrawStyle", L"Filled"}, {L"LineEquation", L"Across Middle"}}},
    {"Particle, size 0.1", Make<CParticleVisComponent>, {{L"ParticleEquation", L"r=.1;d=.2;s=.1"}}},
    {"Particle, size 1000", Make<CParticleVisComponent>, {{L"ParticleEquation", L"r=.1;d=.2;s=1000"}}},
    {"Super-Scope, 65536 points at corners 1e6 out",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),1e6,-1e6);y=if(above(rand(2),1),1e6,-1e6)"}}},
    {"Super-Scope, 65536 points within 1e6",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=(rand(2)-1)*1e6;y=(rand(2)-1)*1e6"}}},
    {"Super-Scope, n=1e9, points on the picture",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=1000000000|x=rand(2)-1;y=rand(2)-1"}}},
};

// A different loud waveform in every frame.
void MakeLoud(FakeLegacyData& data, unsigned frame) {
    std::mt19937 random(frame);
    for (auto& channel : data.audio.waveform) {
        for (int8_t& sample : channel)
            sample = static_cast<int8_t>(static_cast<int>(random() % 256) - 128);
    }
    data.level = 200;
    data.beat = 1;
}

// The mean of the frames' times, in milliseconds.
double MillisecondsPerFrame(const Case& test, NQSize size) {
    const std::unique_ptr<CVisComponent> component = test.make();
    Configure(*component, test.values);
    CDibBuffer surface;  // Some components draw through the image module.
    if (!surface.Create(size))
        return -1;
    FakeLegacyData data;
    double total = 0;
    for (unsigned frame = 0; frame < kFrames; ++frame) {
        MakeLoud(data, frame);
        const auto start = std::chrono::steady_clock::now();
        component->Render(surface, data);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return total / kFrames;
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    std::printf("%-44s %12s %12s\n", "ms a loud frame", "1920 x 1080", "3840 x 2160");
    for (const Case& test : kCases) {
        std::printf("%-44s", test.title);
        for (const NQSize size : kSurfaces)
            std::printf(" %12.2f", MillisecondsPerFrame(test, size));
        std::printf("\n");
    }
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
