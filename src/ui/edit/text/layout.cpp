#include "ui/edit/text/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/edit/data/edit_data.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;

// Room for pieces that a text may keep beyond twice what it uses.
constexpr int64_t kFewUnusedPieces = 65536;

constexpr int32_t kNoTokenChanged = -1;
constexpr int32_t kTokensChanged = -2;

// Compares four characters at a time: a keystroke at the end of a long text compares all of it.
[[nodiscard]] int32_t CommonStart(std::wstring_view a, std::wstring_view b) {
    constexpr size_t kStep = sizeof(uint64_t) / sizeof(wchar_t);
    const size_t most = std::min(a.size(), b.size());
    size_t i = 0;
    for (uint64_t x = 0, y = 0; i + kStep <= most; i += kStep) {
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y)
            break;
    }
    while (i < most && a[i] == b[i])
        ++i;
    return static_cast<int32_t>(i);
}

// Within the rest of both texts after `start`.
[[nodiscard]] int32_t CommonEnd(std::wstring_view a, std::wstring_view b, int32_t start) {
    const size_t most = std::min(a.size(), b.size()) - start;
    size_t i = 0;
    while (i < most && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return static_cast<int32_t>(i);
}

// Where two texts differ: the characters that they start with alike, and those that they end with alike after them.
// Both ends of the change fall between pieces: a surrogate pair stays whole on one side.
struct TextChange {
    int32_t start = 0;
    int32_t kept = 0;
};

[[nodiscard]] TextChange FindTextChange(std::wstring_view before, std::wstring_view after) {
    TextChange change{.start = CommonStart(before, after)};
    while (change.start > 0 && IS_HIGH_SURROGATE(before[change.start - 1]))
        --change.start;
    change.kept = CommonEnd(before, after, change.start);
    while (change.kept > 0 && IS_LOW_SURROGATE(before[before.size() - change.kept]))
        --change.kept;
    return change;
}

// A surrogate pair makes one piece.
[[nodiscard]] int32_t UnitsOfPlainPiece(const NQString& text, int32_t offset) {
    return IS_HIGH_SURROGATE(text[offset]) && IS_LOW_SURROGATE(text.GetAt(offset + 1)) ? 2 : 1;
}

[[nodiscard]] int32_t CountPlainPieces(const NQString& text, int32_t start, int32_t end) {
    int32_t count = 0;
    for (int32_t i = start; i < end; i += UnitsOfPlainPiece(text, i))
        ++count;
    return count;
}

[[nodiscard]] bool EndsWord(const Piece& piece) {
    return piece.character == L' ' || piece.character == L'\n';
}

[[nodiscard]] double CentreOf(const Piece& piece) {
    return (2.0 * piece.x + piece.width) / 2.0;
}

[[nodiscard]] bool SameText(const NQString& a, const NQString& b) {
    return a.GetString() == b.GetString() || a == b;
}

}  // namespace

void NQEditCtrlLayout::Layout(const NQRect& area) {
    ++m_passCount;
    const Inputs inputs = ReadInputs(area);
    if (!LayOutChangedToken(inputs))
        LayOutAll(inputs);
    m_inputs = inputs;
}

NQEditCtrlLayout::Inputs NQEditCtrlLayout::ReadInputs(const NQRect& area) const {
    const NQEditOptions& options = m_owner.GetOptions();
    return {.area = area,
            .lineHeight = m_owner.GetFontHeight(),
            .font = m_owner.GetFont().Get(),
            .multiLine = options.multiLine,
            .rightToLeft = options.rightToLeft,
            .markup = options.markup,
            .password = options.password,
            .showsFieldLabels = options.showsFieldLabels,
            .centred = m_owner.IsTextCentred(),
            .checksSpelling = m_owner.GetSpellChecker() != nullptr};
}

