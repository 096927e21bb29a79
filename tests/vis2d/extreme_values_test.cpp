// Scripts with the extreme but loadable values that a careless or hostile author writes, each held to what its mend
// guarantees: the script's memory within its budget, the limit on depth, lookups that do not grow with a count, and
// long work spread over paints. Nothing here measures time: the clock stands still, so a slice of work ends only when
// its steps are spent.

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
#include "support/fixed_clock.h"
#include "support/fixed_seed.h"
#include "support/http_server.h"
#include "support/scripted_tools.h"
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

constexpr NQRect kArea{0, 0, 64, 48};
constexpr int kFrames = 3;
// Room for the root's surface and a hundred layers', so that the rows reach the limit at a size that keeps them quick.
constexpr int kLayersInBudget = 100;
constexpr int64_t kBudgetBytes = (1 + kLayersInBudget) * CDibBuffer::BytesFor(kArea.Size());

constexpr char kBudgetCategory[] = "CVisMemoryBudget";
constexpr uint32_t kFlushColor = 0x123456;

std::string Repeated(const std::string& piece, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += piece;
    return repeated;
}

std::string ScriptOf(const std::string& content) {
    return R"(<WZV Version="1.0">)" + content + "</WZV>";
}

// Fills the left half of its group, when its switch turns it on.
std::string Flush(const std::string& onEquation = "on=1") {
    return R"(<Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E"><Properties><OnEquation>)" + onEquation +
           "</OnEquation><Color>0x123456</Color><Rectangle>0;0;0.5;1</Rectangle></Properties></Component>";
}

const std::string kLayerWithDotFountain =
    "<Layer><Properties><ClearEachFrame>1</ClearEachFrame></Properties>"
    R"(<Component GUID="0B7BF2F7-3BD5-4a48-A06C-32D7FC8CD6E8" Name="Dot Fountain"/></Layer>)";

const std::string kStarfieldAtMostDensity =
    R"(<Component GUID="B8173E2F-8740-4357-8CFF-33479461B3CD"><Properties><StarDensity>2147483647</StarDensity>)"
    "</Properties></Component>";

std::string EquationWithVariables(int count) {
    std::string equation = "on=1+0*(v0";
    for (int variable = 1; variable < count; ++variable)
        equation += "+v" + std::to_string(variable);
    return equation + ")";
}

class ExtremeValues : public ScriptTest {
public:
    ExtremeValues() : ScriptTest(kBudgetBytes) { m_area = kArea; }

    using ScriptTest::RenderFrame;
    using ScriptTest::Root;
    using ScriptTest::WaitForPictures;

    [[nodiscard]] const CVisMemoryBudget& Budget() const { return m_script.GetMemoryBudget(); }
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

    void Play(const std::string& script) {
        WriteWholeFile(m_file, script);
        m_noticesBeforeLoad = AllBudgetNotices();
        ASSERT_EQ(m_script.Load(m_file.c_str()), kVisOk);
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_EQ(RenderFrame(), kVisOk);
    }

private:
    [[nodiscard]] int AllBudgetNotices() const {
        int count = 0;
        for (const ScriptedTools::LogLine& line : m_tools.Log())
            count += line.category.starts_with(std::wstring(kBudgetCategory, std::end(kBudgetCategory) - 1));
        return count;
    }

    ScriptedTools m_tools;
    int m_noticesBeforeLoad = 0;
};

struct ExtremeCase {
    const char* name;
    std::string script;
    void (*check)(ExtremeValues& test);
};

const ExtremeCase kCases[] = {
    {"1,000 sibling layers, each clearing and holding a Dot Fountain",
     ScriptOf(Repeated(kLayerWithDotFountain, 1000) + Flush()),
     [](ExtremeValues& test) {
         EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
         EXPECT_EQ(test.LayersWithSurfaces(), kLayersInBudget);
         EXPECT_EQ(test.BudgetNotices(), 1);
         EXPECT_EQ(test.FlushedPixel(), kFlushColor) << "The component after the layers runs";
     }},
    {"100,000 <Layer> start tags never closed", ScriptOf(Repeated("<Layer>", 100000)),
     [](ExtremeValues& test) {
         EXPECT_EQ(test.Root().GetChildCount(), 256);
         EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
         EXPECT_EQ(test.LayersWithSurfaces(), kLayersInBudget);
     }},
    {"50 Starfields at StarDensity 2147483647", ScriptOf(Repeated(kStarfieldAtMostDensity, 50)),
     [](ExtremeValues& test) {
         EXPECT_LE(test.Budget().GetUsedBytes(), test.Budget().GetLimitBytes());
         EXPECT_EQ(test.BudgetNotices(), 1);
         EXPECT_TRUE(test.HasLitPixels()) << "Stars within the budget are drawn";
     }},
    {"One equation with 30,000 distinct variables", ScriptOf(Flush(EquationWithVariables(30000))),
     [](ExtremeValues& test) {
         EXPECT_EQ(test.FlushedPixel(), kFlushColor) << "The switch compiles and turns the component on";
         EXPECT_EQ(test.BudgetNotices(), 0);
     }},
};

