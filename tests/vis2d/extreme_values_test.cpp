// Scripts with the extreme but loadable values that a careless or hostile author writes, each held to what keeps the
// player going: the script's memory within its budget, the limit on depth, and lookups that do not grow with a count.

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_tools.h"
#include "vis2d/script_fixture.h"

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

    using ScriptTest::Root;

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