void NQEditCtrlLayout::LayOutAll(const Inputs& inputs) {
    int64_t characters = 1;
    for (int32_t i = 0; i < m_owner.GetTokenCount(); ++i)
        characters += m_owner.GetToken(i)->GetLength();
    DropPieces();
    ReleaseUnusedRoom(characters);
    ReservePieces(characters);
    m_lines.RemoveAt(0, m_lines.GetCount());
    m_formats.RemoveAll();
    m_formats.Add(std::make_unique<Format>());

    Pen pen{.area = inputs.area, .lineHeight = inputs.lineHeight};
    AddLine(pen);
    for (int32_t i = 0; i < m_owner.GetTokenCount(); ++i) {
        NQEditCtrlToken& token = *m_owner.GetToken(i);
        const int32_t firstPiece = GetPieceCount();
        m_laidOut.push_back({&token, token.GetText(), firstPiece});
        token.BuildDrawFormat(*this);
        // So that an empty control has a place for the caret and for hit tests.
        if (m_pieces.empty()) {
            NewPiece({});
            m_hasPlaceholder = true;
        }
        PlaceToken(firstPiece, GetPieceCount(), pen);
    }
    Finish(inputs.area, pen, m_owner.GetTokenCount() > 0);
}

void NQEditCtrlLayout::Finish(const NQRect& area, const Pen& pen, bool hasTokens) {
    if (m_owner.GetOptions().multiLine) {
        const NQRect& last = m_lines.GetLast();
        m_lines.Add({area.left, last.bottom, area.right, last.bottom + pen.lineHeight});
        return;
    }
    if (hasTokens && m_owner.IsTextCentred())
        CenterSingleLine(pen);
    if (const int32_t free = area.Height() - pen.lineHeight; m_lines.GetCount() == 1 && free >= 1) {
        m_lineShift = free / 2;
        m_lines[0] = m_lines[0].Moved({0, m_lineShift});
    }
}

bool NQEditCtrlLayout::LayOutChangedToken(const Inputs& inputs) {
    if (!m_inputs || *m_inputs != inputs || inputs.markup || inputs.centred || inputs.checksSpelling ||
        m_hasPlaceholder)
        return false;
    const int32_t changed = FindChangedToken();
    if (changed == kNoTokenChanged)
        return true;
    if (changed == kTokensChanged)
        return false;

    NQEditCtrlToken& token = *m_owner.GetToken(changed);
    LaidOutToken& laidOut = m_laidOut[changed];
    const NQString after = token.GetText();
    const std::wstring_view oldText = laidOut.text.View();
    const std::wstring_view newText = after.View();
    if (oldText.empty() || newText.empty())
        return false;
    const auto [start, kept] = FindTextChange(oldText, newText);

    const int32_t first = laidOut.firstPiece;
    const int32_t end = GetPiecesOf(changed).end;
    const auto firstPieceFrom = [&](int32_t offset) {
        const auto from = std::partition_point(m_pieces.begin() + first, m_pieces.begin() + end,
                                               [&](const Piece& piece) { return piece.offset < offset; });
        return static_cast<int32_t>(from - m_pieces.begin());
    };
    const int32_t removedStart = firstPieceFrom(start);
    const int32_t removedEnd = firstPieceFrom(static_cast<int32_t>(oldText.size()) - kept);
    const int32_t removed = removedEnd - removedStart;
    const int32_t addedEnd = static_cast<int32_t>(newText.size()) - kept;
    const int32_t added = CountPlainPieces(after, start, addedEnd);

    const int32_t restart = FindRestart(removedStart, first);
    const int32_t lineCount = m_lines.GetCount();
    Pen pen{.area = inputs.area, .lineHeight = inputs.lineHeight};
    ResumePen(pen, restart, removedStart, first);

    const auto moved = static_cast<int32_t>(newText.size() - oldText.size());
    for (int32_t i = removedEnd; i < end; ++i)
        m_pieces[i].offset += moved;
    if (removedStart > first)
        m_pieces[removedStart - 1].flags &= ~Piece::kLastOfToken;
    ReplacePieces({removedStart, removedEnd}, added);
    MeasurePlainPieces(after, start, addedEnd, removedStart);
    laidOut.text = after;

    const int32_t shift = added - removed;
    const int32_t tokenEnd = end + shift;
    // Lines of one height are the same lines wherever the pieces on them come from.
    const bool settles = inputs.multiLine && m_tallestPiece <= inputs.lineHeight;
    const bool settled = PlaceToken(restart, tokenEnd, pen, settles ? removedStart + added : kNeverSettles);
    if (tokenEnd > first)
        m_pieces[tokenEnd - 1].flags |= Piece::kLastOfToken;
    if (settled) {
        MoveTokensAfter(changed, shift);
        // The last line is the empty one after the text, which finishing adds.
        while (m_lines.GetCount() < lineCount - 1)
            AddLine(pen);
    } else {
        PlaceTokensAfter(changed, shift, pen);
    }
    Finish(inputs.area, pen, true);
    ReleaseUnusedRoom(static_cast<int64_t>(m_pieces.size()));
    return true;
}

