#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/text/nq_string.h"
#include "vis2d/presets.h"

// Script values size the colour tables; this keeps an absurd one from exhausting memory.
inline constexpr int kMaxGradientSpan = 65536;

inline constexpr const wchar_t* kDefaultGradientText =
    L"{2, 4} [[0xFF0000,0x000000][0x00FF00,0x000000][0x0000FF,0x000000][0xFF0000,0x000000]]";

[[nodiscard]] PresetTable GradientPresets();
// The same with "Take Red", for the two components that draw the waveform as a line.
[[nodiscard]] PresetTable ScopeGradientPresets();

// A grid of colours. Its x axis runs along the thing drawn; its y axis is a cycle position that a component
// advances from frame to frame, so that the colours drift.
class CGradientEx {
public:
    CGradientEx() { SetDefault(); }

    // Red, green, blue and red again, each fading to black. Also reseeds the thread's random generator.
    void SetDefault();

    // The pixel word at a position from 0 to 1 on each axis; black for a grid without entries.
    [[nodiscard]] uint32_t GetColorAt(float x, float y) const;

    // The colours at x = 0, 1 / count, 2 / count ..., valid until the next call. The storage is reused.
    std::span<const uint32_t> BuildTable(float y, int count);

    // "{columns, rows} [[0xRRGGBB,...][...]]".
    [[nodiscard]] NQString ToText() const;
    // Entries that the text leaves out are black. An empty text or absurd counts give the default.
    void FromText(const NQString& text);

private:
    [[nodiscard]] uint32_t Entry(int row, int column) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<uint32_t> m_grid;  // Row after row.
    std::vector<uint32_t> m_table;
};

// The usual drift of a cycle position: once round in 200 frames.
[[nodiscard]] inline float NextCyclePosition(float position) {
    constexpr float kStepPerFrame = 0.005F;
    const float next = position + kStepPerFrame;
    return next >= 1.0F ? 0.0F : next;
}