// Each load starts the script's budget afresh, since the tree that it replaces gives back all that it held.
TEST_F(ExtremeValues, RowsHoldWhatTheirMendsGuarantee) {
    for (const ExtremeCase& row : kCases) {
        SCOPED_TRACE(row.name);
        Play(row.script);
        row.check(*this);
    }
    m_script.Clear();
    EXPECT_EQ(Budget().GetUsedBytes(), 0) << "Every surface and buffer gives its share back";
}

}  // namespace

namespace {

constexpr unsigned kSeed = 22;
constexpr int kPicturesAfterTheMap = 3;

// Statements that each carry a value on, from one to the next and from pixel to pixel, then move the pixel by it.
std::wstring LongEquation(int statements) {
    std::wstring text;
    for (int statement = 1; statement < statements; ++statement)
        text += L"t=t*0.9999+d*0.0001;";
    return text + L"d=d*(0.99+t*0.01);r=r+t*0.01+beat/64";
}

// A surface on which an equation of that many statements takes about `slices` slices of a paint for its map.
NQSize SizeForSlices(const std::wstring& equation, double slices) {
    CMathEvaluator compiled;
    compiled.Compile(equation.c_str());
    const double pixels = slices * static_cast<double>(kMapSlice.steps) / static_cast<double>(StepsOf(compiled));
    const int width = 64;
    return {width, static_cast<int>(pixels / width) + 1};
}

struct Row {
    const char* name;
    int statements;  // Of each equation.
    int equations;   // Joined by "|" for a Super Transform; a Transform has one.
    void (*check)(const Row& row);
};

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
void ExpectTransformToWaitForItsMap(const Row& row, Interruption interruption) {
    const FixedClock clock;
    const std::wstring equation = LongEquation(row.statements);
    const NQSize size = SizeForSlices(equation, 1.5);
    CTransformVisComponent component;
    Configure(component, {{L"TransformEquation", equation.c_str()}, {L"DrawFrequency", L"1"}});
    FakeLegacyData data;
    if (interruption == Interruption::Resize) {
        PlainSurface larger = NoisySurface({size.cx, size.cy * 2});
        component.SetRect(NQRect::OfSize(larger.GetSize()));
        component.Render(larger, data);
    }
    component.SetRect(NQRect::OfSize(size));
    PlainSurface sliced = NoisySurface(size);
    FixRandomSeed(kSeed);
    EXPECT_EQ(PaintUntilDrawn(component, sliced, data), 2) << row.name;
    for (int picture = 1; picture < kPicturesAfterTheMap; ++picture)
        EXPECT_EQ(PaintUntilDrawn(component, sliced, data), 1) << row.name;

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
    EXPECT_TRUE(CopyPixels(sliced) == CopyPixels(whole)) << row.name;
}

void ExpectTransformToWaitForItsMap(const Row& row) {
    ExpectTransformToWaitForItsMap(row, Interruption::None);
}

void ExpectTransformToStartAfreshWhenResized(const Row& row) {
    ExpectTransformToWaitForItsMap(row, Interruption::Resize);
}

// The first map is made in slices. A change in every frame is work for every frame: each paint after the first
// picture makes a new map from the equation drawn at random, with the frame's beat, and draws with it.
void ExpectSuperTransformToMakeAMapInEveryFrame(const Row& row) {
    const FixedClock clock;
    std::vector<std::wstring> equations;
    std::wstring list;
    for (int equation = 0; equation < row.equations; ++equation) {
        equations.push_back(LongEquation(row.statements) + L"+" + std::to_wstring(equation) + L"/8");
        list += (equation ? L"|" : L"") + equations.back();
    }
    const NQSize size = SizeForSlices(equations.front(), 1.5);
    CSuperTransformVisComponent component;
    Configure(component, {{L"TransformEquation", list.c_str()}, {L"TransformChangeEquation", L"c=1"}});
    component.SetRect(NQRect::OfSize(size));
    FixRandomSeed(kSeed);
    component.Initialize();
    FixRandomSeed(kSeed + 1);
    PlainSurface sliced = NoisySurface(size);
    FakeLegacyData data;
    EXPECT_EQ(PaintUntilDrawn(component, sliced, data), 2) << row.name;
    for (int picture = 1; picture < kPicturesAfterTheMap; ++picture) {
        data.beat = picture % 2;
        EXPECT_EQ(PaintUntilDrawn(component, sliced, data), 1) << row.name;
    }

    PlainSurface whole = NoisySurface(size);
    FixRandomSeed(kSeed);
    int next = std::rand() % row.equations;
    FixRandomSeed(kSeed + 1);
    CMathEvaluator fade, add;
    fade.Compile(L"r=1;g=1;b=1");
    for (int picture = 0; picture < kPicturesAfterTheMap; ++picture) {
        CMathEvaluator transform;
        transform.Compile(equations[next].c_str());
        transform.Variable(L"beat") = picture % 2;
        const plain::SuperTransform map(size.cx, size.cy, transform);
        next = std::rand() % row.equations;
        const plain::RemapOptions options{false, plain::ColorWords(fade, 204, 0), plain::ColorWords(add, 256, 0)};
        map.Pass({whole.GetBits(kCurrentImage), whole.GetBits(kOtherImage), size.cx, size.cy}, options, {});
        whole.Advance();
    }
    EXPECT_TRUE(CopyPixels(sliced) == CopyPixels(whole)) << row.name;
}

const Row kRows[] = {
    {"Transform, 100 statements", 100, 1, ExpectTransformToWaitForItsMap},
    {"Transform, 300 statements", 300, 1, ExpectTransformToWaitForItsMap},
    {"Transform, 3,000 statements", 3000, 1, ExpectTransformToWaitForItsMap},
    {"Transform, 300 statements, resized while its map is made", 300, 1, ExpectTransformToStartAfreshWhenResized},
    {"Super Transform, four warps of 60 statements, c=1", 60, 4, ExpectSuperTransformToMakeAMapInEveryFrame},
};

}  // namespace