// The new pieces take the place of the old ones, in room made once: a long paste grows the array once. They are
// measured after.
void NQEditCtrlLayout::ReplacePieces(PieceRange removed, int32_t added) {
    const int32_t shift = added - (removed.end - removed.first);
    if (shift > 0) {
        if (m_pieces.size() + shift > m_pieces.capacity())
            ReservePieces(static_cast<int64_t>(m_pieces.size()) + shift);
        m_pieces.insert(m_pieces.begin() + removed.end, shift, Piece{});
    } else {
        m_pieces.erase(m_pieces.begin() + removed.first + added, m_pieces.begin() + removed.end);
    }
    for (Run& run : m_runs) {
        if (run.firstPiece > removed.first)
            run.firstPiece += shift;
    }
}

// The tokens after the changed one keep their pieces, which move by `shift` in the array.
void NQEditCtrlLayout::MoveTokensAfter(int32_t changed, int32_t shift) {
    for (int32_t i = changed + 1; i < GetTokenCountLaidOut(); ++i)
        m_laidOut[i].firstPiece += shift;
}

// And are placed again.
void NQEditCtrlLayout::PlaceTokensAfter(int32_t changed, int32_t shift, Pen& pen) {
    MoveTokensAfter(changed, shift);
    for (int32_t i = changed + 1; i < GetTokenCountLaidOut(); ++i) {
        const PieceRange pieces = GetPiecesOf(i);
        PlaceToken(pieces.first, pieces.end, pen);
    }
}

// The one token whose text differs from the one laid out, if the tokens are those laid out.
int32_t NQEditCtrlLayout::FindChangedToken() const {
    if (GetTokenCountLaidOut() != m_owner.GetTokenCount())
        return kTokensChanged;
    int32_t changed = kNoTokenChanged;
    for (int32_t i = 0; i < m_owner.GetTokenCount(); ++i) {
        const NQEditCtrlToken* token = m_owner.GetToken(i);
        if (m_laidOut[i].token != token)
            return kTokensChanged;
        if (SameText(m_laidOut[i].text, token->GetText()))
            continue;
        if (changed != kNoTokenChanged)
            return kTokensChanged;
        changed = i;
    }
    return changed;
}

// A piece where placing can start anew: no word is pending before it. Without wrapping that is any piece; with it,
// the token's first, one after a blank or a line feed, or one where an overlong word broke.
int32_t NQEditCtrlLayout::FindRestart(int32_t changed, int32_t firstOfToken) const {
    if (!m_owner.GetOptions().multiLine)
        return changed;
    int32_t piece = changed;
    while (piece > firstOfToken && !EndsWord(m_pieces[piece - 1]) && !BrokeWordAt(piece, changed))
        --piece;
    return piece;
}

// The word broke before the piece when the two sides lie on different lines: a word that moves, moves whole. Only an
// unchanged piece shows it.
bool NQEditCtrlLayout::BrokeWordAt(int32_t piece, int32_t changed) const {
    return piece < changed && m_pieces[piece].line != m_pieces[piece - 1].line;
}

