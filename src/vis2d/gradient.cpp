/*
 * Reads a gradient from its script text into a grid of colours, samples the grid and writes it
 * back as text. FromText fills the grid or falls back to SetDefault; BuildTable then calls
 * GetColorAt for each step along x, which mixes the four entries around the position. The column
 * and row counts must always match the size of the grid, because Entry computes its index from
 * them without an upper check.
 */
#include "vis2d/gradient.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "vis2d/pixel_math.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_clock.h"

namespace {

// Far beyond any real gradient; filling and writing a larger grid would stall the player.
constexpr int64_t kMaxGridEntries = 1 << 20;

// Kept apart so that kCommonPresets can leave it out by name.
constexpr Preset kScopeOnlyPreset = {L"Take Red", L"{2, 1} [[0xC00000,0x800000]]"};

constexpr auto kScopePresets = std::to_array<Preset>({
    {L"Rainbow Cycle", kDefaultGradientText},
    {L"America", L"{3, 1} [[0xFF0000,0xFFFFFF,0x0000FF]]"},
    {L"Night Life", L"{2, 1} [[0x4F2F4F,0xFF7C00]]"},
    {L"Yellow Metal", L"{3, 1} [[0xC0C0C0,0xFFE743, 0xFFFFFF]]"},
    {L"Purple Dance", L"{2, 1} [[0xFF40FF,0x4040FF]]"},
    {L"Pine", L"{2, 1} [[0x014701, 0x008000]]"},
    {L"Sundance", L"{3, 1} [[0x9500C0,0xFF7D43,0xFFFF40]]"},
    {L"Fire (1)", L"{3, 1} [[0xFF0000,0xFFFF00,0xFF0000]]"},
    {L"RGB", L"{3, 1} [[0xFF0000,0x00FF00,0x0000FF]]"},
    {L"Red-Pink", L"{4, 1} [[0xD8A8A8,0x800000,0xEFD5D5,0xFFC1C1]]"},
    {L"Candy Cane", L"{8, 1} [[0xFF0000,0xFFFFFF,0xFF0000,0xFFFFFF,0xFF0000,0xFFFFFF,0xFF0000,0xFFFFFF]]"},
    {L"Take Blue", L"{2, 1} [[0x0000C0,0x000080]]"},
    kScopeOnlyPreset,
    {L"Black-White", L"{2, 1} [[0x000000,0xFFFFFF]]"},
    {L"White-Black", L"{2, 1} [[0xFFFFFF,0x000000]]"},
});

// The array has room for all scope presets but one, so exactly one name must match: 15 presets
// give 14. With no match the copy would overrun the array and fail to compile.
constexpr auto kCommonPresets = [] {
    std::array<Preset, kScopePresets.size() - 1> presets{};
    std::ranges::copy_if(kScopePresets, presets.begin(),
                         [](const Preset& preset) { return std::wstring_view(preset.name) != kScopeOnlyPreset.name; });
    return presets;
}();

// A position along one axis: between the entries `index` and `index + 1`, with the weight of the second.
// An axis of one entry gives index -1 and weight 1.
struct AxisPosition {
    AxisPosition(int entries, float position) {
        const float scaled = static_cast<float>(entries - 1) * position;
        // The limit keeps `index + 1` inside the grid at position 1: four entries give scaled 3,
        // index 2 and weight 1, which is exactly the last entry. Position 0.5 gives index 1 and
        // weight 0.5.
        index = std::min(TruncateToInt(scaled), entries - 2);
        weight = scaled - static_cast<float>(index);
    }

