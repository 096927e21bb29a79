/*
 * Tests the common base of the visualizations through a small subclass with two modes and a player
 * that counts what it is asked for. The subclass records the chosen mode, which the base turns
 * into property answers; the player hands out prepared values and counts how many hosts are made
 * and released. The last test covers settings, which are stored only once the key under the
 * visualization's name exists.
 */
#include "plugin/base/visualization_base.h"

#include <gtest/gtest.h>

#include "base/bstr.h"
#include "support/application.h"
#include "support/installation.h"

namespace {

class TwoModes final : public NQVisualizationBase {
public:
    using NQVisualizationBase::NQVisualizationBase;

    NQString GetName() const override { return L"Two Modes"; }
    // Leaves current alone until a mode has been chosen; the property then reads as empty.
    void GetModes(NQStringArray& modes, int32_t& current) override {
        modes.Add(L"Calm");
        modes.Add(L"Wild");
        if (chosen)
            current = *chosen;
    }
    bool SetMode(const NQString& mode) override {
        // A refused mode sets index 2, just past the two entries (0 and 1), to test how the base
        // answers for an index without a name.
        chosen = mode == L"Wild" ? 1 : 2;
        return mode == L"Wild";
    }

    // Copies the text before the temporary owner frees the string at the end of the statement.
    std::wstring Property(const wchar_t* name) { return std::wstring(UniqueBstr(GetProperty(name)).View()); }

    std::optional<int32_t> chosen;
};

// Is its own host object.
struct CountingPlayer final : INQVisualizationHostFactory, INQVisualizationHost {
    INQVisualizationHost* CreateHost(INQVisualization*) override { return ++hostsMade, this; }
    void DeletingDestructor(uint32_t flags) override { hostsFreed += flags == kFreeObject; }
    void Update() override {}
    const int8_t* GetWaveform() override { return nullptr; }
    const uint8_t* GetSpectrum() override { return nullptr; }
    // Hands each prepared string over once and forgets it, so a further query gets null and not a
    // string that may already be freed.
    BSTR GetValue(const wchar_t*) override { return std::exchange(nextValue, nullptr); }
    INQImage* GetImage() override { return nullptr; }

    BSTR nextValue = nullptr;
    int hostsMade = 0;
    int hostsFreed = 0;
};

TEST(VisualizationBase, AnswersPropertiesInAnyCase) {
    TwoModes visualization(nullptr);
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"version", L"3"},       {L"DISPLAY name", L"Two Modes"},
        {L"Modes", L"Calm|Wild"}, {L"Current Mode", L""},
        {L"Other", L""},          {nullptr, L""},
    };
    for (const auto& [name, answer] : cases)
        EXPECT_EQ(visualization.Property(name), answer);

    EXPECT_FALSE(visualization.SetProperty(L"Version", L"Wild"));
    // Still empty, so the refused write never reached SetMode.
    EXPECT_FALSE(visualization.chosen);
    EXPECT_TRUE(visualization.SetProperty(L"current MODE", L"Wild"));
    EXPECT_EQ(visualization.Property(kPropertyCurrentMode), L"Wild");
    EXPECT_FALSE(visualization.SetProperty(kPropertyCurrentMode, L"Past the end"));
    EXPECT_EQ(visualization.Property(kPropertyCurrentMode), L"");
}

TEST(VisualizationBase, MakesOneHostAtTheFirstQueryAndBearsBadAnswers) {
    CountingPlayer player;
    {
        TwoModes visualization(&player);
        EXPECT_EQ(player.hostsMade, 0);
        // The answers run in sequence, each against the state left by the one before: -1 is no
        // change at the start, 7 is one, a second 7 is not, unreadable text is one, and a null
        // after it is not.
        const std::pair<const wchar_t*, bool> counters[] = {
            {L"-1", false}, {L"7", true}, {L"7", false}, {L"junk", true}, {nullptr, false},
        };
        for (const auto& [counter, changed] : counters) {
            player.nextValue = ::SysAllocString(counter);
            EXPECT_EQ(visualization.HasFileChanged(), changed) << counter;
        }
        // An address that cannot be read stands for a broken player; the query must come back
        // empty instead of crashing.
        player.nextValue = reinterpret_cast<BSTR>(16);
        EXPECT_TRUE(visualization.GetHostValue(L"Artist").IsEmpty());
        EXPECT_EQ(player.hostsFreed, 0);
    }
    // The inner scope has ended, so the visualization's destructor has released its host by now.
    EXPECT_EQ(player.hostsMade, 1);
    EXPECT_EQ(player.hostsFreed, 1);
    EXPECT_TRUE(TwoModes(nullptr).GetHostValue(L"Artist").IsEmpty());
}

TEST(VisualizationBase, KeepsSettingsAndDataUnderItsName) {
    TwoModes visualization(nullptr);
    visualization.WriteSetting(L"Speed", L"dropped");
    EXPECT_EQ(visualization.ReadSetting(L"Speed", L"default").View(), L"default");

    // The first write was dropped because this key was missing; once it exists, the same call
    // keeps its value.
    OpenSettingsKey(L"Plugins\\Display\\Two Modes", NQCreate::IfMissing).Prepare();
    visualization.WriteSetting(L"Speed", L"kept");
    EXPECT_EQ(visualization.ReadSetting(L"Speed", L"default").View(), L"kept");
    // Removes the key again so that later tests do not find it.
    OpenSettingsKey(kDisplayPluginsKey).DeleteSubKey(L"Two Modes");

    EXPECT_EQ(visualization.GetDataFolder().View(), (InstallationFolder() / L"Visualizations\\Two Modes\\").native());
}

}  // namespace
