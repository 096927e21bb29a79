// The scripts in data/, run without a window on a fixed clock, seed and audio.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "runtime/thread/random_seed.h"
#include "runtime/thread/worker_pool.h"
#include "support/colors.h"
#include "support/heap/checked_heap.h"
#include "support/installation.h"
#include "vis2d/row_bands.h"
#include "vis2d/script_fixture.h"
#include "vis2d/work_slice.h"

namespace {

constexpr int kFramesPerBeat = 20;
// More pixels than the render size holds at the highest quality, in any window.
constexpr NQSize kBeyondTheLargestRenderSize{1600, 1200};
constexpr int64_t kMostRenderPixels = int64_t{kBeyondTheLargestRenderSize.cx} * kBeyondTheLargestRenderSize.cy;

// Plays each script in turn through the one m_script of the fixture, so row bands or an area set
// by a test hold for all scripts after it too.
class ShippedScripts : public ScriptTest {
protected:
    ShippedScripts() {
        m_area = {0, 0, 320, 180};
        SeedRandomOncePerThread();
    }

    // While `test` runs, m_file names the shipped file itself, so a test that writes needs another
    // path. A failed load ends the whole loop, but an ASSERT inside `test` leaves only that
    // script.
    void ForEachScript(const std::function<void()>& test) {
        for (const std::filesystem::path& file : FilesBelow(ScriptsFolder(), L".wzv")) {
            SCOPED_TRACE(file.filename().string());
            m_file = file;
            ASSERT_EQ(m_script.Load(m_file.c_str()), kVisOk);
            test();
        }
    }

    // A steady tone, and with `drums` a hit that dies away.
    void PlayFrame(int frame, bool drums) {
        // Falls from 1 on the beat to about 0.37 after four frames and below 0.01 by the
        // nineteenth.
        const double hit = drums ? std::exp(-(frame % kFramesPerBeat) / 4.0) : 0;
        FakeLegacyData& data = Data();
        // The exact comparison holds because exp(0) is 1; later frames give less, and without
        // drums the hit is 0.
        data.beat = hit == 1;
        data.level = static_cast<int>(hit * 120);
        for (int channel = 0; channel < kAudioChannels; ++channel) {
            // The two waves add up to at most 100 and the spectrum to at most 140, so both fit
            // their 8-bit types.
            for (int i = 0; i < kWaveformSamples; ++i)
                data.audio.waveform[channel][i] =
                    static_cast<int8_t>(30 * std::sin(i * 0.05) + 70 * hit * std::sin(i * 0.01));
            std::ranges::fill(data.audio.spectrum[channel], static_cast<uint8_t>(40 + 100 * hit));
        }
        RenderFrame();
    }

    // The picture three frames after the fourth beat.
    std::vector<uint32_t> Play(bool drums) {
        // Seeded before the load, so that whatever loading or drawing takes from std::rand is the
        // same in each run.
        std::srand(1);
        m_script.Load(m_file.c_str());
        // Creates the data object that PlayFrame fills and starts the pictures loading; waiting
        // for them keeps the speed of the disk out of the result.
        RenderFrame();
        WaitForPictures();
        // Frames 0 to 63, with beats at 0, 20, 40 and 60; the hit is then still at about 0.47.
        for (int frame = 0; frame <= 3 * kFramesPerBeat + 3; ++frame)
            PlayFrame(frame, drums);
        return CopyPixels(Frame());
    }

