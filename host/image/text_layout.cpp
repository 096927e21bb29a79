#include "image/text_layout.h"

#include <algorithm>
#include <numeric>

#include "image/shapes.h"
#include "nq/image.h"

namespace {

constexpr int kBlanksPerTab = 4;
constexpr wchar_t kEllipsis = L'\u2026';
constexpr int32_t kHeightPerUnderlinePixel = 14;
constexpr size_t kMeasuredAtOnce = 256;  // Code units; each measure is a call into GDI.

// Where something of that length begins in a range. What is too long keeps its start in view.
int32_t Align(int32_t start, int32_t room, int32_t length, bool centered, bool atEnd) {
    const int32_t spare = std::max(room - length, 0);
    return start + (centered ? spare / 2 : atEnd ? spare : 0);
}

}  // namespace

TextLayout::TextLayout(FaceCache& faces, const std::shared_ptr<Face>& face, std::wstring_view text, uint32_t flags,
                       const NQSize& room)
    : m_face(*face), m_flags(flags), m_room(room) {
    for (const TextRun& run : SplitIntoRuns(text, flags)) {
        FaceKey key = face->Key();
        key.height = ::MulDiv(key.height, run.style.sizePercent, 100);
        AddRun(run, key == face->Key() ? face : faces.Get(key));
    }
    BreakIntoLines();
    DropLinesThatDoNotFit();

    Line& last = m_lines.back();
    m_isCut |= last.width > m_room.cx;
    if (m_isCut && (m_flags & kTextEllipsis) && last.end > last.start)
        EndInEllipsis(last);
}

NQSize TextLayout::Size() const {
    NQSize size;
    for (const Line& line : m_lines)
        size = {std::max(size.cx, line.width), size.cy + line.Height()};
    return {m_isCut ? m_room.cx : std::min(size.cx, m_room.cx), size.cy};
}

NQRect TextLayout::Draw(const Canvas& canvas, const NQRect& rect, NQColor color, uint8_t alpha) const {
    const auto leftOf = [&](int32_t width) {
        return Align(rect.left, m_room.cx, width, m_flags & kTextCenter, m_flags & kTextRight);
    };
    const NQSize size = Size();
    const bool isTooHigh = size.cy > m_room.cy;  // One line at most; what it loses is mostly leading.
    const int32_t top = isTooHigh && (m_flags & kTextMiddle)
                            ? rect.top + (m_room.cy - size.cy) / 2
                            : Align(rect.top, m_room.cy, size.cy, m_flags & kTextMiddle, m_flags & kTextBottom);
    int32_t y = top;
    for (const Line& line : m_lines) {
        DrawLine(canvas, line, {leftOf(line.width), y}, color, alpha);
        y += line.Height();
    }
    return NQRect::At({leftOf(size.cx), top}, size);
}

void TextLayout::AddRun(const TextRun& run, std::shared_ptr<Face> face) {
    const bool keepsLineFeeds = !(m_flags & kTextSingleLine);
    m_text.reserve(m_text.size() + run.text.size());
    for (const wchar_t code : run.text) {
        if (code == L'\t')
            m_tabs.push_back(m_text.size());
        if (code != L'\r')
            m_text += code < L' ' && !(code == L'\n' && keepsLineFeeds) ? L' ' : code;
    }
    m_runs.push_back({run.style, std::move(face)});
    m_runEnds.push_back(m_text.size());
}

size_t TextLayout::RunOf(size_t position) const {
    return std::ranges::upper_bound(m_runEnds, position) - m_runEnds.begin();
}

// Up to `end` at least, in pieces of one run each that never part a surrogate pair. A control code is measured as a
// blank.
void TextLayout::Measure(size_t end) const {
    if (end <= m_measured)
        return;
    end = std::min(std::max(end, m_measured + kMeasuredAtOnce), m_text.size());
    if (m_advances.size() < m_text.size())
        m_advances.resize(std::min(std::max(end + kMeasuredAtOnce, 2 * m_advances.size()), m_text.size()));
    while (m_measured < end) {
        const size_t start = m_measured;
        const size_t run = RunOf(start);
        size_t pieceEnd = std::min(end, m_runEnds[run]);
        while (pieceEnd < m_runEnds[run] && IS_LOW_SURROGATE(m_text[pieceEnd]))
            ++pieceEnd;
        std::wstring shown = m_text.substr(start, pieceEnd - start);
        std::ranges::replace(shown, L'\n', L' ');
        const std::span advances = std::span(m_advances).subspan(start, pieceEnd - start);
        m_runs[run].face->Measure(shown, advances);
        for (auto tab = std::ranges::lower_bound(m_tabs, start); tab != m_tabs.end() && *tab < pieceEnd; ++tab)
            m_advances[*tab] *= kBlanksPerTab;
        m_measured = pieceEnd;
    }
}

// A line feed at the very end starts no further line. No line after the first that overflows the room is ever kept.
void TextLayout::BreakIntoLines() {
    int64_t height = 0;
    size_t start = 0;
    do {
        const size_t paragraphEnd = EndOfParagraph(start);
        do {
            const size_t end = m_flags & kTextSingleLine ? paragraphEnd : EndOfWrappedLine(start, paragraphEnd);
            m_lines.push_back(MakeLine(start, end));
            // The second line is needed even then, to know that the text was cut.
            if ((height += m_lines.back().Height()) > m_room.cy && m_lines.size() > 1)
                return;
            start = std::min(m_text.find_first_not_of(L' ', end), paragraphEnd);
        } while (start < paragraphEnd);
        start = paragraphEnd + 1;
    } while (start < m_text.size());
}

