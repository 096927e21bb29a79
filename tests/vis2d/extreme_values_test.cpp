// Scripts and components with the extreme but loadable values that a careless or hostile author writes, in one table:
// each row names its case, what it plays, and a check of what its mend guarantees: no more work than the picture can
// show, the script's memory within its budget, the limit on depth, lookups that do not grow with a count, long maps
// made over several paints, and addresses that are asked once. Nothing here measures time: the clock stands still, so
// a slice of work ends only when its steps are spent.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/app/folders.h"
#include "runtime/app/images.h"
#include "support/application.h"
#include "support/fixed_seed.h"
#include "support/http_server.h"
#include "support/scripted_tools.h"
#include "vis2d/banding.h"
#include "vis2d/component_manager.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/image.h"
#include "vis2d/components/super_scope.h"
#include "vis2d/components/super_transform.h"
#include "vis2d/components/transform.h"
#include "vis2d/plain_warps.h"
#include "vis2d/script_fixture.h"
#include "vis2d/vis_files.h"
#include "vis2d/vis_test_support.h"

namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

constexpr NQRect kScriptArea{0, 0, 64, 48};
constexpr NQRect kPictureArea{0, 0, 480, 270};
constexpr int kScriptFrames = 3;
constexpr int kPictureFrames = 12;
constexpr unsigned kSeed = 22;
constexpr unsigned kPictureSeed = 1;
// Room for the root's surface and a hundred layers', so that the rows reach the limit at a size that keeps them quick.
constexpr int kLayersInBudget = 100;
constexpr int64_t kBudgetBytes = (1 + kLayersInBudget) * CDibBuffer::BytesFor(kScriptArea.Size());
// A copy of a picture that fills the surface takes half of what the surface does.
static_assert(2 * CDibBuffer::BytesFor(kPictureArea.Size()) <= kBudgetBytes,
              "The picture rows' surface and the copies of two pictures fit the budget");

constexpr char kBudgetCategory[] = "CVisMemoryBudget";
constexpr NQSize kWidestPicture{16384, 4096};  // As many pixels as the image module decodes.
constexpr uint32_t kOpaqueRed = 0xFF800000;
// Two fit the budget beside the surface of a script, and a third not, as a decode of one takes twice its pixels: the
// picture, and the rows that it is decoded in.
constexpr NQSize kBudgetPicture{400, 400};

template <typename Target>
void SetValues(Target& target, const Values& values) {
    CVisPropertyList list;
    for (const auto& [name, value] : values)
        list.AddText(name.c_str(), value.c_str());
    target.SetProperties(&list);
}

// A component that a row plays, by the name that scripts give it, with the values that its row made.
struct Played {
    const wchar_t* component = nullptr;
    Values values;

    [[nodiscard]] const std::wstring& ValueOf(std::wstring_view name) const {
        return std::ranges::find(values, name, &std::pair<std::wstring, std::wstring>::first)->second;
    }
};

// A script without a window over a budget of a hundred small layers, a local server, and the scripts' pictures folder.
// Public, for the rows' checks.
class ExtremeValues : public ScriptTest {
public:
    using ScriptTest::Data;
    using ScriptTest::Frame;
    using ScriptTest::RenderFrame;
    using ScriptTest::Root;
    using ScriptTest::WaitForPictures;

    ExtremeValues() : ScriptTest(kBudgetBytes) {}

    [[nodiscard]] const CVisMemoryBudget& Budget() const { return m_script.GetMemoryBudget(); }

    // Loads the script and draws its frames.
    void Play(const std::string& script) {
        m_area = kScriptArea;
        WriteWholeFile(m_file, script);
        m_noticesBeforeLoad = AllBudgetNotices();
        ASSERT_EQ(m_script.Load(m_file.c_str()), kVisOk);
        for (int frame = 0; frame < kScriptFrames; ++frame)
            ASSERT_EQ(RenderFrame(), kVisOk);
    }

    // The component alone, for a surface of the check's own.
    [[nodiscard]] std::unique_ptr<CVisComponent> Make(const Played& played) const {
        const CComponentManager& kinds = m_script.GetComponentManager();
        int index = 0;
        while (kinds.GetInfo(index).name != std::wstring_view(played.component))
            ++index;
        std::unique_ptr<CVisComponent> component;
        EXPECT_EQ(CreateVisComponent(index, component), kVisOk);
        SetValues(*component, played.values);
        return component;
    }

    // The component as the only piece of an empty script, on a larger picture.
    CVisLayerPiece& Start(const Played& played) {
        m_area = kPictureArea;
        FixRandomSeed(kPictureSeed);
        m_script.Clear();
        RenderFrame();
        CVisLayerPiece& piece = AddComponent(Root(), played.component);
        Apply(piece, played.values);
        return piece;
    }

