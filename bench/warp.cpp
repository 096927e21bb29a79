// The passes of the three transforms beside plain per-byte loops and beside a copy of the frame, and their map builds.

#include <cstring>
#include <numeric>

#include "timing.h"
#include "vis2d/components/warp/centered_map.h"
#include "vis2d/components/warp/displacement_grid.h"
#include "vis2d/components/warp/transform_map.h"
#include "vis2d/plain_warps.h"
#include "vis2d/row_bands.h"

namespace {

constexpr NQSize kSize{1478, 831};
constexpr const wchar_t* kSwirl = L"r=r+0.07*((1.0-d)^4);d=d*0.98";
constexpr const wchar_t* kAtom = L"d=d-(cos(r*50)/10);r=r-(sin(d*50)/10)";
constexpr Shading kShading{.fade = {204, 204, 204, 0}, .add = {}};
// Must stay equal to the fade of kShading, or the plain loops would compute another picture than
// the passes they are compared with.
constexpr plain::Words kPlainFade{204, 204, 204, 0};

// In one go, as a paint that cannot wait makes it.
template <class Map, class... Equation>
void BuildWhole(Map& map, Equation&... equation) {
    WorkSlice whole(kWholeWork);
    // The pack is empty for a TransformMap, which took its equation in its constructor, and holds
    // one compiled equation for a CenteredMap.
    KeepResult(map.Build(equation..., whole, nullptr));
}

// Keeps the pixels and the compiled equations that the timings share. Each pass is prepared in a
// fast and a plain version of the same effect before Race starts the clock, so the cost of
// building a map stays out of its time. TimeMapBuilds measures that cost by itself.
class WarpBench {
public:
    WarpBench() {
        // Gives each pixel its own index as its value, from 0 to 1,228,217, so that no two are
        // alike.
        std::iota(m_source.begin(), m_source.end(), 0);
        m_swirl.Compile(kSwirl);
        m_atom.Compile(kAtom);
    }

    void TimeTransform() {
        const NQRect region = NQRect::OfSize(kSize);
        const TransformShift shift{.scroll = {3, -2}, .zoom = {20, 20}};
        TransformMap fast(kSize, kSwirl, {});
        BuildWhole(fast);
        const plain::Transform slow(kSize.cx, kSize.cy, kSwirl, 2, true, 0, 0);
        Race(
            "Transform", [&] { fast.Apply(m_frame, region, shift, kShading.fade); },
            [&] { slow.Pass(m_plainFrame, region, shift.scroll, shift.zoom, kPlainFade); });
    }

    void TimeDynamicTransform(const char* name, RemapEdges edges) {
        DisplacementGrid fast(kSize);
        fast.Update(m_swirl, nullptr);
        const plain::DynamicTransform slow(kSize.cx, kSize.cy, m_swirl);
        Race(
            name, [&] { fast.Remap(m_frame, edges, kShading); }, [&] { slow.Pass(m_plainFrame, PlainOptions(edges)); });
    }

    // A turn of 0.05 radians, and with `zoom` a magnification by 1024 / 1000.
    void TimeSuperTransform(const char* name, RemapEdges edges, bool zoom = false) {
        constexpr int kZoomedScale = 1000;
        // The plain version takes the zoom as the share by which the scale falls short of one:
        // (1024 - 1000) / 1024, or about 0.023.
        constexpr float kZoom = (kFractionOne - kZoomedScale) / float{kFractionOne};
        CenteredMap fast(kSize);
        fast.Restart();
        BuildWhole(fast, m_swirl);
        const plain::SuperTransform slow(kSize.cx, kSize.cy, m_swirl);
        const int scale = zoom ? kZoomedScale : kFractionOne;
        // The turn in parts of 1024, cut to whole numbers: sin 0.05 * 1024 = 51.18 and cos 0.05 *
        // 1024 = 1022.72. A change of the angle has to be made here and in the plain motion below.
        const MapMotion motion{.sine = 51, .cosine = 1022, .scaleX = scale, .scaleY = scale};
        const float sameZoom = zoom ? kZoom : 0;
        const plain::SuperTransform::Motion sameMotion{0, 0, sameZoom, sameZoom, 0.05F};
        Race(
            name, [&] { fast.Remap(m_frame, motion, edges, kShading); },
            [&] { slow.Pass(m_plainFrame, PlainOptions(edges), sameMotion); });
    }