// The last line that fits then runs on to the edge instead of stopping at a word.
void TextLayout::DropLinesThatDoNotFit() {
    size_t count = 1;
    int64_t height = m_lines.front().Height();
    while (count < m_lines.size() && (height += m_lines[count].Height()) <= m_room.cy)
        ++count;
    if (count == m_lines.size())
        return;
    m_lines.resize(count);
    m_lines.back() = MakeLine(m_lines.back().start, EndOfParagraph(m_lines.back().start));
    m_isCut = true;
}

// The ellipsis takes the style of the line's start. After a run of another style it is drawn apart, as a run of its
// own.
void TextLayout::EndInEllipsis(Line& line) {
    const size_t run = RunOf(line.start);
    int advance = 0;
    m_runs[run].face->Measure({&kEllipsis, 1}, {&advance, 1});
    const size_t end = EndOfWhatFits(line.start, line.end, m_room.cx - advance);

    const size_t lastRun = RunOf(end - 1);
    m_runs.resize(lastRun + 1);
    m_runEnds.resize(lastRun + 1);
    m_runEnds.back() = end;
    if (lastRun != run) {
        m_runs.push_back(m_runs[run]);
        m_runEnds.push_back(end);
    }
    ++m_runEnds.back();
    std::erase_if(m_tabs, [&](size_t tab) { return tab >= end; });
    m_text.resize(end);
    m_advances.resize(end);
    m_text.push_back(kEllipsis);
    m_advances.push_back(advance);
    m_measured = m_text.size();
    line = MakeLine(line.start, end + 1);
}

size_t TextLayout::EndOfParagraph(size_t start) const {
    return std::min(m_text.find(L'\n', start), m_text.size());
}

// At least one character, and never half of a surrogate pair.
size_t TextLayout::EndOfWhatFits(size_t start, size_t end, int32_t width) const {
    int64_t used = 0;
    size_t fitting = start;
    while (fitting < end) {
        const size_t next = std::min(fitting + (IS_HIGH_SURROGATE(m_text[fitting]) ? 2 : 1), end);
        used += WidthOf(fitting, next);
        if (used > width && fitting > start)
            break;
        fitting = next;
    }
    return fitting;
}

// Before the blanks that follow the last whole word, or inside a word that is wider than the room.
size_t TextLayout::EndOfWrappedLine(size_t start, size_t paragraphEnd) const {
    const size_t fitting = EndOfWhatFits(start, paragraphEnd, m_room.cx);
    if (fitting == paragraphEnd)
        return fitting;
    for (size_t end = fitting; end > start; --end) {
        if (m_text[end] == L' ' && m_text[end - 1] != L' ')
            return end;
    }
    return fitting;
}

TextLayout::Line TextLayout::MakeLine(size_t start, size_t end) const {
    Line line{start, end, WidthWithinRoom(start, end), 0, 0};
    const auto grow = [&](const Face& face) {
        line.ascent = std::max(line.ascent, face.Ascent());
        line.descent = std::max(line.descent, face.Descent());
    };
    if (start == end)
        grow(m_face);
    for (size_t i = start, run = RunOf(start); i < end; i = m_runEnds[run++]) {
        if (m_runEnds[run] > i)
            grow(*m_runs[run].face);
    }
    return line;
}

int32_t TextLayout::WidthOf(size_t start, size_t end) const {
    Measure(end);
    return std::reduce(m_advances.data() + start, m_advances.data() + end);
}

// Everything that compares a line with the room gives the same answer for this as for the whole width.
int32_t TextLayout::WidthWithinRoom(size_t start, size_t end) const {
    int64_t width = 0;
    for (size_t piece = start; piece < end && width <= m_room.cx;) {
        const size_t pieceEnd = std::min(piece + kMeasuredAtOnce, end);
        width += WidthOf(piece, pieceEnd);
        piece = pieceEnd;
    }
    return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

void TextLayout::DrawLine(const Canvas& canvas, const Line& line, NQPoint corner, NQColor color, uint8_t alpha) const {
    const int32_t baseline = corner.y + line.ascent;
    const size_t visibleEnd = EndOfWhatFits(line.start, line.end, canvas.clip.right - corner.x + 2 * line.Height());
    for (size_t start = line.start, end = start; start < visibleEnd; start = end) {
        const size_t run = RunOf(start);
        end = std::min(visibleEnd, m_runEnds[run]);
        const auto& [style, face] = m_runs[run];
        const int32_t width = WidthOf(start, end);
        const uint32_t pixel = PixelOf(style.color.value_or(color), alpha);

        if (style.background)
            BlendRect(canvas, NQRect::At(corner, {width, line.Height()}), PixelOf(*style.background, alpha));
        face->Draw(canvas, {corner.x, baseline - face->Ascent()}, std::wstring_view(m_text).substr(start, end - start),
                   std::span(m_advances).subspan(start, end - start), pixel);
        if (style.underline) {
            const int32_t thickness = std::max(face->Key().height / kHeightPerUnderlinePixel, 1);
            BlendRect(canvas, NQRect::At({corner.x, baseline + thickness}, {width, thickness}), pixel);
        }
        corner.x += width;
    }
}
