#pragma once

#include <optional>

#include "ui/core/paint/font.h"

class NQEditCtrlData;
class NQEditCtrlToken;

// How a run of pieces looks. What it leaves open is the control's.
struct NQEditCtrlTextDrawFormat {
    NQFontHandle font;
    std::optional<NQColor> color;
    bool underline = false;
};

// One drawn character. It is carved from the layout's pool and never destroyed.
struct NQEditCtrlTextDrawPiece {
    enum Flags : uint32_t {
        kLastOfToken = 1,
        kSpellingChecked = 2,
        kMisspelled = 4,
        kLink = 8,  // Or a field's label.
        kLinkWithControlKey = 16,
    };

    static constexpr int32_t kNoOffset = -1;
    static constexpr wchar_t kBullet = 0x25CF;

    void Measure(NQEditCtrlData& owner);
    void Paint(const NQEditCtrlData& owner, INQImage& surface, const NQRect& rect, bool hot) const;

    [[nodiscard]] int32_t GetRight() const { return x + width; }
    [[nodiscard]] int32_t GetUnitCount() const { return secondUnit ? 2 : character ? 1 : 0; }
    // Where in the markup the tags that apply to it are open.
    [[nodiscard]] int32_t GetMarkupPosition() const { return fieldStart != kNoOffset ? fieldStart : offset; }
    // Whether it answers the mouse just now.
    [[nodiscard]] bool IsActiveLink() const;

    wchar_t character = 0;   // 0 for an invisible marker.
    wchar_t secondUnit = 0;  // Of a surrogate pair.
    uint32_t flags = 0;
    NQEditCtrlToken* token = nullptr;
    const NQEditCtrlTextDrawFormat* format = nullptr;
    int32_t offset = 0;              // In the token's text. A field's label has none,
    int32_t fieldStart = kNoOffset;  // but knows where the field's tag starts.
    int32_t line = 0;
    int32_t x = 0;
    int32_t width = 0;
    int32_t height = 0;
};
