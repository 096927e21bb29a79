/*
 * Turns a token's text into the pieces that a layout draws, and answers what painting asks about
 * spelling. Plain text goes to the layout as it is. Markup goes through a builder made for one
 * text, whose scanner reads a unit at a time: tags change the flags and the format that the
 * builder holds, and characters become pieces that carry both. For painting, BeginPaint comes
 * first, because the spelling results it drops are then filled in word by word and reused until
 * the next call.
 */
#include "ui/edit/text/token.h"

#include "core/convert/numbers.h"
#include "core/text/character_runs.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;
using Format = NQEditCtrlTextDrawFormat;
using Item = NQEditCtrlMarkupItem;

// Relative to the control's font.
constexpr int32_t kFieldSizePercent = 75;
constexpr int32_t kNormalWeightPercent = 100;
constexpr int32_t kBoldWeightPercent = 175;
constexpr int32_t kFullSizePercent = 100;

constexpr int32_t kListItemIndent = 3;    // Blanks before the bullet.
constexpr int32_t kFieldLabelIndent = 3;  // Blanks before a field's label.

constexpr wchar_t kWebsiteField[] = L"Website";

[[nodiscard]] NQColor ReadColor(NQString value) {
    if (value.StartsWith(L"0x", NQCase::Ignore))
        value = value.Mid(2);
    // The markup writes red first, while NQColor keeps it in the low byte: "0xFF0000" loses its
    // prefix, reads as 0xFF0000 and becomes 0x0000FF, which is red.
    return NQSwapRedBlue(static_cast<uint32_t>(NQHexToInt(value)) & kColorMask);
}

// How the tags that are open look together: inner fonts override outer ones.
[[nodiscard]] Format ResolveFormat(const NQEditCtrlMarkupScanner& scanner) {
    int32_t size = kFullSizePercent;
    std::optional<NQColor> color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    for (const NQEditCtrlTag* tag : scanner.GetOpenTags()) {
        bold |= tag->Is(kTagBold);
        italic |= tag->Is(kTagItalic);
        underline |= tag->Is(kTagUnderline);
        if (!tag->Is(kTagFont))
            continue;
        // A font tag without a size keeps the one from outside it. A tag that sets only a color
        // inside one of size 150% still gives 150.
        if (const NQString sizeText = tag->GetAttribute(L"size"); !sizeText.IsEmpty())
            size = NQTextToInt(sizeText);
        if (const NQString colorText = tag->GetAttribute(L"color"); !colorText.IsEmpty())
            color = ReadColor(colorText);
    }
    return {NQCreateFont(size, bold ? kBoldWeightPercent : kNormalWeightPercent, italic), color, underline};
}

// Turns one markup text into pieces, keeping what the tags read so far have switched on.
class MarkupPieceBuilder {
public:
    MarkupPieceBuilder(NQEditCtrlLayout& layout, const NQEditCtrlData& owner)
        : m_layout(layout), m_showsFieldLabels(owner.GetOptions().showsFieldLabels) {
        constexpr bool kItalic = true;
        m_fieldFormat = layout.NewFormat(
            {.font = NQCreateFont(kFieldSizePercent, kNormalWeightPercent, kItalic), .color = {}, .underline = false});
    }

    // ParseMarkupAt moves `position` past the unit that it reads, so `unitStart` is kept for the
    // piece's offset. A unit that is neither a tag nor a character adds nothing.
    void Build(const NQString& text) {
        for (int32_t position = 0; position < text.GetLength();) {
            const int32_t unitStart = position;
            const Item item = m_scanner.ParseMarkupAt(text, position);
            if (item.IsTag())
                OnTag(item, text, unitStart, position);
            else if (item.character)
                Add(item.character, unitStart, m_format);
        }
        // The closing piece has no character but gives the offset after the last character a place
        // in the layout. An empty text consists of this piece alone.
        Add(0, text.GetLength(), m_fieldFormat);
    }

private:
    void OnTag(const Item& item, const NQString& text, int32_t unitStart, int32_t& position) {
        if (item.Opens(kTagField))
            OnFieldStart(*item.tag, text, position);
        else if (item.Closes(kTagField))
            OnFieldEnd(item, unitStart);
        else if (item.Opens(kTagListItem))
            AddBullet(unitStart);
        else if (item.Closes(kTagListItem) && item.kind == Item::Kind::ClosingTag)
            Add(L'\n', unitStart, m_format);
        else if (item.IsTag(kTagBold) || item.IsTag(kTagItalic) || item.IsTag(kTagUnderline) || item.IsTag(kTagFont))
            m_format = m_layout.NewFormat(ResolveFormat(m_scanner));
        else if (item.IsTag(kTagLink))
            SetFlag(Piece::kLink, item.kind == Item::Kind::OpeningTag);
    }