    void Apply(CVisLayerPiece& piece, const Values& values) {
        SetValues(piece, values);
        piece.SetRect(Root().GetSurfaceRect());
    }

    std::vector<uint32_t> DrawFrame() {
        RenderFrame();
        return CopyPixels(Frame());
    }

    // Each waits for the pictures that it began to load.
    void DrawFrames(int count, bool changeTrack = false) {
        for (int frame = 0; frame < count; ++frame) {
            Data().trackChanged = changeTrack;
            RenderFrame();
            WaitForPictures();
        }
    }

    [[nodiscard]] int LayersWithSurfaces() {
        int count = 0;
        for (const auto& child : Root().GetChildren())
            count += child->GetGroup() && child->GetGroup()->GetSurface().HasImages();
        return count;
    }
    // Since the script was loaded.
    [[nodiscard]] int BudgetNotices() const { return AllBudgetNotices() - m_noticesBeforeLoad; }
    [[nodiscard]] bool HasLitPixels() { return !LitBounds(Frame()).IsEmpty(); }
    [[nodiscard]] uint32_t FlushedPixel() { return PixelAt(Frame(), 0, 0) & kColorMask; }

    // How often the server was asked for the path.
    [[nodiscard]] int RequestsFor(const std::string& path) const {
        int count = 0;
        for (const std::string& request : m_server.Requests())
            count += request.starts_with("GET " + path + " ") ? 1 : 0;
        return count;
    }

    // Bands of colour that a PNG packs well, in the scripts' pictures folder.
    const std::wstring& WidePicture(int which) {
        std::wstring& path = m_widePictures[which];
        if (path.empty()) {
            path = L"Extreme " + std::to_wstring(which) + L".png";
            SaveBands(path, kWidestPicture, 0xFF000000 | static_cast<uint32_t>(which) << 16);
        }
        return path;
    }

    const std::wstring& BudgetPicture() {
        if (m_budgetPicture.empty()) {
            m_budgetPicture = L"Extreme budget.png";
            SaveBands(m_budgetPicture, kBudgetPicture, kOpaqueRed);
        }
        return m_budgetPicture;
    }

    // The same picture, served.
    std::wstring ServedWidePicture(int which) {
        const std::wstring file = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + WidePicture(which);
        return m_server.Serve("/wide" + std::to_string(which) + ".png",
                              HttpServer::Reply(ReadWholeFile(std::filesystem::path(file))));
    }

    std::wstring SilentAddress(int which) {
        return m_server.Serve("/silent" + std::to_string(which) + ".png", "", HttpServer::Then::Stall);
    }

    HttpServer m_server;

private:
    // In the scripts' pictures folder.
    static void SaveBands(const std::wstring& path, NQSize size, uint32_t base) {
        const std::wstring file = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + path;
        EXPECT_TRUE(SaveBandedPicture(file, size, base));
    }

    [[nodiscard]] int AllBudgetNotices() const {
        int count = 0;
        for (const ScriptedTools::LogLine& line : m_tools.Log())
            count += line.category.starts_with(std::wstring(kBudgetCategory, std::end(kBudgetCategory) - 1));
        return count;
    }

    ScriptedTools m_tools;
    int m_noticesBeforeLoad = 0;
    std::wstring m_widePictures[2];
    std::wstring m_budgetPicture;
};

using Check = std::function<void(ExtremeValues&, const Played&)>;

// What a row plays: a whole script, which is loaded and drawn before its check, or a component, which its check plays
// on the surfaces that show its mend: bare ones of several sizes, a noisy one until its map is drawn, or the script's.
struct ExtremeCase {
    const char* name;
    std::string script;
    const wchar_t* component = nullptr;
    std::function<Values(ExtremeValues&)> values;  // Some name files and addresses that the fixture makes.
    Check check;
};

ExtremeCase ScriptCase(const char* name, std::string script, std::function<void(ExtremeValues&)> check) {
    return {name, std::move(script), nullptr, nullptr,
            [check = std::move(check)](ExtremeValues& test, const Played&) { check(test); }};
}

ExtremeCase ComponentCase(const char* name, const wchar_t* component, std::function<Values(ExtremeValues&)> values,
                          Check check) {
    return {name, {}, component, std::move(values), std::move(check)};
}

ExtremeCase ComponentCase(const char* name, const wchar_t* component, Values values, Check check) {
    return ComponentCase(
        name, component, [values = std::move(values)](ExtremeValues&) { return values; }, std::move(check));
}

// Rays and lines: each loud frame on a full-HD picture and on a single pixel costs no more than the picture shows.

constexpr NQSize kLoudPictures[] = {{1920, 1080}, {1, 1}};
constexpr int kLoudFrames = 3;