    // Visits a group before its children, and passes groups to `visit` as well as components.
    static void ForEachPiece(const CVisLayerGroup& group, const std::function<void(const CVisLayerPiece&)>& visit) {
        for (const auto& piece : group.GetChildren()) {
            visit(*piece);
            if (piece->GetGroup())
                ForEachPiece(*piece->GetGroup(), visit);
        }
    }
};

TEST_F(ShippedScripts, AreLitRepeatableAndFollowTheBeat) {
    ForEachScript([&] {
        const std::vector<uint32_t> picture = Play(/*drums=*/true);
        const auto bright = std::ranges::count_if(picture, IsBright);
        EXPECT_GT(bright, std::ssize(picture) / 100);
        EXPECT_TRUE(Play(/*drums=*/true) == picture);

        const std::vector<uint32_t> calm = Play(/*drums=*/false);
        int changed = 0;
        // Compares the top three bits of each color channel, so small shifts mostly do not count:
        // 0x20 and 0x3F are alike, though 0x1F and 0x20 differ.
        for (size_t i = 0; i < picture.size(); ++i)
            changed += ((picture[i] ^ calm[i]) & 0xE0E0E0) != 0;
        EXPECT_GT(changed, std::ssize(picture) / 100);
    });
}

TEST_F(ShippedScripts, PlayTheSamePictureHoweverTheirPassesAreCut) {
    NQWorkerPool workers(4);
    ForEachScript([&] {
        m_script.SetRowBands(CRowBands());
        const std::vector<uint32_t> picture = Play(/*drums=*/true);
        // Seven bands do not divide the 180 rows evenly and outnumber the pool's four threads.
        m_script.SetRowBands(CRowBands(&workers, 7));
        EXPECT_TRUE(Play(/*drums=*/true) == picture);
    });
    // The pool ends with this function but m_script lives on in the fixture, so the script must
    // let go of it first.
    m_script.SetRowBands(CRowBands());
}

TEST_F(ShippedScripts, AllocateNothingInAnOrdinaryFrame) {
    ForEachScript([&] {
        if (Outline(Root()).find(L"Text") != std::wstring::npos)
            return;
        // Lets buffers and pictures reach their lasting size before counting starts; the 20 frames
        // that follow cover one whole beat.
        Play(/*drums=*/true);
        const size_t before = CountHeapAllocations();
        for (int frame = 0; frame < kFramesPerBeat; ++frame)
            PlayFrame(frame, /*drums=*/true);
        EXPECT_EQ(CountHeapAllocations(), before);
    });
}

TEST_F(ShippedScripts, SurviveDamageAnywhereInTheirFiles) {
    constexpr std::string_view kJunk = "<>/\"&;|=-.09e({,";
    m_area = {0, 0, 33, 21};
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    const std::filesystem::path copy = m_folder / L"damaged.wzv";
    ForEachScript([&] {
        for (int round = 0; round < 30; ++round) {
            std::string text = ReadWholeFile(m_file);
            for (int i = 0; i < 8; ++i)
                text[random() % text.size()] = kJunk[random() % kJunk.size()];
            // Every fifth round, from round 0 on, also cuts the text at a random length, which may
            // be zero.
            WriteWholeFile(copy, round % 5 ? text : text.substr(0, random() % text.size()));
            // The result is ignored, since damaged text may load or fail; in both cases the next
            // frame must succeed.
            m_script.Load(copy.c_str());
            ASSERT_EQ(RenderFrame(), kVisOk);
            PlayFrame(0, /*drums=*/true);
        }
    });
}

// A mistake in an equation only switches it off, so it might never be noticed.
TEST_F(ShippedScripts, HaveNoFaultyEquationsAndShowOffEveryComponent) {
    std::set<std::wstring> kinds;
    std::set<std::wstring> outputModes;
    ForEachScript([&] {
        ForEachPiece(Root(), [&](const CVisLayerPiece& piece) {
            if (piece.GetGroup())
                outputModes.insert(PropertyOf(piece, L"OutputMode"));
            else
                kinds.insert(piece.GetComponent()->GetName());

            CVisPropertyList list;
            piece.GetProperties(list);
            for (const CVisPropertyRecord& record : list.GetRecords()) {
                if (!record.name.EndsWith(L"Equation"))
                    continue;
                for (const NQString& equation : SplitText(record.value, L"|")) {
                    // A new evaluator for each equation, so that no earlier result can stand in
                    // for a failed one.
                    CMathEvaluator evaluator;
                    evaluator.Compile(equation);
                    EXPECT_TRUE(equation.IsEmpty() || evaluator.IsCompiled()) << equation.GetString();
                }
            }
        });
    });
    // Names repeat across scripts but count once in the set, so the sizes match only if each kind
    // is used somewhere.
    EXPECT_EQ(std::ssize(kinds), m_script.GetComponentManager().GetCount());
    EXPECT_THAT(outputModes, testing::ElementsAre(L"0", L"1", L"2"));
}

// A map made over two paints would leave the first picture as it was, unlike the shipped scripts' of old.
TEST_F(ShippedScripts, MakeTheirMapsInOnePaintAtTheLargestRenderSize) {
    int maps = 0;
    ForEachScript([&] {
        ForEachPiece(Root(), [&](const CVisLayerPiece& piece) {
            const CVisComponent* component = piece.GetComponent();
            if (!component || (component->GetName() != std::wstring_view(L"Transform") &&
                               component->GetName() != std::wstring_view(L"Super Transform")))
                return;
            for (const NQString& equation : SplitText(PropertyOf(piece, L"TransformEquation").c_str(), L"|")) {
                CMathEvaluator evaluator;
                evaluator.Compile(equation);
                // Takes one evaluation for each of 1,920,000 pixels, so every step in an equation
                // costs that many of the slice's steps.
                EXPECT_LE(StepsOf(evaluator) * kMostRenderPixels, kMapSlice.steps) << equation.GetString();
                ++maps;
            }
        });
    });
    // Without this the test would pass unnoticed if the names above matched no component.
    EXPECT_GT(maps, 0);
}

// What docs/scripts.md says they hold of their budget at the highest quality, in any window, with as many threads in
// a paint as the player ever gives it: the transforms hold a copy of their equations for each.
TEST_F(ShippedScripts, HoldAtMostNinetyMegabytesOfTheirBudget) {
    constexpr int64_t kMostBytes = int64_t{90} << 20;
    NQWorkerPool workers(kMostPaintThreads);
    m_script.SetRowBands(BandsOfWorkers(workers));
    m_area = NQRect::OfSize(kBeyondTheLargestRenderSize);
    ForEachScript([&] {
        std::srand(1);
        RenderFrame();
        // Read after the first frame and after each later one, as the use may fall again; the
        // largest reading is held against the limit of 94,371,840 bytes.
        int64_t most = m_script.GetMemoryBudget().GetUsedBytes();
        for (int frame = 0; frame < kFramesPerBeat; ++frame) {
            PlayFrame(frame, /*drums=*/true);
            most = std::max(most, m_script.GetMemoryBudget().GetUsedBytes());
        }
        EXPECT_LE(most, kMostBytes);
    });
    m_script.SetRowBands(CRowBands());
}

}  // namespace