// The pen and the lines as they were just before the piece was placed.
void NQEditCtrlLayout::ResumePen(Pen& pen, int32_t restart, int32_t changed, int32_t firstOfToken) {
    if (m_lineShift != 0)
        m_lines[0] = m_lines[0].Moved({0, -std::exchange(m_lineShift, 0)});
    if (restart == 0) {
        m_lines.RemoveAt(0, m_lines.GetCount());
        AddLine(pen);
        return;
    }
    const Piece& before = m_pieces[restart - 1];
    if (restart > firstOfToken && !EndsWord(before) && BrokeWordAt(restart, changed)) {
        m_lines.RemoveAt(m_pieces[restart].line, m_lines.GetCount());
        pen.area.top = m_lines.GetLast().top;
        AddLine(pen);
        return;
    }
    m_lines.RemoveAt(before.line + 1, m_lines.GetCount());
    NQRect& line = m_lines.GetLast();
    pen.area.top = line.top;
    // Pieces are rarely taller than the line; when one was, those left of the restart decide the bottom.
    line.bottom = line.top + pen.lineHeight;
    if (m_tallestPiece > pen.lineHeight) {
        for (int32_t i = restart - 1; i >= 0 && m_pieces[i].line == before.line; --i)
            line.bottom = std::max(line.bottom, line.top + m_pieces[i].height);
    }
    pen.usedWidth = m_owner.GetOptions().rightToLeft ? pen.area.right - before.x : before.GetRight() - pen.area.left;
    if (before.character == L'\n')
        AddLine(pen);
}

void NQEditCtrlLayout::MeasurePlainPieces(const NQString& text, int32_t start, int32_t end, int32_t first) {
    const Format& format = *m_formats[0];
    for (int32_t i = start, units = 0; i < end; i += units) {
        units = UnitsOfPlainPiece(text, i);
        Piece& piece = m_pieces[first++];
        piece = {.character = text[i], .secondUnit = units == 2 ? text[i + 1] : L'\0', .offset = i};
        piece.Measure(m_owner, format);
        m_tallestPiece = std::max<int32_t>(m_tallestPiece, piece.height);
    }
}

// With a little room beyond, so that typing does not grow the array at every character.
void NQEditCtrlLayout::ReservePieces(int64_t count) {
    constexpr int64_t kRoomPart = 16;
    m_pieces.reserve(static_cast<size_t>(std::min<int64_t>(count + count / kRoomPart, INT32_MAX)));
}

void NQEditCtrlLayout::ReleaseUnusedRoom(int64_t characters) {
    if (static_cast<int64_t>(m_pieces.capacity()) > 2 * characters + kFewUnusedPieces)
        m_pieces.shrink_to_fit();
}

void NQEditCtrlLayout::DropPieces() {
    m_pieces.clear();
    m_runs.clear();
    m_inputs.reset();
    m_laidOut.clear();
    m_hasPlaceholder = false;
    m_tallestPiece = 0;
    m_lineShift = 0;
}

void NQEditCtrlLayout::NewPiece(const Piece& piece, const Format* format, int32_t fieldStart) {
    if (!format)
        format = m_formats[0];
    OpenRun(*format, fieldStart);
    Piece& added = m_pieces.emplace_back(piece);
    added.Measure(m_owner, *format);
    m_tallestPiece = std::max<int32_t>(m_tallestPiece, added.height);
}

void NQEditCtrlLayout::AddPlainPieces(const NQString& text, int32_t start, int32_t end) {
    const int32_t count = CountPlainPieces(text, start, end);
    if (count == 0)
        return;
    OpenRun(*m_formats[0], Piece::kNoOffset);
    const int32_t first = GetPieceCount();
    m_pieces.resize(m_pieces.size() + count);
    MeasurePlainPieces(text, start, end, first);
}

void NQEditCtrlLayout::OpenRun(const Format& format, int32_t fieldStart) {
    if (m_runs.empty() || m_runs.back().format != &format || m_runs.back().fieldStart != fieldStart)
        m_runs.push_back({.firstPiece = GetPieceCount(), .format = &format, .fieldStart = fieldStart});
}