// A different loud waveform in every frame.
void MakeLoud(FakeLegacyData& data, std::mt19937& random) {
    for (auto& channel : data.audio.waveform) {
        for (int8_t& sample : channel)
            sample = static_cast<int8_t>(random());
    }
    data.level = 200;
    data.beat = 1;
}

// Checks the component after each loud frame, with the size of the picture that it drew.
using FrameCheck = void (*)(const CVisComponent& component, NQSize picture);

Check InEveryLoudFrame(FrameCheck check) {
    return [check](ExtremeValues& test, const Played& played) {
        for (const NQSize picture : kLoudPictures) {
            SCOPED_TRACE(testing::Message() << "on " << picture.cx << " x " << picture.cy);
            CDibBuffer surface;
            ASSERT_TRUE(surface.Create(picture));
            const std::unique_ptr<CVisComponent> component = test.Make(played);
            FixRandomSeed(kSeed);
            std::mt19937 random(kSeed);
            FakeLegacyData data;
            for (int frame = 0; frame < kLoudFrames; ++frame) {
                MakeLoud(data, random);
                component->Render(surface, data);
                check(*component, picture);
            }
        }
    };
}

int64_t RaysCast(const CVisComponent& component) {
    return dynamic_cast<const CBlobOscilloscopeVisComponent&>(component).RaysCast();
}

int64_t LinesDrawn(const CVisComponent& component) {
    return dynamic_cast<const CSuperScopeVisComponent&>(component).LinesDrawn();
}

// Four rays for each pixel of four times the longest distance within the picture, and a pixel to spare.
int64_t MostRays(NQSize picture) {
    return 4 * 4 * (static_cast<int64_t>(std::ceil(std::hypot(picture.cx, picture.cy))) + 2);
}

void ExpectRaysWithinThePicture(const CVisComponent& blob, NQSize picture) {
    EXPECT_LE(RaysCast(blob), MostRays(picture));
}

void ExpectNoRays(const CVisComponent& blob, NQSize) {
    EXPECT_EQ(RaysCast(blob), 0);
}

void ExpectNoLines(const CVisComponent& scope, NQSize) {
    EXPECT_EQ(LinesDrawn(scope), 0);
}

// Maps from long equations: made over several paints, leaving the picture alone until then, then drawn as today.

constexpr int kPicturesAfterTheMap = 3;

// Statements that each carry a value on, from one to the next and from pixel to pixel, then move the pixel by it.
std::wstring LongEquation(int statements) {
    std::wstring text;
    for (int statement = 1; statement < statements; ++statement)
        text += L"t=t*0.9999+d*0.0001;";
    return text + L"d=d*(0.99+t*0.01);r=r+t*0.01+beat/64";
}

// The same length of statements that carry nothing from pixel to pixel, which the paint's threads share out.
std::wstring IndependentEquation(int statements) {
    std::wstring text;
    for (int statement = 1; statement < statements; ++statement)
        text += L"u=d*0.9999+r*0.0001;";
    return text + L"d=d*(0.99+u*0.01);r=r+u*0.01+beat/64";
}

// A Transform that draws in every frame.
Values TransformOf(int statements, std::wstring (*equation)(int) = LongEquation) {
    return {{L"TransformEquation", equation(statements)}, {L"DrawFrequency", L"1"}};
}

// Each a long equation of its own, joined by "|".
std::wstring Warps(int count, int statements, std::wstring (*equation)(int) = LongEquation) {
    std::wstring list;
    for (int warp = 0; warp < count; ++warp)
        list += (warp ? L"|" : L"") + equation(statements) + L"+" + std::to_wstring(warp) + L"/8";
    return list;
}

std::vector<std::wstring> SplitWarps(const std::wstring& list) {
    std::vector<std::wstring> warps;
    for (size_t start = 0, end = 0; end != std::wstring::npos; start = end + 1) {
        end = list.find(L'|', start);
        warps.push_back(list.substr(start, end - start));
    }
    return warps;
}

// A surface on which an equation of that many statements takes about `slices` slices of a paint for its map.
NQSize SizeForSlices(const std::wstring& equation, double slices) {
    CMathEvaluator compiled;
    compiled.Compile(equation.c_str());
    const double pixels = slices * static_cast<double>(kMapSlice.steps) / static_cast<double>(StepsOf(compiled));
    const int width = 64;
    return {width, static_cast<int>(pixels / width) + 1};
}

PlainSurface NoisySurface(NQSize size) {
    PlainSurface surface(size);
    FillWithNoise(PixelsOf(surface, kCurrentImage), 1);
    FillWithNoise(PixelsOf(surface, kOtherImage), 2);
    return surface;
}

