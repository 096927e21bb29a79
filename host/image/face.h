#pragma once

#include <compare>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "core/object/critical_section.h"
#include "image/dib.h"

struct FaceKey {
    auto operator<=>(const FaceKey&) const = default;

    std::wstring name;
    int32_t height = 0;  // Of the characters, without the leading.
    int32_t weight = FW_NORMAL;
    bool italic = false;
    bool strikeout = false;
};

// A typeface in one size and style. Safe on any thread.
class Face {
public:
    explicit Face(const FaceKey& key);

    [[nodiscard]] const FaceKey& Key() const { return m_key; }
    [[nodiscard]] HFONT Handle() const { return m_font.Get(); }
    [[nodiscard]] int32_t Ascent() const { return m_metrics.tmAscent; }
    [[nodiscard]] int32_t Descent() const { return m_metrics.tmDescent; }
    [[nodiscard]] int32_t LineHeight() const { return m_metrics.tmHeight; }
    [[nodiscard]] int32_t AverageWidth() const { return m_metrics.tmAveCharWidth; }

    // How far each code unit moves the pen.
    void Measure(std::wstring_view text, std::span<int> advances);
    // `corner` is the top left of the line.
    void Draw(const Canvas& canvas, const NQPoint& corner, std::wstring_view text, std::span<const int> advances,
              uint32_t pixel);

private:
    [[nodiscard]] bool PrepareMask(const NQSize& size);

    const FaceKey m_key;
    UniqueFont m_font;
    TEXTMETRICW m_metrics{};

    NQCriticalSection m_lock;
    Dib m_mask;  // GDI knows no alpha, so it draws white on black here and the result serves as coverage.
};

// Making a face is slow and callers ask for the same few in every frame.
class FaceCache {
public:
    [[nodiscard]] std::shared_ptr<Face> Get(FaceKey key);

private:
    NQCriticalSection m_lock;
    std::map<FaceKey, std::shared_ptr<Face>> m_faces;
};