const NQEditCtrlTextDrawFormat* NQEditCtrlLayout::NewFormat(Format format) {
    auto added = std::make_unique<Format>(std::move(format));
    const Format* result = added.get();
    m_formats.Add(std::move(added));
    return result;
}

void NQEditCtrlLayout::AddLine(Pen& pen) {
    if (!m_lines.IsEmpty())
        pen.area.top += m_lines.GetLast().Height();
    m_lines.Add({pen.area.left, pen.area.top, pen.area.right, pen.area.top + pen.lineHeight});
    pen.usedWidth = 0;
}

// Words go whole to the next line when they do not fit, unless they start the line: those break where they overflow.
// Widths are measured from the edge where the lines start, so right-to-left lines wrap alike.
bool NQEditCtrlLayout::PlaceToken(int32_t first, int32_t end, Pen& pen, int32_t unchangedFrom) {
    const bool wraps = m_owner.GetOptions().multiLine;
    int32_t wordStart = first;
    int32_t wordWidth = 0;
    // Where the pen leaves a word depends only on where it took it up; once it leaves one where the last pass left one
    // too, on the same line at the same width, the pieces after stand where they stood.
    const auto placeWord = [&](int32_t wordEnd) {
        const int32_t last = wordEnd - 1;
        const bool settled = unchangedFrom != kNeverSettles && last >= unchangedFrom &&
                             (wordEnd == end || EndedWordBefore(wordEnd)) &&
                             m_pieces[last].line == m_lines.GetCount() - 1 &&
                             UsedWidthAfter(m_pieces[last], pen) == pen.usedWidth + wordWidth;
        PlacePieces({wordStart, wordEnd}, pen);
        wordStart = wordEnd;
        wordWidth = 0;
        return settled;
    };

    for (int32_t i = first; i < end; ++i) {
        const Piece& piece = m_pieces[i];
        const bool lineHasContent = pen.usedWidth > 0 || i > wordStart;
        if (wraps && lineHasContent && pen.usedWidth + wordWidth + piece.width > pen.area.Width()) {
            if (i > wordStart && pen.usedWidth <= 0 && placeWord(i))
                return true;
            AddLine(pen);
        }
        wordWidth += piece.width;
        if (piece.character == L' ' || piece.character == L'\n' || i == end - 1) {
            if (placeWord(i + 1))
                return true;
            if (piece.character == L'\n')
                AddLine(pen);
        }
    }
    if (end > first)
        m_pieces[end - 1].flags |= Piece::kLastOfToken;
    return false;
}

// A blank and a line feed end a word; so does a break within an overlong word, where the sides lie on different lines.
// Elsewhere the pen of this pass may leave a word where the last pass did not: a word that went whole to the next line
// may not fit there either, and then breaks later than one that started that line.
bool NQEditCtrlLayout::EndedWordBefore(int32_t piece) const {
    const Piece& before = m_pieces[piece - 1];
    return EndsWord(before) || m_pieces[piece].line != before.line;
}

int32_t NQEditCtrlLayout::UsedWidthAfter(const Piece& piece, const Pen& pen) const {
    return m_owner.GetOptions().rightToLeft ? pen.area.right - piece.x : piece.GetRight() - pen.area.left;
}

void NQEditCtrlLayout::PlacePieces(PieceRange pieces, Pen& pen) {
    const bool rightToLeft = m_owner.GetOptions().rightToLeft;
    const int32_t lineIndex = m_lines.GetCount() - 1;
    NQRect& line = m_lines.GetLast();
    for (int32_t i = pieces.first; i < pieces.end; ++i) {
        Piece& piece = m_pieces[i];
        piece.line = lineIndex;
        piece.x = rightToLeft ? pen.area.right - pen.usedWidth - piece.width : pen.area.left + pen.usedWidth;
        pen.usedWidth += piece.width;
        line.bottom = std::max(line.bottom, line.top + piece.height);
    }
}