TEST(ExtremeMaps, KeepWhatTheirMendsGuarantee) {
    for (const Row& row : kRows)
        row.check(row);
}

namespace {

constexpr NQSize kPictures[] = {{1920, 1080}, {1, 1}};
constexpr int kLoudFrames = 3;
constexpr unsigned kLoudSeed = 22;

struct ExtremeValue {
    const char* name;
    std::unique_ptr<CVisComponent> (*make)();
    PropertyValues values;
    // After the frames, on the component and the size of the picture that it drew.
    std::function<void(const CVisComponent&, NQSize)> check;
};

template <typename Component>
std::unique_ptr<CVisComponent> Make() {
    return std::make_unique<Component>();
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

const ExtremeValue kExtremeValues[] = {
    {"Blob Oscilloscope, radii 1000",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}},
     [](const CVisComponent& blob, NQSize picture) { EXPECT_LE(RaysCast(blob), MostRays(picture)); }},
    {"Blob Oscilloscope, base 2, delta 0",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"2"}, {L"MaxDeltaRadius", L"0"}},
     [](const CVisComponent& blob, NQSize picture) { EXPECT_LE(RaysCast(blob), MostRays(picture)); }},
    {"Blob Oscilloscope, radii 1000 from far out",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=1e9;r=rand(1)"}},
     [](const CVisComponent& blob, NQSize) { EXPECT_EQ(RaysCast(blob), 0); }},
    {"Blob Oscilloscope, radii 1000 from nowhere",
     Make<CBlobOscilloscopeVisComponent>,
     {{L"BaseRadius", L"1000"}, {L"MaxDeltaRadius", L"1000"}, {L"LocationEquation", L"d=log(-1);r=pow(10,400)"}},
     [](const CVisComponent& blob, NQSize) { EXPECT_EQ(RaysCast(blob), 0); }},
    {"Super-Scope, 65536 points at corners 1e6 out",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),1e6,-1e6);y=if(above(rand(2),1),1e6,-1e6)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 4); }},  // The diagonals, both ways.
    {"Super-Scope, 65536 points within 1e6",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=(rand(2)-1)*1e6;y=(rand(2)-1)*1e6"}},
     [](const CVisComponent& scope, NQSize) {
         EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Lt(65535 / 2)));
     }},
    {"Super-Scope, 65536 points beyond one edge",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=rand(2)*1e6;y=2+rand(1)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 0); }},
    {"Super-Scope, points at infinity and NaN",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=65536|x=if(above(rand(2),1),pow(10,400),log(-1));y=if(above(rand(2),1),-x,x)"}},
     [](const CVisComponent& scope, NQSize) { EXPECT_EQ(LinesDrawn(scope), 0); }},
    {"Super-Scope, n=1e9, points on the picture",
     Make<CSuperScopeVisComponent>,
     {{L"ScopeEquation", L"n=1000000000|x=rand(2)-1;y=rand(2)-1"}},
     [](const CVisComponent& scope, NQSize) {
         EXPECT_THAT(LinesDrawn(scope), testing::AllOf(testing::Gt(1), testing::Le(65535)));
     }},
};

