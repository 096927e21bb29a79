// How fast a group's picture lands on its parent's, beside a plain loop and a copy of the frame.

#include <cstdio>
#include <cstring>
#include <vector>

#include "timing.h"
#include "vis2d/plain_blend.h"
#include "vis2d/row_bands.h"
#include "vis2d/vector_lanes.h"
#include "vis2d/vis_test_support.h"

namespace {

constexpr NQSize kFrame{1478, 831};  // A full-HD window at the highest quality.
constexpr uint32_t kTransparentColor = 0;

template <PixelBlend Blend>
void Measure(const char* name) {
    std::vector<uint32_t> source(kFrame.cx * kFrame.cy);
    std::vector<uint32_t> destination(source.size());
    FillWithNoise(source, 1);
    // Every sixteenth source pixel, 76,764 of the 1,228,218, takes the transparent colour, so each
    // blend also meets the case that its third argument names.
    for (size_t i = 0; i < source.size(); i += 16)
        source[i] = kTransparentColor;

    // In the paint's bands, as a group lands on its parent's.
    const auto rowByRow = [&](auto blendRow) {
        // The row function is copied into the inner closure, because the parameter ends when
        // `rowByRow` returns. The two pictures are held by reference and last as long as this
        // call.
        return [&, blendRow] {
            PaintBands().Run({0, kFrame.cy}, [&](RowBand rows, int) {
                // `rows.end` is the first row after the band: rows 2 to 4 start at pixel 2956 and
                // stop before 5912, so bands share no pixel.
                for (size_t start = size_t{kFrame.cx} * rows.first; start < size_t{kFrame.cx} * rows.end;
                     start += kFrame.cx)
                    blendRow(&destination[start], std::span<const uint32_t>(&source[start], kFrame.cx));
            });
            KeepResult(destination[0]);
        };
    };
    const auto fastRows = rowByRow([](uint32_t* to, auto from) { BlendPixels(to, from, kTransparentColor, Blend); });
    const auto [fast, narrow, plain, copy] = SecondsPerCallInTurns(
        fastRows,
        [&] {
            // The lane width outlasts this closure. Without the reset to 0, the next turn of
            // `fastRows` would run at 4 lanes too, and the line printed below would report that
            // width.
            ChooseLaneWidth(4);
            fastRows();
            ChooseLaneWidth(0);
        },
        rowByRow([](uint32_t* to, auto from) { PlainBlendPixels<Blend>(to, from, kTransparentColor); }),
        [&] {
            std::memcpy(destination.data(), source.data(), source.size() * sizeof(uint32_t));
            KeepResult(destination[0]);
        });
    std::printf("%-6s %6.2f ms   1/%.1f of the plain loop   %.2f times memcpy   %d lanes; 4 lanes: %.2f times\n", name,
                fast * 1e3, plain / fast, fast / copy, GetLaneWidth(), narrow / copy);
}

}  // namespace

int wmain() {
    Measure<PixelBlend::Average>("Blend");
    Measure<PixelBlend::Add>("Add");

    // The two measures above ran before this scope existed. From here the same `PaintBands()` call
    // in them finds these bands. The pool is declared first, so it is destroyed last, after the
    // scope and the bands that were made from it.
    NQWorkerPool workers(NQWorkerPool::ThreadsForProcessors(kMostPaintThreads));
    const CRowBands bands = BandsOfWorkers(workers);
    const CPaintBandsScope paint(bands);
    std::printf("In %d bands on %d threads\n", bands.GetBandCount(), workers.GetThreadCount());
    Measure<PixelBlend::Average>("Blend");
    Measure<PixelBlend::Add>("Add");
    return 0;
}