    void OnFieldStart(const NQEditCtrlTag& field, const NQString& text, int32_t& position) {
        if (NQTextToInt(field.GetAttribute(L"hidden")) != 0) {
            SkipHiddenField(text, position);
            return;
        }
        if (field.GetAttribute(L"name").EqualsNoCase(kWebsiteField))
            SetFlag(Piece::kLinkWithControlKey, true);
    }

    // Moves the caller's position past the closing tag, so OnFieldEnd never sees that tag and a
    // hidden field leaves neither an end piece nor a label. Without a closing tag the rest of the
    // text is hidden.
    void SkipHiddenField(const NQString& text, int32_t& position) {
        while (position < text.GetLength()) {
            const Item item = m_scanner.ParseMarkupAt(text, position);
            if (item.kind == Item::Kind::ClosingTag && item.IsTag(kTagField))
                return;
        }
    }

    void OnFieldEnd(const Item& item, int32_t unitStart) {
        // Stands at the offset where the closing unit begins, which is the end of the field's
        // content.
        Add(0, unitStart, m_fieldFormat);
        if (m_showsFieldLabels && item.kind == Item::Kind::ClosingTag)
            AddFieldLabel(*item.tag);
        // Cleared only after the label is added, so the label's pieces still carry the flag.
        SetFlag(Piece::kLinkWithControlKey, false);
    }

    void AddFieldLabel(const NQEditCtrlTag& field) {
        NQString label = field.GetAttribute(L"type");
        if (label.IsEmpty())
            label = field.GetAttribute(L"name");
        label.MakeLower();
        const auto addLabelPiece = [&](wchar_t c, uint16_t flags) {
            // Label characters do not occur in the text, so they get kNoOffset and pass the
            // field's start along instead. A label of four letters makes 3 + 4 + 1 = 8 pieces, of
            // which only the letters are links.
            m_layout.NewPiece(
                {.character = c, .flags = static_cast<uint16_t>(m_flags | flags), .offset = Piece::kNoOffset},
                m_fieldFormat, field.GetStart());
        };
        for (int32_t i = 0; i < kFieldLabelIndent; ++i)
            addLabelPiece(L' ', 0);
        for (const wchar_t c : label.View())
            addLabelPiece(c, Piece::kLink);
        addLabelPiece(L' ', 0);
    }

    // The three blanks and the bullet all share the offset of the list item's tag.
    void AddBullet(int32_t unitStart) {
        for (int32_t i = 0; i < kListItemIndent; ++i)
            Add(L' ', unitStart, m_format);
        Add(Piece::kBullet, unitStart, m_format);
    }

    void Add(wchar_t c, int32_t offset, const Format* format) {
        m_layout.NewPiece({.character = c, .flags = m_flags, .offset = offset}, format);
    }

    void SetFlag(uint16_t flag, bool on) { m_flags = static_cast<uint16_t>(on ? m_flags | flag : m_flags & ~flag); }

    NQEditCtrlLayout& m_layout;
    bool m_showsFieldLabels;
    NQEditCtrlMarkupScanner m_scanner;
    const Format* m_fieldFormat = nullptr;
    const Format* m_format = nullptr;  // The layout's default one.
    uint16_t m_flags = 0;
};

}  // namespace

void NQEditCtrlTextToken::BuildDrawFormat(NQEditCtrlLayout& layout) {
    if (m_owner.GetOptions().markup) {
        MarkupPieceBuilder(layout, m_owner).Build(m_text);
        return;
    }
    layout.AddPlainPieces(m_text, 0, m_text.GetLength());
}

void NQEditCtrlToken::BeginPaint() {
    // Fetched once here, so GetPaintedSelection returns the same range for all pieces painted
    // until the next call.
    m_selection = m_owner.GetTokenSelection(*this);
    m_misspelledByWordStart.RemoveAll();
}

bool NQEditCtrlToken::IsMisspelledAt(int32_t offset) {
    ISpellChecker* checker = m_owner.GetSpellChecker();
    const NQString text = GetText();
    if (!checker || offset < 0 || offset >= text.GetLength())
        return false;
    int start = offset;
    NQString word;
    // GetRun moves `start` back to the beginning of the word, which makes it a key common to all
    // the word's offsets: for a word at 4 to 6, each of the three finds the entry 4, and the
    // checker is asked once.
    if (!NQStringLeadingWordCharacters().GetRun(text, &start, &word))
        return false;
    bool added = false;
    auto* node = m_misspelledByWordStart.FindOrAdd(start, added);
    if (added) {
        // The run is cut from the raw text and may hold markup, which the checker must not see. If
        // nothing remains, the word counts as correct.
        if (m_owner.GetOptions().markup)
            word = NQEditCtrlMarkupScanner::GetPlainText(word);
        node->value = !word.IsEmpty() && !checker->Check(word);
    }
    return node->value;
}