// A different loud waveform in every frame.
void MakeLoud(FakeLegacyData& data, std::mt19937& random) {
    for (auto& channel : data.audio.waveform) {
        for (int8_t& sample : channel)
            sample = static_cast<int8_t>(random());
    }
    data.level = 200;
    data.beat = 1;
}

TEST(ExtremeComponents, CostNoMoreThanThePictureCanShow) {
    for (const NQSize picture : kPictures) {
        CDibBuffer surface;
        ASSERT_TRUE(surface.Create(picture));
        for (const ExtremeValue& row : kExtremeValues) {
            SCOPED_TRACE(testing::Message() << row.name << " on " << picture.cx << " x " << picture.cy);
            const std::unique_ptr<CVisComponent> component = row.make();
            Configure(*component, row.values);
            FixRandomSeed(kLoudSeed);
            std::mt19937 random(kLoudSeed);
            FakeLegacyData data;
            for (int frame = 0; frame < kLoudFrames; ++frame) {
                MakeLoud(data, random);
                component->Render(surface, data);
                row.check(*component, picture);
            }
        }
    }
}

}  // namespace

namespace {
namespace pictures {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

constexpr int kFrames = 12;
constexpr NQSize kWidestPicture{16384, 4096};  // As many pixels as the image module decodes.

// Public, for the rows' checks.
class ExtremePictures : public ScriptTest {
public:
    using ScriptTest::Data;
    using ScriptTest::Frame;
    using ScriptTest::RenderFrame;
    using ScriptTest::Root;
    using ScriptTest::WaitForPictures;

    ExtremePictures() {
        m_area = {0, 0, 640, 360};
        FixRandomSeed(1);
    }

    CVisLayerPiece& Start(const wchar_t* component, const Values& values) {
        m_script.Clear();
        RenderFrame();
        CVisLayerPiece& piece = AddComponent(Root(), component);
        Apply(piece, values);
        return piece;
    }

