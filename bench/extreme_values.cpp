// What the components and scripts cost at the largest values that authors may give them, beside their ordinary
// values. In turn: one loud frame of each component that draws more as its values grow, on a full-HD and a 4K
// surface; the Text and Image components, which lay out in their first frame and load pictures beside the paints, in
// that frame, the ones after the pictures have come, and by their longest paint; the paints of the components that make
// a map from a long equation, at the sizes that a full-HD window renders at in qualities 3 and 5; whole scripts that
// grow in layers or stars, with the memory that they hold, and the most that a shipped script holds of its budget;
// scripts of many large pictures, of many components, of a crafted icon, of TIFFs in tiles or of crafted JPEGs, each in
// a process of its own, by the process's peak; and the compile of one equation with 30,000 variables.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expr/math_evaluator.h"
#include "runtime/app/application.h"
#include "runtime/app/images.h"
#include "silent_server.h"
#include "support/gif_file.h"
#include "support/icon_file.h"
#include "support/jpeg_file.h"
#include "support/tiff_file.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/image.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/components/particle.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/components/super_scope.h"
#include "vis2d/components/super_transform.h"
#include "vis2d/components/text.h"
#include "vis2d/components/transform.h"
#include "vis2d/vis_files.h"
#include "vis2d/vis_test_support.h"
#include "vis2d/visualization.h"
#include "working_set.h"

namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

// A component with its property values.
struct Case {
    const char* title;
    std::unique_ptr<CVisComponent> (*make)();
    Values values;
};

template <typename Component>
std::unique_ptr<CVisComponent> Make() {
    return std::make_unique<Component>();
}

std::unique_ptr<CVisComponent> MakeConfigured(const Case& test) {
    std::unique_ptr<CVisComponent> component = test.make();
    CVisPropertyList list;
    for (const auto& [name, value] : test.values)
        list.AddText(name.c_str(), value.c_str());
    component->SetProperties(&list);
    return component;
}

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

template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr NQSize kSurfaces[] = {{1920, 1080}, {3840, 2160}};
constexpr DWORD kPaintIntervalMs = 16;  // About the player's pace.

// The milliseconds of each of `frames` loud frames, on a surface of the image module, through which some components
// draw. Empty when the surface cannot be made.
std::vector<double> LoudFrameMilliseconds(CVisComponent& component, NQSize size, int frames) {
    CDibBuffer surface;
    if (!surface.Create(size))
        return {};
    FakeLegacyData data;
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        MakeLoud(data, frame);
        times.push_back(Milliseconds([&] { component.Render(surface, data); }));
    }
    return times;
}