// Paints until the component draws; every paint before leaves both images as they were. Answers the count of paints.
int PaintUntilDrawn(CVisComponent& component, IVisBuffer& surface, ILegacyDataObject& data) {
    const std::vector<uint32_t> current = CopyPixels(surface, kCurrentImage);
    const std::vector<uint32_t> other = CopyPixels(surface, kOtherImage);
    for (int paints = 1;; ++paints) {
        const uint32_t* shown = surface.GetBits(kCurrentImage);
        component.Render(surface, data);
        if (surface.GetBits(kCurrentImage) != shown)
            return paints;
        if (CopyPixels(surface, kCurrentImage) != current || CopyPixels(surface, kOtherImage) != other) {
            ADD_FAILURE() << "paint " << paints << " changed the picture before the map was done";
            return paints;
        }
    }
}

enum class Interruption { None, Resize };

// A map that takes several slices leaves the picture alone until it is done, then draws what a map made in one go
// draws, frame for frame. A resize while it is made starts it afresh.
void ExpectTransformToMakeItsMapInSlices(ExtremeValues& test, const Played& played, Interruption interruption) {
    const std::wstring& equation = played.ValueOf(L"TransformEquation");
    const NQSize size = SizeForSlices(equation, 1.5);
    const std::unique_ptr<CVisComponent> component = test.Make(played);
    FakeLegacyData data;
    if (interruption == Interruption::Resize) {
        PlainSurface larger = NoisySurface({size.cx, size.cy * 2});
        component->SetRect(NQRect::OfSize(larger.GetSize()));
        component->Render(larger, data);
    }
    component->SetRect(NQRect::OfSize(size));
    PlainSurface sliced = NoisySurface(size);
    FixRandomSeed(kSeed);
    EXPECT_EQ(PaintUntilDrawn(*component, sliced, data), 2);
    for (int picture = 1; picture < kPicturesAfterTheMap; ++picture)
        EXPECT_EQ(PaintUntilDrawn(*component, sliced, data), 1);

    PlainSurface whole = NoisySurface(size);
    FixRandomSeed(kSeed);
    const plain::Transform transform(size.cx, size.cy, equation.c_str(), 2, true, 0, 0);
    for (int picture = 0; picture < kPicturesAfterTheMap; ++picture) {
        transform.Pass({whole.GetBits(kCurrentImage), whole.GetBits(kOtherImage), size.cx, size.cy},
                       NQRect::OfSize(size), {}, {}, {204, 204, 204, 127});
        whole.Advance();
        for (int i = 0; i < size.cx * size.cy; ++i) {
            if (!NQRect::OfSize(size).Deflated(1, 1).Contains(NQPoint{i % size.cx, i / size.cx}))
                PixelAt(whole, i % size.cx, i / size.cx) = 0;
        }
    }
    EXPECT_TRUE(CopyPixels(sliced) == CopyPixels(whole));
}

void ExpectTransformToWaitForItsMap(ExtremeValues& test, const Played& played) {
    ExpectTransformToMakeItsMapInSlices(test, played, Interruption::None);
}

void ExpectTransformToStartAfreshWhenResized(ExtremeValues& test, const Played& played) {
    ExpectTransformToMakeItsMapInSlices(test, played, Interruption::Resize);
}

// The slices of a map whose pixels the paint's threads share out end where they end in order: a map of as many
// pixels as the steps of one slice allow is drawn in the first paint, and one of a pixel more in the second.
void ExpectTransformToWaitForItsMapOnAnyThreads(ExtremeValues& test, const Played& played) {
    CMathEvaluator compiled;
    compiled.Compile(played.ValueOf(L"TransformEquation").c_str());
    const int64_t steps = StepsOf(compiled);
    const auto pixelsOfASlice = static_cast<int>((kMapSlice.steps + steps - 1) / steps);
    ForEachBanding([&](const CRowBands&) {
        for (const int extra : {0, 1}) {
            const NQSize size{1, pixelsOfASlice + extra};
            const std::unique_ptr<CVisComponent> component = test.Make(played);
            component->SetRect(NQRect::OfSize(size));
            PlainSurface surface = NoisySurface(size);
            FakeLegacyData data;
            EXPECT_EQ(PaintUntilDrawn(*component, surface, data), 1 + extra) << size.cy << " pixels";
        }
        ExpectTransformToWaitForItsMap(test, played);
    });
}

