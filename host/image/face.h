#pragma once

#include <compare>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/object/critical_section.h"
#include "image/dib.h"

struct FaceKey {
    auto operator<=>(const FaceKey&) const = default;  // NOLINT(modernize-use-nullptr): the compiler writes this one

    std::wstring name;
    int32_t height = 0;  // Of the characters, without the leading.
    int32_t weight = FW_NORMAL;
    bool italic = false;
    bool strikeout = false;
};

// A typeface in one size and style. Safe on any thread.
//
// Small text is drawn several times too large and averaged down. That keeps the letters' true shapes and weight, which
// GDI's grid fitting turns spindly, and gives the same look on every system.
class Face {
public:
    explicit Face(const FaceKey& key);

    [[nodiscard]] const FaceKey& Key() const { return m_key; }
    [[nodiscard]] HFONT Handle() const { return m_font.Get(); }
    [[nodiscard]] int32_t Ascent() const { return ToPixels(m_metrics.tmAscent); }
    [[nodiscard]] int32_t Descent() const { return ToPixels(m_metrics.tmDescent); }
    [[nodiscard]] int32_t LineHeight() const { return Ascent() + Descent(); }
    [[nodiscard]] int32_t AverageWidth() const { return ToPixels(m_metrics.tmAveCharWidth); }

    // How far each code unit moves the pen.
    void Measure(std::wstring_view text, std::span<int> advances);
    // `corner` is the top left of the line.
    void Draw(const Canvas& canvas, const NQPoint& corner, std::wstring_view text, std::span<const int> advances,
              uint32_t pixel);

private:
    [[nodiscard]] int32_t ToPixels(int32_t samples) const { return (samples + m_samples / 2) / m_samples; }
    [[nodiscard]] std::vector<int> MeasureInSamples(std::wstring_view text);
    [[nodiscard]] bool PrepareMask(const NQSize& size);
    void DrawMask(const NQPoint& corner, const NQSize& size, std::wstring_view text, std::span<const int> advances);

    const FaceKey m_key;
    const int32_t m_samples;  // For each pixel, in either direction.
    UniqueFont m_font;
    UniqueFont m_maskFont;
    TEXTMETRICW m_metrics{};  // In samples.

    NQCriticalSection m_lock;
    Dib m_mask;  // GDI knows no alpha, so it draws white on black here and the result serves as coverage.
};

// Making a face is slow and callers ask for the same few in every frame. Once it holds its capacity, each new face
// takes the place of the one asked for longest ago that no font uses, so that the cache stays that size. While fonts
// use every face, it grows instead.
class FaceCache {
public:
    static constexpr size_t kCapacity = 48;

    [[nodiscard]] std::shared_ptr<Face> Get(FaceKey key);

private:
    struct Entry {
        std::shared_ptr<Face> face;
        uint64_t lastAsked = 0;  // In calls of Get.
    };

    // False when fonts use every face.
    bool LetOneGo();

    NQCriticalSection m_lock;
    std::map<FaceKey, Entry> m_faces;
    uint64_t m_calls = 0;
};