double Mean(std::span<const double> values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Components that draw more as their values grow: the mean of a few loud frames.

constexpr int kLoudFrames = 5;

void PrintLoudFrames() {
    const Case cases[] = {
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
    std::printf("%-44s %12s %12s\n", "ms a loud frame", "1920 x 1080", "3840 x 2160");
    for (const Case& test : cases) {
        std::printf("%-44s", test.title);
        for (const NQSize size : kSurfaces) {
            const std::vector<double> times = LoudFrameMilliseconds(*MakeConfigured(test), size, kLoudFrames);
            std::printf(" %12.2f", times.empty() ? -1 : Mean(times));
        }
        std::printf("\n");
    }
}

// Text and pictures: the first frame, which lays out the text or begins a picture's load, the mean of the frames once
// the pictures have come, and the longest paint.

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

// In the scripts' pictures folder.
std::wstring PicturePath(const std::wstring& name) {
    return std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + name;
}

// Answers the file's path.
std::wstring MakeWidePicture(const wchar_t* name, uint32_t tint) {
    const std::wstring path = PicturePath(name);
    SaveBandedPicture(path, kWidestPicture, 0xFF000000 | tint);
    return path;
}

struct DrawnTimes {
    double firstMs = 0;
    double laterMs = 0;  // The mean, once the pictures are loaded.
    double longestMs = 0;
};

// Paints at about the player's rate while pictures load beside the paints, then kLaterFrames more.
DrawnTimes TimeDrawnFrames(CVisComponent& component, NQSize size) {
    CDibBuffer surface;
    if (!surface.Create(size))
        return {};
    FakeLegacyData data;
    DrawnTimes times;
    int later = 0;
    for (unsigned frame = 0; later < kLaterFrames; ++frame) {
        MakeLoud(data, frame);
        const bool loading = CPictureLoader::AreAnyAtWork();
        const double ms = Milliseconds([&] { component.Render(surface, data); });
        times.longestMs = std::max(times.longestMs, ms);
        if (frame == 0) {
            times.firstMs = ms;
        } else if (!loading && !CPictureLoader::AreAnyAtWork()) {
            times.laterMs += ms;
            ++later;
        } else {
            ::Sleep(kPaintIntervalMs);
        }
    }
    times.laterMs /= kLaterFrames;
    return times;
}

void PrintFirstAndLaterFrames() {
    const SilentServer server;
    const std::wstring wide1 = MakeWidePicture(L"Bench Wide 1.png", 0x400000);
    const std::wstring wide2 = MakeWidePicture(L"Bench Wide 2.png", 0x004000);
    const std::wstring silent1 = server.AddressOf(L"/1.png");
    const std::wstring silent2 = server.AddressOf(L"/2.png");
    const Case cases[] = {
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
    std::printf("\n%-44s %38s %38s\n", "ms a loud frame: first, each later, longest", "1920 x 1080", "3840 x 2160");
    for (const Case& test : cases) {
        std::printf("%-44s", test.title);
        for (const NQSize size : kSurfaces) {
            const std::unique_ptr<CVisComponent> component = MakeConfigured(test);
            component->SetRect(NQRect::OfSize(size));
            const DrawnTimes times = TimeDrawnFrames(*component, size);
            std::printf(" %12.2f %12.2f %12.2f", times.firstMs, times.laterMs, times.longestMs);
        }
        std::printf("\n");
    }
    ::DeleteFileW(wide1.c_str());
    ::DeleteFileW(wide2.c_str());
}

// Maps from long equations: the longest paint, the time to the first picture, and the frame rate after it.

// The render sizes of a 1920 x 1080 window at qualities 3 and 5.
constexpr NQSize kRenderSizes[] = {{590, 332}, {1477, 831}};
constexpr int kMapPictures = 12;  // Drawn after the first, for the frame rate.
constexpr double kLongestMapRunSeconds = 400;

// Statements that each carry a value on, from one to the next and from pixel to pixel, then move the pixel by it.
std::wstring LongEquation(int statements, int variant) {
    std::wstring text;
    for (int statement = 1; statement < statements; ++statement)
        text += L"t=t*0.9999+d*0.000" + std::to_wstring(variant + 1) + L";";
    return text + L"d=d*(0.99+t*0.01);r=r+t*0.01";
}

std::vector<Case> MapCases() {
    std::vector<Case> cases;
    for (const auto& [title, statements] :
         {std::pair{"Transform, 100 statements", 100}, std::pair{"Transform, 300 statements", 300},
          std::pair{"Transform, 3,000 statements", 3000}})
        cases.push_back({title, Make<CTransformVisComponent>, {{L"TransformEquation", LongEquation(statements, 0)}}});
    std::wstring warps;
    for (int warp = 0; warp < 4; ++warp)
        warps += (warp ? L"|" : L"") + LongEquation(60, warp);
    cases.push_back({"Super Transform, 4 warps of 60, c=1",
                     Make<CSuperTransformVisComponent>,
                     {{L"TransformEquation", warps}, {L"TransformChangeEquation", L"c=1"}}});
    return cases;
}

struct MapFigures {
    double longestPaintMs = 0;
    double firstPictureSeconds = 0;  // From the first paint to the end of the one that drew.
    double framesPerSecond = 0;      // Paints a second after that.
};

// Paints until the component has drawn a few pictures. A picture is drawn when the surface advances.
MapFigures MeasureMap(const Case& test, NQSize size) {
    const std::unique_ptr<CVisComponent> component = MakeConfigured(test);
    component->SetRect(NQRect::OfSize(size));
    PlainSurface surface(size);
    FakeLegacyData data;
    MapFigures figures;
    int pictures = 0;
    int paintsSinceFirst = 0;
    const auto start = std::chrono::steady_clock::now();
    auto firstPicture = start;
    for (unsigned frame = 0; pictures <= kMapPictures; ++frame) {
        MakeLoud(data, frame);
        const uint32_t* before = surface.GetBits(kCurrentImage);
        const auto paintStart = std::chrono::steady_clock::now();
        component->Render(surface, data);
        const auto paintEnd = std::chrono::steady_clock::now();
        figures.longestPaintMs =
            std::max(figures.longestPaintMs, std::chrono::duration<double, std::milli>(paintEnd - paintStart).count());
        if (pictures > 0)
            ++paintsSinceFirst;
        if (surface.GetBits(kCurrentImage) != before && pictures++ == 0) {
            firstPicture = paintEnd;
            figures.firstPictureSeconds = std::chrono::duration<double>(paintEnd - start).count();
        }
        if (std::chrono::duration<double>(paintEnd - start).count() > kLongestMapRunSeconds)
            break;
    }
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstPicture).count();
    figures.framesPerSecond = paintsSinceFirst > 0 ? paintsSinceFirst / since : 0;
    return figures;
}

void PrintMaps() {
    std::printf("\n%-44s %-27s %-27s\n", "maps: longest paint ms, first picture s, fps", "590 x 332 (quality 3)",
                "1477 x 831 (quality 5)");
    for (const Case& test : MapCases()) {
        std::printf("%-44s", test.title);
        for (const NQSize size : kRenderSizes) {
            const MapFigures figures = MeasureMap(test, size);
            std::printf(" %9.0f %8.2f %8.2f", figures.longestPaintMs, figures.firstPictureSeconds,
                        figures.framesPerSecond);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// Whole scripts: the time to load and to draw, the pieces, and the memory that they hold.

constexpr int kScriptFrames = 20;
constexpr int kStarFrames = 150;

constexpr char kDotFountain[] = R"(<Component GUID="0B7BF2F7-3BD5-4a48-A06C-32D7FC8CD6E8" Name="Dot Fountain"/>)";
constexpr char kStarfieldAtMostDensity[] =
    R"(<Component GUID="B8173E2F-8740-4357-8CFF-33479461B3CD" Name="Starfield">)"
    R"(<Properties><StarDensity>2147483647</StarDensity></Properties></Component>)";

struct ScriptCase {
    const char* title;
    std::string text;
    int frames;
};

// A player whose music is loud in every frame.
class LoudOwner final : public IVisualization2DOwner {
public:
    void OnScriptLoaded() override {}
    NQOwned<ILegacyDataObject> GetLegacyDataObject() override {
        auto* data = new FakeLegacyData;
        MakeLoud(*data, 0);
        return NQOwned<ILegacyDataObject>(data);
    }
    bool MayReloadScript() override { return false; }
};

double BudgetMegabytes(const CVisualization& script) {
    return static_cast<double>(script.GetMemoryBudget().GetUsedBytes()) / (1 << 20);
}

void MeasureScript(const ScriptCase& test, const NQRect& area) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"extreme_values.wzv";
    std::ofstream(file, std::ios::binary) << test.text;
    const double startMegabytes = WorkingSetMegabytes();
    {
        LoudOwner owner;
        CVisualization script(owner);
        const double loadMs = Milliseconds([&] { script.Load(file.c_str()); });
        double frameMs = 0;
        for (int frame = 0; frame < test.frames; ++frame)
            frameMs += Milliseconds([&] { script.RenderFrame(area, false); }) / test.frames;
        std::printf("%-44s %10.1f %10.1f %10d %10.0f %10.0f\n", test.title, loadMs, frameMs,
                    script.GetRootGroup().GetChildCount(), WorkingSetMegabytes() - startMegabytes,
                    BudgetMegabytes(script));
    }
    std::filesystem::remove(file);
}

void PrintScripts() {
    const std::string layer =
        "<Layer><Properties><ClearEachFrame>1</ClearEachFrame></Properties>" + std::string(kDotFountain) + "</Layer>";
    // Unclosed layers are only loaded: before their depth counted, drawing them took far more memory than there is.
    const ScriptCase cases[] = {
        {"1,000 layers, each clearing, a Dot Fountain", ScriptOf(Repeated(layer, 1000)), kScriptFrames},
        {"100,000 unclosed layers, loaded", ScriptOf(Repeated("<Layer>", 100000)), 0},
        {"50 Starfields at density 2147483647", ScriptOf(Repeated(kStarfieldAtMostDensity, 50)), kStarFrames},
    };
    for (const NQSize size : kRenderSizes) {
        std::printf("\nScripts at %-33s %10s %10s %10s %10s %10s\n",
                    (std::to_string(size.cx) + " x " + std::to_string(size.cy)).c_str(), "load ms", "frame ms",
                    "pieces", "MB held", "MB budget");
        for (const ScriptCase& test : cases)
            MeasureScript(test, NQRect::OfSize(size));
    }
}

// The most that a shipped script holds of its budget, at the largest size of the highest quality.
void PrintShippedScriptsBudget() {
    constexpr NQRect kLargestArea{0, 0, 1600, 1200};
    constexpr int kShippedFrames = 30;
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(exe).parent_path() / L"Visualizations" / L"Vis Kelmor";
    double most = 0;
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != L".wzv")
            continue;
        LoudOwner owner;
        CVisualization script(owner);
        script.Load(entry.path().c_str());
        for (int frame = 0; frame < kShippedFrames; ++frame)
            script.RenderFrame(kLargestArea, false);
        if (const double megabytes = BudgetMegabytes(script); megabytes > most) {
            most = megabytes;
            largest = entry.path().stem();
        }
    }
    std::printf("\n%-44s %10.0f MB, %s\n", "Most budget of a shipped script, 1600 x 1200", most,
                largest.string().c_str());
}

// Scripts that hold much memory for a moment, each measured in a process of its own by the peak of its working set:
// the system keeps a process's peak for its whole life. A row paints at the player's pace until its pictures have
// come, and then some more.

constexpr wchar_t kPeakArgument[] = L"--peak";
constexpr NQSize kSquarePicture{8000, 8000};  // 64 million pixels, the most that the image module decodes.
constexpr int kMostSquarePictures = 10;
constexpr int kPeakFrames = 30;
constexpr double kLongestPictureWaitSeconds = 120;

std::wstring SquarePictureName(int index) {
    return L"Bench Square " + std::to_wstring(index + 1) + L".png";
}

// Each in a tint of red of its own.
void MakeSquarePictures() {
    constexpr uint32_t kRedStep = 25;
    for (int index = 0; index < kMostSquarePictures; ++index) {
        const uint32_t tint = kRedStep * static_cast<uint32_t>(index) << 16;
        SaveBandedPicture(PicturePath(SquarePictureName(index)), kSquarePicture, 0xFF000000 | tint);
    }
}

// Of 100 frames of 4000 x 4000 in one colour, which pack to about a megabyte, and the same with its first frame alone.
constexpr wchar_t kFramesGif[] = L"Bench Frames.gif";
constexpr wchar_t kFirstFrameGif[] = L"Bench First Frame.gif";

void MakeFramesGifs() {
    constexpr NQSize kFrameSize{4000, 4000};
    constexpr int kFrames = 100;
    for (const auto& [name, frames] : {std::pair{kFramesGif, kFrames}, std::pair{kFirstFrameGif, 1}}) {
        GifWriter gif(kFrameSize, {0x000000, 0xC03000});
        gif.AddFrame({.place = NQRect::OfSize(kFrameSize),
                      .indices = std::vector<uint8_t>(size_t{1} * kFrameSize.cx * kFrameSize.cy, 1),
                      .colours = {}},
                     frames);
        std::ofstream(std::filesystem::path(PicturePath(name)), std::ios::binary) << std::move(gif).Finish();
    }
}

// An icon of 1 KB whose one entry, a bitmap in runs, gives 16,384 x 32,767: beyond the longest side that is decoded,
// though the codec would make a picture of it.
constexpr wchar_t kRunsIcon[] = L"Bench Runs.ico";

void MakeRunsIcon() {
    IconWriter icon;
    icon.AddEntry(icon_file::RunsEntry(16384, 2 * 32767));
    std::ofstream(std::filesystem::path(PicturePath(kRunsIcon)), std::ios::binary) << std::move(icon).Finish();
}

// A page of 64 x 64 in one colour, 16 bits a sample, in one tile of 16,384 x 16,384, of which the codec decodes the
// whole, and the same page in one strip. A page of 16,384 x 4,096 in tiles of 512 x 512, of which the codec keeps the
// last that it decoded, the same page in strips of 16 rows, and one of grey in tiles of 128 x 4,096, a row of which
// is the whole page.
constexpr wchar_t kTiledTiff[] = L"Bench Tiled.tif";
constexpr wchar_t kStripedTiff[] = L"Bench Striped.tif";
constexpr wchar_t kWideTiledTiff[] = L"Bench Wide Tiled.tif";
constexpr wchar_t kWideStripedTiff[] = L"Bench Wide Striped.tif";
constexpr wchar_t kTallTiledTiff[] = L"Bench Tall Tiled.tif";

void MakeTiffs() {
    constexpr NQSize kPage{64, 64};
    constexpr NQSize kWidePage{16384, 4096};
    const auto write = [](const wchar_t* name, const std::string& bytes) {
        std::ofstream(std::filesystem::path(PicturePath(name)), std::ios::binary) << bytes;
    };
    for (const auto& [name, tile] : {std::pair{kTiledTiff, NQSize{16384, 16384}}, std::pair{kStripedTiff, NQSize{}}})
        write(name, TiffOf({.size = kPage, .bitsPerSample = 16, .tile = tile}));
    write(kWideTiledTiff, TiffOf({.size = kWidePage, .tile = {512, 512}}));
    write(kWideStripedTiff, TiffOf({.size = kWidePage, .rowsPerStrip = 16}));
    write(kTallTiledTiff, TiffWith({.size = kWidePage, .samples = 1, .tile = {128, 4096}}, tiff_file::kPhotometric,
                                   {tiff_file::kShort, 1, {1}}));
}

// JPEGs of some 20 KB whose scans take the codecs a minute or more, or whose frame is beyond the largest picture, each
// hidden from a walk that took two bytes after a marker for a segment's length: after FF 00 before the frame, or after
// a marker kept back in a scan with restarts. Beside them, the most scans of the largest picture that are decoded, and
// a picture one pixel wide whose scans each go over a column of whole blocks.
constexpr wchar_t kScansBehindMarkerJpeg[] = L"Bench Scans Behind A Marker.jpg";
constexpr wchar_t kScansBehindStrayBytesJpeg[] = L"Bench Scans Behind Stray Bytes.jpg";
constexpr wchar_t kHugeFrameBehindStrayBytesJpeg[] = L"Bench Huge Frame Behind Stray Bytes.jpg";
constexpr wchar_t kMostScansJpeg[] = L"Bench Most Scans.jpg";
constexpr wchar_t kThinScansJpeg[] = L"Bench Thin Scans.jpg";

void MakeJpegs() {
    using namespace jpeg_file;
    const std::pair<const wchar_t*, std::string> files[] = {
        {kScansBehindMarkerJpeg, ScansBehindAMarkerKeptBack(kSquarePicture, 2000)},
        {kScansBehindStrayBytesJpeg,
         BehindStrayBytes(FrameOf(kSquarePicture) + kEmptyDcScan + EmptyAcScans(2000) + kEndOfImage)},
        {kHugeFrameBehindStrayBytesJpeg,
         BehindStrayBytes(FrameOf({20000, 20000}, kBaseline) + ShownScanOf(0, kBaseline) + kEndOfImage)},
        {kMostScansJpeg, EmptyScansOf(kSquarePicture, 63)},
        {kThinScansJpeg, EmptyScansOf({1, 16384}, 262143)},
    };
    for (const auto& [name, bytes] : files)
        std::ofstream(std::filesystem::path(PicturePath(name)), std::ios::binary) << bytes;
}

void DeletePeakPictures() {
    for (int index = 0; index < kMostSquarePictures; ++index)
        ::DeleteFileW(PicturePath(SquarePictureName(index)).c_str());
    for (const wchar_t* name : {kFramesGif, kFirstFrameGif, kTiledTiff, kStripedTiff, kWideTiledTiff, kWideStripedTiff,
                                kTallTiledTiff, kRunsIcon, kScansBehindMarkerJpeg, kScansBehindStrayBytesJpeg,
                                kHugeFrameBehindStrayBytesJpeg, kMostScansJpeg, kThinScansJpeg})
        ::DeleteFileW(PicturePath(name).c_str());
}

std::string Narrow(const std::wstring& text) {
    return {text.begin(), text.end()};
}

std::string ImageLayer(const std::wstring& picture) {
    return R"(<Layer><Component GUID="63B96C06-29A4-4de2-9A9D-9F3E08F8C014" Name="Image"><Properties><ImageFile>)" +
           Narrow(picture) + "</ImageFile></Properties></Component></Layer>";
}

std::string ImagesScript(int count) {
    std::string layers;
    for (int index = 0; index < count; ++index)
        layers += ImageLayer(SquarePictureName(index));
    return ScriptOf(layers);
}

std::string SpectrumPictureScript(const std::wstring& picture) {
    return ScriptOf(R"(<Component GUID="B21F9002-EF2E-4d5b-9D40-F61B8F3B34D8" Name="Spectrum Analyzer"><Properties>)"
                    "<DrawSource>1</DrawSource><ImageFile>" +
                    Narrow(picture) + "</ImageFile></Properties></Component>");
}

constexpr char kTinyFlush[] = R"(<Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E" Name="Flush"><Properties>)"
                              R"(<Rectangle>0,0,0.001,0.001</Rectangle></Properties></Component>)";

struct PeakCase {
    const char* title;
    std::string (*script)();
};

const PeakCase kPeakCases[] = {
    {"6 Image components, 8000 x 8000 PNGs", [] { return ImagesScript(6); }},
    {"10 Image components, 8000 x 8000 PNGs", [] { return ImagesScript(kMostSquarePictures); }},
    {"100,000 Flush components of 0.001 x 0.001", [] { return ScriptOf(Repeated(kTinyFlush, 100'000)); }},
    {"Image, GIF of one 4000 x 4000 frame", [] { return ScriptOf(ImageLayer(kFirstFrameGif)); }},
    {"Image, GIF of 100 4000 x 4000 frames", [] { return ScriptOf(ImageLayer(kFramesGif)); }},
    {"Spectrum Analyzer, GIF of one frame", [] { return SpectrumPictureScript(kFirstFrameGif); }},
    {"Spectrum Analyzer, GIF of 100 frames", [] { return SpectrumPictureScript(kFramesGif); }},
    {"Image, TIFF of 64 x 64 in strips", [] { return ScriptOf(ImageLayer(kStripedTiff)); }},
    {"Image, TIFF of 64 x 64 in a 16,384 tile", [] { return ScriptOf(ImageLayer(kTiledTiff)); }},
    {"Image, TIFF 16,384 x 4,096 in strips of 16", [] { return ScriptOf(ImageLayer(kWideStripedTiff)); }},
    {"Image, TIFF 16,384 x 4,096 in tiles of 512", [] { return ScriptOf(ImageLayer(kWideTiledTiff)); }},
    {"Image, TIFF 16,384 x 4,096 in 128 x 4,096", [] { return ScriptOf(ImageLayer(kTallTiledTiff)); }},
    {"Image, icon of an entry of 16,384 x 32,767", [] { return ScriptOf(ImageLayer(kRunsIcon)); }},
    {"Image, JPEG, 2,000 scans behind a marker", [] { return ScriptOf(ImageLayer(kScansBehindMarkerJpeg)); }},
    {"Image, JPEG, 2,001 scans behind FF 00", [] { return ScriptOf(ImageLayer(kScansBehindStrayBytesJpeg)); }},
    {"Image, JPEG, 20,000 x 20,000 behind FF 00", [] { return ScriptOf(ImageLayer(kHugeFrameBehindStrayBytesJpeg)); }},
    {"Image, JPEG, 8000 x 8000 in 64 empty scans", [] { return ScriptOf(ImageLayer(kMostScansJpeg)); }},
    {"Image, JPEG, 1 x 16,384 in 262,144 scans", [] { return ScriptOf(ImageLayer(kThinScansJpeg)); }},
};

// The render size of a window of 1920 x 1080 or 3840 x 2160 at the highest quality: the two have the same shape.
constexpr NQRect kPeakArea{0, 0, 1477, 831};

// In the process of the row.
int MeasurePeak(const PeakCase& test) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / L"extreme_values_peak.wzv";
    std::ofstream(file, std::ios::binary) << test.script();
    {
        LoudOwner owner;
        CVisualization script(owner);
        const double loadMs = Milliseconds([&] { script.Load(file.c_str()); });
        const auto start = std::chrono::steady_clock::now();
        const auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        do {
            script.RenderFrame(kPeakArea, false);
            ::Sleep(kPaintIntervalMs);
        } while (CPictureLoader::AreAnyAtWork() && seconds() < kLongestPictureWaitSeconds);
        const double readySeconds = seconds();
        double frameMs = 0;
        for (int frame = 0; frame < kPeakFrames; ++frame)
            frameMs += Milliseconds([&] { script.RenderFrame(kPeakArea, false); }) / kPeakFrames;
        std::printf("%-44s %10.0f %10.1f %10.2f %10.0f %10.0f\n", test.title, loadMs, readySeconds, frameMs,
                    BudgetMegabytes(script), WorkingSetMegabytes(WorkingSet::Peak));
    }
    std::filesystem::remove(file);
    return 0;
}

// Runs this program again for the row, which prints its own line, and waits for it.
void MeasurePeakInItsOwnProcess(size_t index) {
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" " + kPeakArgument + L" " + std::to_wstring(index);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

void PrintPeaks() {
    MakeSquarePictures();
    MakeFramesGifs();
    MakeTiffs();
    MakeRunsIcon();
    MakeJpegs();
    std::printf("\nPeaks at %-35s %10s %10s %10s %10s %10s\n", "1477 x 831", "load ms", "ready s", "frame ms",
                "MB budget", "MB peak");
    std::fflush(stdout);
    for (size_t index = 0; index < std::size(kPeakCases); ++index)
        MeasurePeakInItsOwnProcess(index);
    DeletePeakPictures();
}

// One equation that names every variable once.
void PrintVariables() {
    constexpr int kVariables = 30000;
    std::wstring text = L"x=0";
    for (int variable = 0; variable < kVariables; ++variable)
        text += L"+v" + std::to_wstring(variable);
    CMathEvaluator evaluator;
    const double compileMs = Milliseconds([&] { evaluator.Compile(text.c_str()); });
    std::printf("\n%-44s %10.1f ms, %zu variables\n", "Compiling 30,000 distinct variables", compileMs,
                evaluator.Variables().size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    if (argc == 3 && std::wstring_view(argv[1]) == kPeakArgument) {
        const int status = MeasurePeak(kPeakCases[std::wcstol(argv[2], nullptr, 10) % std::size(kPeakCases)]);
        GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
        return status;
    }
    if (argc == 2 && std::wstring_view(argv[1]) == L"peaks") {  // This section alone.
        PrintPeaks();
        GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
        return 0;
    }
    PrintLoudFrames();
    PrintFirstAndLaterFrames();
    PrintMaps();
    PrintScripts();
    PrintShippedScriptsBudget();
    PrintPeaks();
    PrintVariables();
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