// The first map is made in slices. A change in every frame is work for every frame: each paint after the first
// picture makes a new map from the equation drawn at random, with the frame's beat, and draws with it.
void ExpectSuperTransformToMakeAMapInEveryFrame(ExtremeValues& test, const Played& played) {
    const std::vector<std::wstring> equations = SplitWarps(played.ValueOf(L"TransformEquation"));
    const int count = static_cast<int>(equations.size());
    const NQSize size = SizeForSlices(equations.front(), 1.5);
    const std::unique_ptr<CVisComponent> component = test.Make(played);
    component->SetRect(NQRect::OfSize(size));
    FixRandomSeed(kSeed);
    component->Initialize();
    FixRandomSeed(kSeed + 1);
    PlainSurface sliced = NoisySurface(size);
    FakeLegacyData data;
    EXPECT_EQ(PaintUntilDrawn(*component, sliced, data), 2);
    for (int picture = 1; picture < kPicturesAfterTheMap; ++picture) {
        data.beat = picture % 2;
        EXPECT_EQ(PaintUntilDrawn(*component, sliced, data), 1);
    }

    PlainSurface whole = NoisySurface(size);
    FixRandomSeed(kSeed);
    int next = std::rand() % count;
    FixRandomSeed(kSeed + 1);
    CMathEvaluator fade, add;
    fade.Compile(L"r=1;g=1;b=1");
    for (int picture = 0; picture < kPicturesAfterTheMap; ++picture) {
        CMathEvaluator transform;
        transform.Compile(equations[next].c_str());
        transform.Variable(L"beat") = picture % 2;
        const plain::SuperTransform map(size.cx, size.cy, transform);
        next = std::rand() % count;
        const plain::RemapOptions options{false, plain::ColorWords(fade, 204, 0), plain::ColorWords(add, 256, 0)};
        map.Pass({whole.GetBits(kCurrentImage), whole.GetBits(kOtherImage), size.cx, size.cy}, options, {});
        whole.Advance();
    }
    EXPECT_TRUE(CopyPixels(sliced) == CopyPixels(whole));
}

// The slices of a map whose pixels the paint's threads share out end where they end in order.
void ExpectSuperTransformToMakeAMapInEveryFrameOnAnyThreads(ExtremeValues& test, const Played& played) {
    ForEachBanding([&](const CRowBands&) { ExpectSuperTransformToMakeAMapInEveryFrame(test, played); });
}

// Text and pictures, drawn in the script.

// Words in lines of about 60 characters.
std::wstring MakeProse(size_t length) {
    static constexpr std::wstring_view kWords[] = {L"night", L"falls", L"on", L"quiet", L"water", L"and", L"we"};
    std::mt19937 random(1);
    std::wstring text;
    while (text.size() < length) {
        text.append(kWords[random() % std::size(kWords)]).append(L" ");
        if (random() % 10 == 0)
            text.append(L"\r\n");
    }
    return text.substr(0, length);
}

// An Image component that shows one of the two at random in every frame.
Values EitherPicture(const std::wstring& first, const std::wstring& second) {
    return {{L"ImageFile", first + L"|" + second}, {L"ImageChangeEquation", L"i=rand(1)"}};
}