    void TimeMapBuilds() {
        // Both are constructed once, outside the timing. The TransformMap below is constructed
        // within each timed call, because its equation goes in through the constructor.
        CenteredMap map(kSize);
        DisplacementGrid grid(kSize);
        PrintTime("Transform: map of \"Atom\"", SecondsPerCall([] {
                      TransformMap atom(kSize, kAtom, {});
                      BuildWhole(atom);
                  }));
        PrintTime("Super Transform: switch to \"Atom\"", SecondsPerCall([&] {
                      map.Restart();
                      BuildWhole(map, m_atom);
                  }));
        PrintTime("Dynamic Transform: grid of \"Atom\"", SecondsPerCall([&] { grid.Update(m_atom, nullptr); }));
    }

private:
    static plain::RemapOptions PlainOptions(RemapEdges edges) { return {edges == RemapEdges::Clip, kPlainFade, {}}; }

    // With the processor's widest lanes, and beside it with four.
    void Race(const char* name, auto fast, auto slow) {
        // The yardstick for moving the frame's memory alone: 1478 * 831 pixels of four bytes,
        // about 4.9 MB.
        const auto copy = [this] {
            std::memcpy(m_destination.data(), m_source.data(), m_source.size() * sizeof(uint32_t));
            KeepResult(m_destination);
        };
        // Contenders take turns, so this one has to put the choice of lanes back after each call.
        // Otherwise the next run of `fast`, and the lane count in the report, would be those of
        // four lanes.
        const auto narrow = [&] {
            ChooseLaneWidth(4);
            fast();
            ChooseLaneWidth(0);
        };
        // The times come back in the order of the arguments. With 0.5 ms for ours, 4 ms for the
        // plain loop and 0.25 ms for the copy, the line reads 1/8.0 of the plain loop and 2.0
        // times a copy.
        const auto [ours, ourNarrow, plainLoop, frameCopy] = SecondsPerCallInTurns(fast, narrow, slow, copy);
        std::printf("%-28s %6.2f ms   1/%.1f of the plain loop   %.1f times a copy   %d lanes; 4 lanes: %.1f times\n",
                    name, ours * 1e3, plainLoop / ours, ours / frameCopy, GetLaneWidth(), ourNarrow / frameCopy);
    }

    // The two frames below hold pointers into these vectors, so the vectors must be declared first
    // and never resized. Both frames share them, which lets the fast and the plain passes work on
    // the same memory.
    std::vector<uint32_t> m_source = std::vector<uint32_t>(kSize.cx * kSize.cy);
    std::vector<uint32_t> m_destination = m_source;
    WarpFrame m_frame{m_source.data(), m_destination.data(), kSize};
    plain::Frame m_plainFrame{m_source.data(), m_destination.data(), kSize.cx, kSize.cy};
    CMathEvaluator m_swirl;
    CMathEvaluator m_atom;
};

}  // namespace

int wmain() {
    std::printf("%d x %d pixels\n", kSize.cx, kSize.cy);
    WarpBench bench;
    const auto timePasses = [&] {
        bench.TimeTransform();
        bench.TimeDynamicTransform("Dynamic Transform, wrapping", RemapEdges::Wrap);
        bench.TimeDynamicTransform("Dynamic Transform, clipping", RemapEdges::Clip);
        bench.TimeSuperTransform("Super Transform, wrapping", RemapEdges::Wrap);
        bench.TimeSuperTransform("Super Transform, clipping", RemapEdges::Clip);
        bench.TimeSuperTransform("Super Transform, zooming", RemapEdges::Wrap, /*zoom=*/true);
    };
    timePasses();
    bench.TimeMapBuilds();

    // As a paint of the 2D visualization runs them.
    NQWorkerPool workers(NQWorkerPool::ThreadsForProcessors(kMostPaintThreads));
    const CRowBands bands = BandsOfWorkers(workers);
    // Lives until the end of the function, so the second round of passes and map builds runs
    // within its scope, while the first ran before it.
    const CPaintBandsScope paint(bands);
    std::printf("In %d bands on %d threads\n", bands.GetBandCount(), workers.GetThreadCount());
    timePasses();
    bench.TimeMapBuilds();
    return 0;
}