    void Apply(CVisLayerPiece& piece, const Values& values) {
        CVisPropertyList list;
        for (const auto& [name, value] : values)
            list.AddText(name.c_str(), value.c_str());
        piece.SetProperties(&list);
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
            const NQOwned<INQImage> picture = CreateImage();
            EXPECT_TRUE(picture->Create(kWidestPicture.cx, kWidestPicture.cy));
            uint32_t* pixel = picture->GetBits();
            for (int y = 0; y < kWidestPicture.cy; ++y) {
                for (int x = 0; x < kWidestPicture.cx; ++x)
                    *pixel++ = static_cast<uint32_t>(which << 16 | x / 64 % 256 << 8 | y / 16 % 256);
            }
            const std::wstring file = std::wstring(GetVisKelmorFolder().GetString()) + L"Images\\" + path;
            EXPECT_TRUE(picture->Save(file.c_str(), 100));
        }
        return path;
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
    std::wstring m_widePictures[2];
};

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

// What lies beyond the lines that can show changes nothing: the Text component and the image module lay out only those.
void ExpectToDrawAsItsFirstLines(ExtremePictures& test, CVisLayerPiece& piece, const Values& values) {
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    const std::vector<uint32_t> whole = test.DrawFrame();
    Values head = values;
    for (auto& [name, value] : head) {
        if (name == L"Text")
            value = value.substr(0, value.find(L"\r\n", 20'000)) + L"\r\nx";
    }
    test.Apply(piece, head);
    std::ranges::fill(PixelsOf(test.Frame()), 0);
    EXPECT_EQ(whole, test.DrawFrame());
}

struct ExtremeCase {
    const char* name;
    const wchar_t* component;
    std::function<Values(ExtremePictures&)> values;
    std::function<void(ExtremePictures&, CVisLayerPiece&, const Values&)> check;
};

const ExtremeCase kCases[] = {
    {"Text of 900,000 characters", L"Text",
     [](ExtremePictures&) {
         return Values{{L"Text", MakeProse(900'000)}};
     },
     ExpectToDrawAsItsFirstLines},
    {"Text of 200,000 characters at FontSize 1000", L"Text",
     [](ExtremePictures&) {
         return Values{{L"Text", MakeProse(200'000)}, {L"FontSize", L"1000"}};
     },
     ExpectToDrawAsItsFirstLines},
    {"Image of a 16384 x 4096 PNG", L"Image",
     [](ExtremePictures& test) {
         return Values{{L"ImageFile", test.WidePicture(0)}};
     },
     [](ExtremePictures& test, CVisLayerPiece& piece, const Values& values) {
         CDibBuffer expected;
         ASSERT_TRUE(expected.Create(test.Frame().GetSize()));
         std::ranges::copy(PixelsOf(test.Frame()), PixelsOf(expected).begin());
         EXPECT_EQ(test.DrawFrame(), CopyPixels(expected)) << "the paint that began the load drew";
         test.WaitForPictures();
         const std::vector<uint32_t> drawn = test.DrawFrame();
         test.DrawFrames(kFrames, true);
         const auto& image = static_cast<const CImageVisComponent&>(*piece.GetComponent());
         EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);

         const NQOwned<INQImage> picture = LoadVisImage(values.front().second.c_str(), test.Data(), {0, 0});
         ASSERT_TRUE(picture);
         picture->DrawAllToImage(expected.GetImage(kCurrentImage), NQRect::OfSize(expected.GetSize()),
                                 NQImageFit::KeepAspect);
         EXPECT_EQ(drawn, CopyPixels(expected));
     }},
    {"Image of two 16384 x 4096 PNGs from a server, i=rand(1)", L"Image",
     [](ExtremePictures& test) {
         return Values{{L"ImageFile", test.ServedWidePicture(0) + L"|" + test.ServedWidePicture(1)},
                       {L"ImageChangeEquation", L"i=rand(1)"}};
     },
     [](ExtremePictures& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/wide0.png"), 1);
         EXPECT_EQ(test.RequestsFor("/wide1.png"), 1);
         const auto& image = static_cast<const CImageVisComponent&>(*piece.GetComponent());
         EXPECT_LE(image.GetPictureBytes(), CPictureCache::kMaxBytes);

         // Only their copies were kept. A new size reads each again, once, even when that fails.
         for (const char* path : {"/wide0.png", "/wide1.png"})
             test.m_server.Serve(path, HttpServer::Reply("", "", 404));
         piece.SetRect({0, 0, 320, 180});
         test.DrawFrames(kFrames);
         EXPECT_LE(test.RequestsFor("/wide0.png"), 2);
         EXPECT_LE(test.RequestsFor("/wide1.png"), 2);
         for (const auto& entry : std::filesystem::directory_iterator(GetTempFolder().GetString()))
             EXPECT_FALSE(entry.path().filename().wstring().starts_with(L"Downloaded picture")) << entry.path();
     }},
    {"Image from an address that never answers", L"Image",
     [](ExtremePictures& test) {
         return Values{{L"ImageFile", test.SilentAddress(0)}};
     },
     [](ExtremePictures& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames, true);
         piece.SetRect(test.Root().GetSurfaceRect());
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent0.png"), 1);

         // A component that goes while its loader waits leaves the loader to end beside the paint, and the end of
         // its script waits for it.
         test.Apply(piece, {{L"ImageFile", test.SilentAddress(4)}});
         test.RenderFrame();
         test.Start(L"Flush", {});
         CPictureLoader::EndRetired();
         EXPECT_FALSE(CPictureLoader::AreAnyAtWork());
     }},
    {"Image from two such addresses, i=rand(1)", L"Image",
     [](ExtremePictures& test) {
         return Values{{L"ImageFile", test.SilentAddress(1) + L"|" + test.SilentAddress(2)},
                       {L"ImageChangeEquation", L"i=rand(1)"}};
     },
     [](ExtremePictures& test, CVisLayerPiece&, const Values&) {
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent1.png"), 1);
         EXPECT_EQ(test.RequestsFor("/silent2.png"), 1);
     }},
    {"Spectrum Analyzer's picture from an address that never answers", L"Spectrum Analyzer",
     [](ExtremePictures& test) {
         return Values{{L"DrawSource", L"Image"}, {L"ImageFile", test.SilentAddress(3)}};
     },
     [](ExtremePictures& test, CVisLayerPiece& piece, const Values&) {
         test.DrawFrames(kFrames, true);
         piece.SetRect(test.Root().GetSurfaceRect());
         test.DrawFrames(kFrames);
         EXPECT_EQ(test.RequestsFor("/silent3.png"), 1);
     }},
};

TEST_F(ExtremePictures, EachMendHolds) {
    for (const ExtremeCase& test : kCases) {
        SCOPED_TRACE(test.name);
        const Values values = test.values(*this);
        test.check(*this, Start(test.component, values), values);
    }
}

}  // namespace pictures
}  // namespace
