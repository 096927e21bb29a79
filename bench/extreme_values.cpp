// How long the components that draw more as their values grow take for one loud frame, at ordinary and at the
// largest values that scripts may give them, in a full-HD and a 4K surface. Text and pictures, which draw through the
// image module, are timed on their first frame, which lays out and loads, and on the frames after it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "runtime/app/application.h"
#include "runtime/app/images.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/image.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/components/particle.h"
#include "vis2d/components/text.h"
#include "vis2d/vis_files.h"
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
    {"Oscilloscope, defaults", Make<COscilloscopeVisComponent>, {}},
    {"Oscilloscope, height 1000, mirrored",
     Make<COscilloscopeVisComponent>,
     {{L"MaxHeight", L"1000"}, {L"DrawStyle", L"Mirrored"}}},
    {"Oscilloscope, height 1000, across, filled",
     Make<COscilloscopeVisComponent>,
     {{L"MaxHeight", L"1000"}, {L"DrawStyle", L"Filled"}, {L"LineEquation", L"Across Middle"}}},
    {"Particle, size 0.1", Make<CParticleVisComponent>, {{L"ParticleEquation", L"r=.1;d=.2;s=.1"}}},
    {"Particle, size 1000", Make<CParticleVisComponent>, {{L"ParticleEquation", L"r=.1;d=.2;s=1000"}}},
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
    PlainSurface surface(size);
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

// A server on this machine that takes every connection and never answers.
class SilentServer {
public:
    SilentServer() {
        WSADATA version;
        ::WSAStartup(MAKEWORD(2, 2), &version);
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(m_listener, SOMAXCONN);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ::ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() {
        ::closesocket(m_listener);
        ::WSACleanup();
    }

    [[nodiscard]] std::wstring AddressOf(const wchar_t* path) const {
        return L"http://127.0.0.1:" + std::to_wstring(m_port) + path;
    }

private:
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
};

constexpr int kLaterFrames = 8;
constexpr NQSize kWidestPicture{16384, 4096};  // As many pixels as the image module decodes.

// Words in lines of about 70 characters, as a lyrics file pasted many times over.
std::wstring MakeProse(size_t length) {
    static constexpr std::wstring_view kWords[] = {L"the",   L"night", L"is",  L"falling", L"over",
                                                   L"quiet", L"water", L"and", L"we",      L"sing"};
    std::wstring text;
    std::mt19937 random(1);
    while (text.size() < length) {
        for (size_t start = text.size(); text.size() < start + 70;)
            text.append(kWords[random() % std::size(kWords)]).append(L" ");
        text.append(L"\r\n");
    }
    text.resize(length);
    return text;
}

// Bands of colour that a PNG encoder packs well.
std::wstring MakeWidePicture(const wchar_t* name, uint32_t tint) {
    const std::wstring path = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + name;
    const NQOwned<INQImage> picture = CreateImage();
    if (!picture->Create(kWidestPicture.cx, kWidestPicture.cy))
        return path;
    uint32_t* pixel = picture->GetBits();
    for (int y = 0; y < kWidestPicture.cy; ++y) {
        for (int x = 0; x < kWidestPicture.cx; ++x)
            *pixel++ =
                0xFF000000 | tint | static_cast<uint32_t>(x / 64 % 256) << 8 | static_cast<uint32_t>(y / 16 % 256);
    }
    picture->Save(path.c_str(), 100);
    return path;
}

struct DrawnCase {
    const char* title;
    std::unique_ptr<CVisComponent> (*make)();
    std::vector<std::pair<std::wstring, std::wstring>> values;
};

struct DrawnTimes {
    double firstMs = 0;
    double laterMs = 0;  // The mean.
};

DrawnTimes TimeDrawnFrames(const DrawnCase& test, NQSize size) {
    const std::unique_ptr<CVisComponent> component = test.make();
    CVisPropertyList list;
    for (const auto& [name, value] : test.values)
        list.AddText(name.c_str(), value.c_str());
    component->SetProperties(&list);
    component->SetRect(NQRect::OfSize(size));
    CDibBuffer surface;
    surface.Create(size);
    FakeLegacyData data;
    DrawnTimes times;
    for (int frame = 0; frame <= kLaterFrames; ++frame) {
        MakeLoud(data, frame);
        const auto start = std::chrono::steady_clock::now();
        component->Render(surface, data);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (frame == 0 ? times.firstMs : times.laterMs) += ms;
    }
    times.laterMs /= kLaterFrames;
    return times;
}

void TimeDrawnCases() {
    const SilentServer server;
    const std::wstring wide1 = MakeWidePicture(L"Bench Wide 1.png", 0x400000);
    const std::wstring wide2 = MakeWidePicture(L"Bench Wide 2.png", 0x004000);
    const std::wstring silent1 = server.AddressOf(L"/1.png");
    const std::wstring silent2 = server.AddressOf(L"/2.png");
    const DrawnCase cases[] = {
        {"Text, defaults", Make<CTextVisComponent>, {}},
        {"Text, 900,000 characters", Make<CTextVisComponent>, {{L"Text", MakeProse(900'000)}}},
        {"Text, 200,000 characters at size 1000",
         Make<CTextVisComponent>,
         {{L"Text", MakeProse(200'000)}, {L"FontSize", L"1000"}}},
        {"Image, 16384 x 4096 PNG", Make<CImageVisComponent>, {{L"ImageFile", L"Bench Wide 1.png"}}},
        {"Image, two 16384 x 4096 PNGs, i=rand(1)",
         Make<CImageVisComponent>,
         {{L"ImageFile", L"Bench Wide 1.png|Bench Wide 2.png"}, {L"ImageChangeEquation", L"i=rand(1)"}}},
        {"Image, an address that never answers", Make<CImageVisComponent>, {{L"ImageFile", silent1}}},
        {"Image, two such addresses, i=rand(1)",
         Make<CImageVisComponent>,
         {{L"ImageFile", silent1 + L"|" + silent2}, {L"ImageChangeEquation", L"i=rand(1)"}}},
    };
    std::printf("\n%-44s %25s %25s\n", "ms a loud frame: first, then each later", "1920 x 1080", "3840 x 2160");
    for (const DrawnCase& test : cases) {
        std::printf("%-44s", test.title);
        for (const NQSize size : kSurfaces) {
            const DrawnTimes times = TimeDrawnFrames(test, size);
            std::printf(" %12.2f %12.2f", times.firstMs, times.laterMs);
        }
        std::printf("\n");
    }
    ::DeleteFileW(wide1.c_str());
    ::DeleteFileW(wide2.c_str());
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
    TimeDrawnCases();
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