void NQEditCtrlLayout::CenterSingleLine(const Pen& pen) {
    const int32_t shift = (pen.area.Width() - pen.usedWidth) / 2;
    if (shift < 1)
        return;
    const int32_t dx = m_owner.GetOptions().rightToLeft ? -shift : shift;
    for (Piece& piece : m_pieces)
        piece.x += dx;
}

NQEditCtrlLayout::Pieces NQEditCtrlLayout::GetPiecesBetween(int32_t top, int32_t bottom) const {
    const auto isAbove = [&](const Piece& piece) { return GetLine(piece.line).bottom <= top; };
    const auto isInBand = [&](const Piece& piece) { return GetLine(piece.line).top < bottom; };
    const auto first = std::partition_point(m_pieces.begin(), m_pieces.end(), isAbove);
    const auto last = std::partition_point(first, m_pieces.end(), isInBand);
    return {first, last};
}

// Lines are placed from one edge, so along a line the pieces' edges only grow, or, right to left, only shrink: those
// inside the band of x form one run of each line.
std::vector<int32_t> NQEditCtrlLayout::GetPiecesAcross(const NQRect& area) const {
    const bool rightToLeft = m_owner.GetOptions().rightToLeft;
    const auto isBefore = [&](const Piece& piece) {
        return rightToLeft ? piece.x >= area.right : piece.GetRight() < area.left;
    };
    const auto isInside = [&](const Piece& piece) {
        return rightToLeft ? piece.GetRight() >= area.left : piece.x < area.right;
    };
    std::vector<int32_t> across;
    Pieces rest = GetPiecesBetween(area.top, area.bottom);
    while (!rest.empty()) {
        const int32_t line = rest.front().line;
        const Pieces onLine = rest.first(
            std::partition_point(rest.begin(), rest.end(), [&](const Piece& piece) { return piece.line == line; }) -
            rest.begin());
        const auto first = std::partition_point(onLine.begin(), onLine.end(), isBefore);
        const auto last = std::partition_point(first, onLine.end(), isInside);
        for (auto piece = first; piece != last; ++piece) {
            if (piece->GetRight() >= area.left && piece->x < area.right)
                across.push_back(static_cast<int32_t>(&*piece - m_pieces.data()));
        }
        rest = rest.subspan(onLine.size());
    }
    return across;
}

double NQEditCtrlLayout::GetDistanceToCentre(const NQPoint& point, const Piece& piece) const {
    const NQRect line = GetLine(piece.line);
    const double dx = point.x - CentreOf(piece);
    const double dy = point.y - (line.top + line.bottom) / 2.0;
    return std::sqrt(dx * dx + dy * dy);
}

int32_t NQEditCtrlLayout::FindNearestPiece(const NQPoint& point, bool anyPiece) const {
    const Pieces band = GetPiecesBetween(point.y, point.y + 1);
    const Pieces line = band.empty() ? GetPieces() : band;
    if (line.empty() || line.front().line != line.back().line)
        return FindNearestAmong(line, point, anyPiece);

    // Along a line the centres only grow, or, right to left, only shrink, so the nearest lies beside the point.
    const bool rightToLeft = m_owner.GetOptions().rightToLeft;
    const auto isBefore = [&](const Piece& piece) {
        return rightToLeft ? CentreOf(piece) > point.x : CentreOf(piece) < point.x;
    };
    const auto mayWin = [&](int32_t i) { return anyPiece || line[i].offset >= 0; };
    const auto count = static_cast<int32_t>(line.size());
    const auto split = static_cast<int32_t>(std::partition_point(line.begin(), line.end(), isBefore) - line.begin());
    int32_t before = split - 1;
    while (before >= 0 && !mayWin(before))
        --before;
    int32_t after = split;
    while (after < count && !mayWin(after))
        ++after;
    if (before < 0 && after >= count)
        return -1;
    const auto distance = [&](int32_t i) { return GetDistanceToCentre(point, line[i]); };
    int32_t best = before;
    if (before < 0 || (after < count && distance(after) < distance(before)))
        best = after;
    // Of equal distances the first wins; only pieces just before can tie.
    const double nearest = distance(best);
    for (int32_t i = best - 1; i >= 0; --i) {
        if (!mayWin(i))
            continue;
        if (distance(i) != nearest)
            break;
        best = i;
    }
    return static_cast<int32_t>(line.data() - GetPieces().data()) + best;
}

