#include "ui/edit/text/piece.h"

#include "runtime/app/images.h"
#include "ui/edit/data/edit_data.h"

namespace {

constexpr wchar_t kTabAsBlanks[] = L"    ";
constexpr uint32_t kMisspellingPixel = 0xFFFF0000;  // Opaque red, as a raw pixel word.
constexpr int32_t kMisspellingDotStep = 2;

[[nodiscard]] INQFont* ControlFont(const NQEditCtrlData& owner) {
    INQFont* font = owner.GetFont().Get();
    return font ? font : GetDefaultFont();
}

// Password pieces all show the one character.
[[nodiscard]] wchar_t ShownCharacter(const NQEditCtrlData& owner, wchar_t c) {
    return c && owner.GetOptions().password ? NQEditCtrlTextDrawPiece::kBullet : c;
}

}  // namespace

void NQEditCtrlTextDrawPiece::Measure(NQEditCtrlData& owner) {
    INQFont* controlFont = ControlFont(owner);
    INQFont* font = format && format->font ? format->font.Get() : controlFont;
    const wchar_t shown = ShownCharacter(owner, character);
    const bool cacheable = font == controlFont && (!secondUnit || shown != character);
    NQMap<wchar_t, NQSize>& cache = owner.GetGlyphSizes();
    if (cacheable) {
        if (const NQSize* size = cache.Find(shown)) {
            width = size->cx;
            height = size->cy;
            return;
        }
    }

    wchar_t units[] = {shown, shown == character ? secondUnit : L'\0', 0};
    const wchar_t* text = units;
    if (shown == L'\t')
        text = kTabAsBlanks;
    else if (shown == L'\n')
        units[0] = L' ';
    const NQSize size = NQMeasureText(text, font, kTextNoMarkup | kTextSingleLine);
    width = size.cx;
    height = size.cy;
    if (cacheable)
        cache[shown] = size;
}

void NQEditCtrlTextDrawPiece::Paint(const NQEditCtrlData& owner, INQImage& surface, const NQRect& rect,
                                    bool hot) const {
    const NQEditColors& colors = owner.GetColors();
    const bool selected = owner.IsEditing() && token && token->GetPaintedSelection().Contains(offset);
    if (selected)
        surface.FillRect(rect, colors.selectionFill);

    if (character) {
        const wchar_t shown = ShownCharacter(owner, character);
        const wchar_t units[] = {shown, shown == character ? secondUnit : L'\0', 0};
        INQFont* font = format && format->font ? format->font.Get() : ControlFont(owner);
        NQColor color = format && format->color ? *format->color : colors.text;
        if (selected)
            color = colors.selectedText;
        else if (hot)
            color = colors.hotText;
        if (font)
            font->DrawText(&surface, shown == L'\t' ? kTabAsBlanks : units, rect, color, format && format->underline);
    }

    if (flags & kMisspelled) {
        for (int32_t x = rect.left; x < rect.right; x += kMisspellingDotStep)
            surface.SetPixel(x, rect.bottom - 1, kMisspellingPixel);
    }
}

bool NQEditCtrlTextDrawPiece::IsActiveLink() const {
    return (flags & kLink) || ((flags & kLinkWithControlKey) && ::GetKeyState(VK_CONTROL) < 0);
}
