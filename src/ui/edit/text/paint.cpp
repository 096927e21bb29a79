#include "ui/edit/text/piece.h"

#include "runtime/app/images.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/text/layout.h"

namespace {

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

void NQEditCtrlTextDrawPiece::Measure(NQEditCtrlData& owner, const NQEditCtrlTextDrawFormat& format) {
    INQFont* controlFont = ControlFont(owner);
    INQFont* font = format.font ? format.font.Get() : controlFont;
    const wchar_t shown = ShownCharacter(owner, character);
    const bool cacheable = font == controlFont && (!secondUnit || shown != character);
    NQMap<wchar_t, NQSize>& cache = owner.GetGlyphSizes();
    if (cacheable) {
        if (const NQSize* size = cache.Find(shown)) {
            width = size->cx;
            height = static_cast<int16_t>(size->cy);
            return;
        }
    }

    wchar_t units[] = {shown, shown == character ? secondUnit : L'\0', 0};
    const wchar_t* text = units;
    if (shown == L'\t')
        text = kTabAsBlanks;
    else if (shown == L'\n')
        units[0] = L' ';
    NQSize size = NQMeasureText(text, font, kTextNoMarkup | kTextSingleLine);
    size.cy = std::min<int32_t>(size.cy, INT16_MAX);
    width = size.cx;
    height = static_cast<int16_t>(size.cy);
    if (cacheable)
        cache[shown] = size;
}

void NQEditCtrlTextDrawPiece::Paint(const NQEditCtrlData& owner, const NQEditCtrlToken* token,
                                    const NQEditCtrlTextDrawFormat& format, INQImage& surface, const NQRect& rect,
                                    bool hot) const {
    const NQEditColors& colors = owner.GetColors();
    const bool selected = owner.IsEditing() && token && token->GetPaintedSelection().Contains(offset);
    if (selected)
        surface.FillRect(rect, colors.selectionFill);

    if (character) {
        const wchar_t shown = ShownCharacter(owner, character);
        const wchar_t units[] = {shown, shown == character ? secondUnit : L'\0', 0};
        INQFont* font = format.font ? format.font.Get() : ControlFont(owner);
        NQColor color = format.color ? *format.color : colors.text;
        if (selected)
            color = colors.selectedText;
        else if (hot)
            color = colors.hotText;
        if (font)
            font->DrawText(&surface, shown == L'\t' ? kTabAsBlanks : units, rect, color, format.underline);
    }

    if (flags & kMisspelled) {
        for (int32_t x = rect.left; x < rect.right; x += kMisspellingDotStep)
            surface.SetPixel(x, rect.bottom - 1, kMisspellingPixel);
    }
}

bool NQEditCtrlTextDrawPiece::IsActiveLink() const {
    return (flags & kLink) || ((flags & kLinkWithControlKey) && ::GetKeyState(VK_CONTROL) < 0);
}

void NQEditCtrlLayout::Paint(INQImage& surface, const NQPoint& mouse) {
    NQRect clip = surface.GetClip();
    if (clip.IsEmpty())
        clip = surface.GetBounds().Moved(-surface.GetOrigin());
    const NQPoint scroll = m_owner.GetScrollOffset();
    const NQRect contentClip = clip.Moved(scroll);

    const PieceRange hovered = GetHoveredLink(mouse);
    const bool checksSpelling = m_owner.GetSpellChecker() != nullptr;
    const NQEditCtrlToken* paintedToken = nullptr;
    for (const int32_t index : GetPiecesAcross(contentClip)) {
        Piece& piece = m_pieces[index];
        NQEditCtrlToken& token = GetToken(index);
        if (&token != paintedToken) {
            token.BeginPaint();
            paintedToken = &token;
        }
        if (checksSpelling && !(piece.flags & Piece::kSpellingChecked)) {
            piece.flags |= Piece::kSpellingChecked;
            if (piece.character && token.IsMisspelledAt(piece.offset))
                piece.flags |= Piece::kMisspelled;
        }
        const bool hot = hovered.Contains(index) && piece.IsActiveLink();
        piece.Paint(m_owner, &token, GetFormat(index), surface, GetPieceRect(piece).Moved(-scroll), hot);
    }
}

// The run of active link pieces around the one under the mouse, if that is one.
NQEditCtrlLayout::PieceRange NQEditCtrlLayout::GetHoveredLink(const NQPoint& mouse) const {
    const int32_t index = m_owner.PositionFromPoint(mouse, kHitPieceUnderPoint).piece;
    const Piece* under = GetPiece(index);
    if (!under || !under->IsActiveLink())
        return {};
    int32_t first = index;
    int32_t last = index;
    while (first > 0 && m_pieces[first - 1].IsActiveLink())
        --first;
    while (last + 1 < GetPieceCount() && m_pieces[last + 1].IsActiveLink())
        ++last;
    return {first, last + 1};
}