// What lies beyond the lines that can show changes nothing: the Text component and the image module lay out only those.
void ExpectToDrawAsItsFirstLines(ExtremeValues& test, const Played& played) {
    CVisLayerPiece& piece = test.Start(played);
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    const std::vector<uint32_t> whole = test.DrawFrame();
    Values head = played.values;
    for (auto& [name, value] : head) {
        if (name == L"Text")
            value = value.substr(0, value.find(L"\r\n", 20'000)) + L"\r\nx";
    }
    test.Apply(piece, head);
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    EXPECT_EQ(whole, test.DrawFrame());
}

// Each picture is read once: again only for a new size, and never again after it failed or timed out.
Check ExpectToAskOnce(std::string path) {
    return [path = std::move(path)](ExtremeValues& test, const Played& played) {
        CVisLayerPiece& piece = test.Start(played);
        test.DrawFrames(kPictureFrames, true);
        piece.SetRect(test.Root().GetSurfaceRect());
        test.DrawFrames(kPictureFrames);
        EXPECT_EQ(test.RequestsFor(path), 1);
    };
}

// Scripts that grow in layers, stars or variables.

constexpr uint32_t kFlushColor = 0x123456;

// Fills the left half of its group, when its switch turns it on.
std::string Flush(const std::string& onEquation = "on=1") {
    return R"(<Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E"><Properties><OnEquation>)" + onEquation +
           "</OnEquation><Color>0x123456</Color><Rectangle>0;0;0.5;1</Rectangle></Properties></Component>";
}

const std::string kLayerWithDotFountain =
    "<Layer><Properties><ClearEachFrame>1</ClearEachFrame></Properties>"
    R"(<Component GUID="0B7BF2F7-3BD5-4a48-A06C-32D7FC8CD6E8" Name="Dot Fountain"/></Layer>)";

std::string ImageOf(const std::string& file) {
    return R"(<Component GUID="63B96C06-29A4-4de2-9A9D-9F3E08F8C014"><Properties><ImageFile>)" + file +
           "</ImageFile></Properties></Component>";
}

const std::string kStarfieldAtMostDensity =
    R"(<Component GUID="B8173E2F-8740-4357-8CFF-33479461B3CD"><Properties><StarDensity>2147483647</StarDensity>)"
    "</Properties></Component>";

const std::string kSuperScopeOfMostPoints =
    R"(<Component GUID="D6CC94F2-998C-40ee-A29E-D9CBED46A145"><Properties><ScopeEquation>)"
    "n=65536|x=rand(2)-1;y=rand(2)-1</ScopeEquation></Properties></Component>";

std::string EquationWithVariables(int count) {
    std::string equation = "on=1+0*(v0";
    for (int variable = 1; variable < count; ++variable)
        equation += "+v" + std::to_string(variable);
    return equation + ")";
}

const ExtremeCase kCases[] = {
    ComponentCase("Blob Oscilloscope, radii 1000", L"Blob Oscilloscope",
                  Values{{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}},
                  InEveryLoudFrame(ExpectRaysWithinThePicture)),
    ComponentCase("Blob Oscilloscope, base 2, delta 0", L"Blob Oscilloscope",
                  Values{{L"BaseRadius", L"2"}, {L"MaxDeltaRadius", L"0"}},
                  InEveryLoudFrame(ExpectRaysWithinThePicture)),
    ComponentCase(
        "Blob Oscilloscope, radii 1000 from far out", L"Blob Oscilloscope",
        Values{{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=1e9;r=rand(1)"}},
        InEveryLoudFrame(ExpectNoRays)),
    ComponentCase(
        "Blob Oscilloscope, radii 1000 from nowhere", L"Blob Oscilloscope",
        Values{
            {L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=log(-1);r=pow(10,400)"}},
        InEveryLoudFrame(ExpectNoRays)),
    ComponentCase(
        "Super-Scope, 65536 points at corners 1e6 out", L"Super-Scope",
        Values{{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),1e6,-1e6);y=if(above(rand(2),1),1e6,-1e6)"}},
        InEveryLoudFrame([](const CVisComponent& scope, NQSize) {
            EXPECT_EQ(LinesDrawn(scope), 4);  // The diagonals, both ways.
        })),
    ComponentCase("Super-Scope, 65536 points within 1e6", L"Super-Scope",
                  Values{{L"ScopeEquation", L"n=65536|x=(rand(2)-1)*1e6;y=(rand(2)-1)*1e6"}},
                  InEveryLoudFrame([](const CVisComponent& scope, NQSize) {
                      EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Lt(65535 / 2)));
                  })),
    ComponentCase("Super-Scope, 65536 points beyond one edge", L"Super-Scope",
                  Values{{L"ScopeEquation", L"n=65536|x=rand(2)*1e6;y=2+rand(1)"}}, InEveryLoudFrame(ExpectNoLines)),
    ComponentCase(
        "Super-Scope, points at infinity and NaN", L"Super-Scope",
        Values{{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),pow(10,400),log(-1));y=if(above(rand(2),1),-x,x)"}},
        InEveryLoudFrame(ExpectNoLines)),
    ComponentCase("Super-Scope, n=1e9, points on the picture", L"Super-Scope",
                  Values{{L"ScopeEquation", L"n=1000000000|x=rand(2)-1;y=rand(2)-1"}},
                  InEveryLoudFrame([](const CVisComponent& scope, NQSize) {
                      EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Le(65535)));
                  })),

    ComponentCase("Transform, 100 statements", L"Transform", TransformOf(100), ExpectTransformToWaitForItsMap),
    ComponentCase("Transform, 300 statements", L"Transform", TransformOf(300), ExpectTransformToWaitForItsMap),
    ComponentCase("Transform, 3,000 statements", L"Transform", TransformOf(3000), ExpectTransformToWaitForItsMap),
    ComponentCase("Transform, 300 statements, resized while its map is made", L"Transform", TransformOf(300),
                  ExpectTransformToStartAfreshWhenResized),
    ComponentCase("Transform, 300 independent statements", L"Transform", TransformOf(300, IndependentEquation),
                  ExpectTransformToWaitForItsMapOnAnyThreads),
    ComponentCase("Super Transform, four warps of 60 statements, c=1", L"Super Transform",
                  Values{{L"TransformEquation", Warps(4, 60)}, {L"TransformChangeEquation", L"c=1"}},
                  ExpectSuperTransformToMakeAMapInEveryFrame),
    ComponentCase(
        "Super Transform, four warps of 60 independent statements, c=1", L"Super Transform",
        Values{{L"TransformEquation", Warps(4, 60, IndependentEquation)}, {L"TransformChangeEquation", L"c=1"}},
        ExpectSuperTransformToMakeAMapInEveryFrameOnAnyThreads),

    ComponentCase("Text of 900,000 characters", L"Text", Values{{L"Text", MakeProse(900'000)}},
                  ExpectToDrawAsItsFirstLines),
    ComponentCase("Text of 200,000 characters at FontSize 1000", L"Text",
                  Values{{L"Text", MakeProse(200'000)}, {L"FontSize", L"1000"}}, ExpectToDrawAsItsFirstLines),
    ComponentCase(
        "Image of a 16384 x 4096 PNG", L"Image",
        [](ExtremeValues& test) {
            return Values{{L"ImageFile", test.WidePicture(0)}};
        },
        [](ExtremeValues& test, const Played& played) {
            // Alone, with a whole script's budget, which has room for the decode.
            CVisMemoryBudget budget;
            const std::unique_ptr<CVisComponent> component = test.Make(played);
            component->UseMemoryBudget(&budget);
            component->SetRect(kPictureArea);
            CDibBuffer surface;
            CDibBuffer expected;
            ASSERT_TRUE(surface.Create(kPictureArea.Size()));
            ASSERT_TRUE(expected.Create(kPictureArea.Size()));
            const std::vector<uint32_t> before = CopyPixels(surface);
            const auto draw = [&] {
                component->Render(surface, test.Data());
                return CopyPixels(surface);
            };
            EXPECT_EQ(draw(), before) << "the paint that began the load drew";
            test.WaitForPictures();
            const std::vector<uint32_t> drawn = draw();
            EXPECT_NE(drawn, before) << "the picture shows once it has come";
            for (int frame = 0; frame < kPictureFrames; ++frame) {
                test.Data().trackChanged = true;
                draw();
                test.WaitForPictures();
            }
            test.Data().trackChanged = false;
            const auto& image = static_cast<const CImageVisComponent&>(*component);
            EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);
            EXPECT_EQ(budget.GetUsedBytes(), static_cast<int64_t>(image.GetPictureBytes()))
                << "What it keeps is held of the budget, and what the decode held is given back";

            const NQOwned<INQImage> picture = LoadVisImage(played.ValueOf(L"ImageFile").c_str(), test.Data(), {0, 0});
            ASSERT_TRUE(picture);
            picture->DrawAllToImage(expected.GetImage(kCurrentImage), kPictureArea, NQImageFit::KeepAspect);
            EXPECT_EQ(drawn, CopyPixels(expected));

            // In the script, whose budget has no room for the decode, the picture is never decoded.
            CVisLayerPiece& piece = test.Start(played);
            test.DrawFrames(kPictureFrames);
            EXPECT_FALSE(test.HasLitPixels());
            EXPECT_EQ(static_cast<const CImageVisComponent&>(*piece.GetComponent()).GetPictureBytes(), 0u);
        }),
    ComponentCase(
        "Image of two 16384 x 4096 PNGs from a server, i=rand(1)", L"Image",
        [](ExtremeValues& test) { return EitherPicture(test.ServedWidePicture(0), test.ServedWidePicture(1)); },
        [](ExtremeValues& test, const Played& played) {
            CVisLayerPiece& piece = test.Start(played);
            test.DrawFrames(kPictureFrames);
            EXPECT_EQ(test.RequestsFor("/wide0.png"), 1);
            EXPECT_EQ(test.RequestsFor("/wide1.png"), 1);
            const auto& image = static_cast<const CImageVisComponent&>(*piece.GetComponent());
            EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);

            // Only their copies were kept. A new size reads each again, once, even when that fails.
            for (const char* path : {"/wide0.png", "/wide1.png"})
                test.m_server.Serve(path, HttpServer::Reply("", "", 404));
            piece.SetRect({0, 0, 320, 180});
            test.DrawFrames(kPictureFrames);
            EXPECT_LE(test.RequestsFor("/wide0.png"), 2);
            EXPECT_LE(test.RequestsFor("/wide1.png"), 2);
            for (const auto& entry : std::filesystem::directory_iterator(GetTempFolder().GetString()))
                EXPECT_FALSE(entry.path().filename().wstring().starts_with(L"Downloaded picture")) << entry.path();
        }),
    ComponentCase(
        "Image from an address that never answers", L"Image",
        [](ExtremeValues& test) {
            return Values{{L"ImageFile", test.SilentAddress(0)}};
        },
        [](ExtremeValues& test, const Played& played) {
            ExpectToAskOnce("/silent0.png")(test, played);
            // A component that goes while its loader waits leaves the loader to end beside the paint, and the end of
            // its script waits for it.
            CVisLayerPiece& piece = *test.Root().GetChildren().front();
            test.Apply(piece, {{L"ImageFile", test.SilentAddress(4)}});
            test.RenderFrame();
            test.Start({L"Flush", {}});
            CPictureLoader::EndRetired();
            EXPECT_FALSE(CPictureLoader::AreAnyAtWork());
        }),
    ComponentCase(
        "Image from two such addresses, i=rand(1)", L"Image",
        [](ExtremeValues& test) { return EitherPicture(test.SilentAddress(1), test.SilentAddress(2)); },
        [](ExtremeValues& test, const Played& played) {
            test.Start(played);
            test.DrawFrames(kPictureFrames);
            EXPECT_EQ(test.RequestsFor("/silent1.png"), 1);
            EXPECT_EQ(test.RequestsFor("/silent2.png"), 1);
        }),
    ComponentCase(
        "Six Image components of 400 x 400 pictures", L"Image",
        [](ExtremeValues& test) {
            return Values{{L"ImageFile", test.BudgetPicture()}};
        },
        [](ExtremeValues& test, const Played& played) {
            const std::wstring& file = played.ValueOf(L"ImageFile");
            test.Play(ScriptOf(Repeated(ImageOf(std::string(file.begin(), file.end())), 6)));
            test.WaitForPictures();
            test.RenderFrame();
            int64_t pictureBytes = 0;
            int holders = 0;
            for (const auto& child : test.Root().GetChildren()) {
                const auto& image = static_cast<const CImageVisComponent&>(*child->GetComponent());
                pictureBytes += static_cast<int64_t>(image.GetPictureBytes());
                holders += image.GetPictureBytes() > 0;
            }
            EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
            EXPECT_EQ(test.Budget().GetUsedBytes(), CDibBuffer::BytesFor(kScriptArea.Size()) + pictureBytes)
                << "The pictures and their copies are held of the budget";
            EXPECT_EQ(holders, 2);
            EXPECT_EQ(test.BudgetNotices(), 1);
            EXPECT_TRUE(test.HasLitPixels()) << "Pictures within the budget are drawn";
        }),
    ComponentCase(
        "Spectrum Analyzer's picture from an address that never answers", L"Spectrum Analyzer",
        [](ExtremeValues& test) {
            return Values{{L"DrawSource", L"Image"}, {L"ImageFile", test.SilentAddress(3)}};
        },
        ExpectToAskOnce("/silent3.png")),

    ScriptCase("1,000 sibling layers, each clearing and holding a Dot Fountain",
               ScriptOf(Repeated(kLayerWithDotFountain, 1000) + Flush()),
               [](ExtremeValues& test) {
                   EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
                   EXPECT_EQ(test.LayersWithSurfaces(), kLayersInBudget);
                   EXPECT_EQ(test.BudgetNotices(), 1);
                   EXPECT_EQ(test.FlushedPixel(), kFlushColor) << "The component after the layers runs";
               }),
    ScriptCase("100,000 <Layer> start tags never closed", ScriptOf(Repeated("<Layer>", 100000)),
               [](ExtremeValues& test) {
                   EXPECT_EQ(test.Root().GetChildCount(), 256);
                   EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
                   EXPECT_EQ(test.LayersWithSurfaces(), kLayersInBudget);
               }),
    ScriptCase("50 Starfields at StarDensity 2147483647", ScriptOf(Repeated(kStarfieldAtMostDensity, 50)),
               [](ExtremeValues& test) {
                   EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
                   EXPECT_EQ(test.BudgetNotices(), 1);
                   EXPECT_TRUE(test.HasLitPixels()) << "Stars within the budget are drawn";
               }),
    ScriptCase("20 Super-Scopes of 65,536 points", ScriptOf(Repeated(kSuperScopeOfMostPoints, 20)),
               [](ExtremeValues& test) {
                   EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
                   EXPECT_EQ(test.BudgetNotices(), 1);
                   EXPECT_TRUE(test.HasLitPixels()) << "Lines within the budget are drawn";
               }),
    ScriptCase("One equation with 30,000 distinct variables", ScriptOf(Flush(EquationWithVariables(30000))),
               [](ExtremeValues& test) {
                   EXPECT_EQ(test.FlushedPixel(), kFlushColor) << "The switch compiles and turns the component on";
                   EXPECT_EQ(test.BudgetNotices(), 0);
               }),
};

// Each script and each start of a component begins the budget afresh, since the tree that it replaces gives back all
// that it held.
TEST_F(ExtremeValues, EachRowHoldsWhatItsMendGuarantees) {
    for (const ExtremeCase& row : kCases) {
        SCOPED_TRACE(row.name);
        if (row.component) {
            row.check(*this, {row.component, row.values(*this)});
        } else {
            Play(row.script);
            row.check(*this, {});
        }
    }
    m_script.Clear();
    EXPECT_EQ(Budget().GetUsedBytes(), 0) << "Every surface and buffer gives its share back";
}

}  // namespace