int32_t NQEditCtrlLayout::FindNearestAmong(Pieces candidates, const NQPoint& point, bool anyPiece) const {
    const Piece* winner = nullptr;
    double nearest = 0.0;
    for (const Piece& piece : candidates) {
        if (!anyPiece && piece.offset < 0)
            continue;
        const double distance = GetDistanceToCentre(point, piece);
        if (!winner || distance < nearest) {
            winner = &piece;
            nearest = distance;
        }
    }
    return winner ? static_cast<int32_t>(winner - m_pieces.data()) : -1;
}

NQRect NQEditCtrlLayout::GetPieceRect(const Piece& piece) const {
    const NQRect line = GetLine(piece.line);
    return {piece.x, line.top, piece.GetRight(), line.bottom};
}

NQEditCtrlLayout::PieceRange NQEditCtrlLayout::GetPiecesOf(int32_t token) const {
    const int32_t next = token + 1;
    return {m_laidOut[token].firstPiece, next < GetTokenCountLaidOut() ? m_laidOut[next].firstPiece : GetPieceCount()};
}

// A token without pieces starts where the next one does, which owns them.
int32_t NQEditCtrlLayout::GetTokenIndex(int32_t piece) const {
    const auto after = std::partition_point(m_laidOut.begin(), m_laidOut.end(),
                                            [&](const LaidOutToken& token) { return token.firstPiece <= piece; });
    return static_cast<int32_t>(after - m_laidOut.begin()) - 1;
}

const NQEditCtrlLayout::Run& NQEditCtrlLayout::RunOf(int32_t piece) const {
    const auto after =
        std::partition_point(m_runs.begin(), m_runs.end(), [&](const Run& run) { return run.firstPiece <= piece; });
    return *(after - 1);
}

int32_t NQEditCtrlLayout::GetMarkupPosition(int32_t piece) const {
    const int32_t fieldStart = RunOf(piece).fieldStart;
    return fieldStart != Piece::kNoOffset ? fieldStart : m_pieces[piece].offset;
}

namespace {

[[nodiscard]] bool Holds(const Piece& piece, int32_t offset) {
    return offset >= piece.offset &&
           (offset < piece.offset + piece.GetUnitCount() || (piece.flags & Piece::kLastOfToken));
}

}  // namespace

int32_t NQEditCtrlLayout::FindPieceAt(int32_t token, int32_t offset) const {
    if (token < 0 || token >= GetTokenCountLaidOut())
        return -1;
    const PieceRange pieces = GetPiecesOf(token);
    // Plain text has a piece for each character, so the piece of the first token is usually found at once.
    if (const int32_t guess = std::min(offset, pieces.end - 1); token == 0 && offset >= 0 && pieces.Contains(guess)) {
        if (Holds(m_pieces[guess], offset))
            return guess;
    }
    // There the offsets only grow; markup has labels without one among them.
    if (m_inputs && !m_inputs->markup && pieces.first < pieces.end) {
        const auto after = std::partition_point(m_pieces.begin() + pieces.first, m_pieces.begin() + pieces.end,
                                                [&](const Piece& piece) { return piece.offset <= offset; });
        const auto found = static_cast<int32_t>(after - m_pieces.begin()) - 1;
        return found >= pieces.first ? found : -1;
    }
    int32_t before = -1;
    for (int32_t i = pieces.first; i < pieces.end; ++i) {
        const Piece& piece = m_pieces[i];
        if (piece.offset == offset)
            return i;
        if (piece.offset > offset)
            return before;
        if (piece.offset >= 0)
            before = i;
    }
    return before;
}
