// Scripts that change under the running 2D visualization, or are not fit to run: the picture falls back as the host
// and the engine say, and comes back when the script does.

#include <gmock/gmock.h>

#include <random>
#include <span>

#include "faults/fault_rounds.h"
#include "faults/pictures.h"
#include "faults/running_player.h"
#include "support/colors.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kSeed = 20261229;
constexpr int kShortRounds = 6;

const std::string& Pick(std::mt19937& random, std::span<const std::string> texts) {
    return texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random)];
}

// Most of the picture is the colour. With "Show FPS" the rate is written into each frame even when no script draws, so
// black frames also hold some of its white text; over a light script its letters blend into the ground.
bool ShowsMostly(const RunningPlayer& player, uint32_t color) {
    return PumpUntil([&] {
        const Capture picture = player.Picture();
        return IsMostly(picture, color) && (color != 0 || ShowsFrameRate(picture));
    });
}

class RunningScript : public testing::Test {
protected:
    RunningScript() {
        WriteScript(SolidScript(kRed));
        // A rewrite then has another time even where the file system keeps whole seconds.
        fs::last_write_time(m_script, fs::last_write_time(m_script) - 1h);
    }

    void WriteScript(std::string_view text) const { WriteWholeFile(m_script, text); }

    PlayerInstallation m_installation;
    fs::path m_script = m_installation.Scripts() / L"Fault.wzv";
};

TEST_F(RunningScript, ADeletedScriptLeavesTheFrameBlackUntilItIsBack) {
    RunningPlayer player(m_installation, L"--vis 2d --mode Fault");
    ASSERT_TRUE(player.ShowsOnly(kRed));
    fs::remove(m_script);
    EXPECT_TRUE(player.ShowsOnly(0));
    player.SavePicture(L"faults-script-deleted");
    WriteScript(SolidScript(kBlue));
    EXPECT_TRUE(player.ShowsOnly(kBlue));
    EXPECT_EQ(player.Close(), 0u);
}

// What a half-written file shows depends on where it was cut; the whole one always shows.
TEST_F(RunningScript, AScriptRewrittenHalfWayShowsWhenItIsWhole) {
    const int rounds = CountFaultRounds(kShortRounds);
    SetTimeLimitForRounds(rounds, std::chrono::seconds(10));
    RunningPlayer player(m_installation, L"--vis 2d --mode Fault");
    ASSERT_TRUE(player.ShowsOnly(kRed));

    std::mt19937 random(kSeed);
    for (int round = 0; round < rounds; ++round) {
        const uint32_t color = random() & 0xFFFFFF;
        const std::string text = SolidScript(color);
        WriteScript(
            std::string_view(text).substr(0, std::uniform_int_distribution<size_t>(1, text.size() - 1)(random)));
        PumpFor(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1200)(random)));
        if (round == 0)
            player.SavePicture(L"faults-script-half-written");
        WriteScript(text);
        ASSERT_TRUE(player.ShowsOnly(color)) << "round " << round;
    }
    EXPECT_EQ(player.Close(), 0u);
}

// As an editor that keeps others out while it writes: the reload that it turned away comes again.
TEST_F(RunningScript, AScriptHeldShutWhileItIsWrittenShowsOnceItIsFree) {
    RunningPlayer player(m_installation, L"--vis 2d --mode Fault");
    ASSERT_TRUE(player.ShowsOnly(kRed));
    {
        const UniqueHandle file(::CreateFileW(m_script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        const std::string text = SolidScript(kBlue);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
        EXPECT_TRUE(player.ShowsOnly(0));
    }
    EXPECT_TRUE(player.ShowsOnly(kBlue));
    EXPECT_EQ(player.Close(), 0u);
}

TEST(ScriptsFolder, OfOnlyBrokenScriptsCyclesOnThroughBlackFrames) {
    const int rounds = CountFaultRounds(1);
    SetTimeLimitForRounds(rounds, std::chrono::seconds(20));
    const PlayerInstallation installation;
    fs::remove_all(installation.Scripts());
    const std::string broken[] = {"", "not a script", R"(<WZV Version="1.00"><Component/></WZV>)",
                                  "<WZV Version=\"1.0\"><Lay",
                                  R"(<WZV Version="1.0"><Component GUID="nothing"/></WZV>)"};
    for (size_t i = 0; i < std::size(broken); ++i)
        WriteWholeFile(installation.Scripts() / (L"Broken " + std::to_wstring(i) + L".wzv"), broken[i]);
    installation.WriteSettings(R"({"Plugins\\Display\\Visualizations": {"Show FPS": 1, "Script Cycle MS": 300}})");

    RunningPlayer player(installation, L"--vis 2d");
    ASSERT_TRUE(player.IsShown());
    EXPECT_TRUE(ShowsMostly(player, 0));
    player.SavePicture(L"faults-broken-scripts");
    // Cycling goes on, and finds the script once it is mended, and loses it when it breaks again.
    std::mt19937 random(kSeed);
    const fs::path mended = installation.Scripts() / L"Broken 1.wzv";
    for (int round = 0; round < rounds; ++round) {
        const uint32_t color = (random() & 0xFFFFFF) | 0x808080;
        WriteWholeFile(mended, SolidScript(color));
        ASSERT_TRUE(ShowsMostly(player, color)) << "round " << round;
        WriteWholeFile(mended, Pick(random, broken));
        ASSERT_TRUE(ShowsMostly(player, 0)) << "round " << round;
    }
    EXPECT_EQ(player.Close(), 0u);
}

TEST(ScriptsFolder, EmptyOrMissingLeavesOnlyCycleAllAndBlackFrames) {
    for (const bool folderExists : {true, false}) {
        SCOPED_TRACE(folderExists ? "empty" : "missing");
        const PlayerInstallation installation;
        fs::remove_all(installation.Scripts());
        if (folderExists)
            fs::create_directories(installation.Scripts());
        const auto [status, modes] = RunPlayerToTheEnd(installation, L"--vis 2d --list-modes");
        EXPECT_EQ(status, 0u);
        EXPECT_EQ(modes, "Cycle All\n");

        installation.WriteSettings(R"({"Plugins\\Display\\Visualizations": {"Show FPS": 1}})");
        RunningPlayer player(installation, L"--vis 2d");
        ASSERT_TRUE(player.IsShown());
        EXPECT_TRUE(ShowsMostly(player, 0));
        player.SavePicture(folderExists ? L"faults-no-scripts" : L"faults-no-scripts-folder");
        EXPECT_EQ(player.Close(), 0u);
    }
}

}  // namespace