    int index;
    float weight;
};

// Each channel is truncated by itself, so a mix of equal colours can come out a little darker.
uint32_t Weigh(uint32_t color, float weight) {
    // Half of 0xFF is 127.5 and becomes 127, so two halves add up to 254. The top byte of the word
    // is dropped.
    const auto channel = [&](int shift) {
        return static_cast<uint32_t>(TruncateToInt(static_cast<float>(color >> shift & 0xFF) * weight)) << shift;
    };
    return channel(16) + channel(8) + channel(0);
}

// The character must not be the terminator, which is what ends the loop on a text made up of it.
const wchar_t* SkipAll(const wchar_t* text, wchar_t character) {
    while (*text == character)
        ++text;
    return text;
}

// The end of the text when the character does not come.
const wchar_t* After(const wchar_t* text, wchar_t character) {
    const wchar_t* found = std::wcschr(text, character);
    // The empty literal lets a parser carry on through a text that ends early, finding nothing at
    // each further step.
    return found ? found + 1 : L"";
}

}  // namespace

PresetTable GradientPresets() {
    return kCommonPresets;
}

PresetTable ScopeGradientPresets() {
    return kScopePresets;
}

void CGradientEx::SetDefault() {
    m_columns = 2;
    m_rows = 4;
    // Four rows of two columns, the same grid as in kDefaultGradientText.
    m_grid = {0xFF0000, 0, 0x00FF00, 0, 0x0000FF, 0, 0xFF0000, 0};
    SeedRandomFromClock();
}

uint32_t CGradientEx::Entry(int row, int column) const {
    // Negative indices come from axes with one entry, where the weight of that side is 0.
    return row < 0 || column < 0 ? 0 : m_grid[row * m_columns + column];
}

uint32_t CGradientEx::GetColorAt(float x, float y) const {
    if (m_grid.empty())
        return 0;
    // The bindings follow the order of AxisPosition's fields. In "Take Red" at x = 0.5 the only
    // row counts in full as `row + 1`, and the columns give 0x60 + 0x40 = 0xA0 of red.
    const auto [column, right] = AxisPosition(m_columns, x);
    const auto [row, below] = AxisPosition(m_rows, y);
    return Weigh(Entry(row, column), (1 - right) * (1 - below)) + Weigh(Entry(row, column + 1), (1 - below) * right) +
           Weigh(Entry(row + 1, column), (1 - right) * below) + Weigh(Entry(row + 1, column + 1), below * right);
}

std::span<const uint32_t> CGradientEx::BuildTable(float y, int count) {
    m_table.resize(count);
    // Dividing by `count` leaves x = 1 out: a count of 4 samples 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < count; ++i)
        m_table[i] = GetColorAt(static_cast<float>(i) / static_cast<float>(count), y);
    return m_table;
}

NQString CGradientEx::ToText() const {
    NQString text = NQFormat(L"{%d, %d} [", m_columns, m_rows);
    for (int row = 0; row < m_rows; ++row) {
        NQStringArray entries;
        for (int column = 0; column < m_columns; ++column)
            entries.Add(ColorToText(Entry(row, column)));
        text += L"[" + entries.Join(L",") + L"]";
    }
    return text + L"]";
}

void CGradientEx::FromText(const NQString& text) {
    const wchar_t* rest = SkipAll(text, L'{');
    const int64_t columns = NQTextToInt(rest);
    // Without any comma the same number is read again, so "{3}" means three columns and three
    // rows.
    if (std::wcschr(rest, L','))
        rest = After(rest, L',');
    const int64_t rows = NQTextToInt(rest);
    // The counts are also checked singly, because a zero makes the product 0 however large the
    // other one is. Nothing has been changed yet when the default takes over.
    if (text.IsEmpty() || columns < 0 || rows < 0 || std::max({columns, rows, columns * rows}) > kMaxGridEntries)
        return SetDefault();

    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows);
    m_grid.clear();
    rest = After(rest, L'[');
    for (int row = 0; row < m_rows; ++row) {
        rest = SkipAll(rest, L'[');
        for (int column = 0; column < m_columns; ++column) {
            // Some presets have a blank after the comma, as in "0x014701, 0x008000".
            m_grid.push_back(TextToColor(SkipAll(rest, L' ')));
            // The last column looks for the bracket instead, which skips surplus entries in the
            // row.
            rest = After(rest, column + 1 < m_columns ? L',' : L']');
        }
        rest = SkipAll(rest, L']');
    }
}
