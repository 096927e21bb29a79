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

// One drawn character. A layout keeps one for each character of its text, so it holds only what differs from one
// character to the next: its token, its format and the field of a label are those of its run in the layout.
struct NQEditCtrlTextDrawPiece {
    enum Flags : uint16_t {
        kLastOfToken = 1,
        kSpellingChecked = 2,
        kMisspelled = 4,
        kLink = 8,  // Or a field's label.
        kLinkWithControlKey = 16,
    };

    static constexpr int32_t kNoOffset = -1;
    static constexpr wchar_t kBullet = 0x25CF;

    void Measure(NQEditCtrlData& owner, const NQEditCtrlTextDrawFormat& format);
    // In the default format: the control's font.
    void Measure(NQEditCtrlData& owner) { Measure(owner, {}); }
    // A piece of no token is never selected.
    void Paint(const NQEditCtrlData& owner, const NQEditCtrlToken* token, const NQEditCtrlTextDrawFormat& format,
               INQImage& surface, const NQRect& rect, bool hot) const;
    void Paint(const NQEditCtrlData& owner, INQImage& surface, const NQRect& rect, bool hot) const {
        Paint(owner, nullptr, {}, surface, rect, hot);
    }

    [[nodiscard]] int32_t GetRight() const { return x + width; }
    [[nodiscard]] int32_t GetUnitCount() const { return secondUnit ? 2 : character ? 1 : 0; }
    // Whether it answers the mouse just now.
    [[nodiscard]] bool IsActiveLink() const;

    wchar_t character = 0;   // 0 for an invisible marker.
    wchar_t secondUnit = 0;  // Of a surrogate pair.
    uint16_t flags = 0;
    int16_t height = 0;
    int32_t offset = 0;  // In the token's text; a field's label has none.
    int32_t line = 0;
    int32_t x = 0;
    int32_t width = 0;
};

static_assert(sizeof(NQEditCtrlTextDrawPiece) == 24, "a long text holds one piece for each of its characters");
