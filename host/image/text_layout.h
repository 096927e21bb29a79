#pragma once

#include "image/face.h"
#include "image/text_markup.h"

// A text broken into lines, as the NQTextFlags say. Measuring and drawing share it, so they always agree.
//
// Only what can show is measured and broken: lines end once they are taller than the room, and the width of a line
// is counted only until it passes the room's. A text of a million characters in a small box costs a few lines.
class TextLayout {
public:
    TextLayout(FaceCache& faces, const std::shared_ptr<Face>& face, std::wstring_view text, uint32_t flags,
               const NQSize& room);

    // Never wider than the room.
    [[nodiscard]] NQSize Size() const;
    // `rect` has the size of the room. Answers where the text went.
    NQRect Draw(const Canvas& canvas, const NQRect& rect, NQColor color, uint8_t alpha) const;
    // Code units, from the start: what can show, and what a line that runs out of the room needs to tell so.
    [[nodiscard]] size_t GetMeasuredLength() const { return m_measured; }

private:
    struct Run {
        TextStyle style;
        std::shared_ptr<Face> face;
    };

    struct Line {
        [[nodiscard]] int32_t Height() const { return ascent + descent; }

        size_t start;
        size_t end;
        int32_t width;  // Of what lies beyond the room's width, only one pixel is counted.
        int32_t ascent;
        int32_t descent;
    };

    void AddRun(const TextRun& run, std::shared_ptr<Face> face);
    void BreakIntoLines();
    void DropLinesThatDoNotFit();
    void EndInEllipsis(Line& line);
    [[nodiscard]] size_t EndOfParagraph(size_t start) const;
    [[nodiscard]] size_t EndOfWhatFits(size_t start, size_t end, int32_t width) const;
    [[nodiscard]] size_t EndOfWrappedLine(size_t start, size_t paragraphEnd) const;
    [[nodiscard]] Line MakeLine(size_t start, size_t end) const;
    [[nodiscard]] size_t RunOf(size_t position) const;
    [[nodiscard]] int32_t WidthOf(size_t start, size_t end) const;
    [[nodiscard]] int32_t WidthWithinRoom(size_t start, size_t end) const;
    void Measure(size_t end) const;
    void DrawLine(const Canvas& canvas, const Line& line, NQPoint corner, NQColor color, uint8_t alpha) const;

    const Face& m_face;
    const uint32_t m_flags;
    const NQSize m_room;
    std::vector<Run> m_runs;
    std::vector<Line> m_lines;
    bool m_isCut = false;

    // A line feed ends a paragraph; all other control codes are blanks.
    std::wstring m_text;
    std::vector<size_t> m_tabs;           // Where the text had one, in order: a tab is as wide as four blanks.
    std::vector<size_t> m_runEnds;        // Where each of m_runs ends in the text. A run may be empty.
    mutable std::vector<int> m_advances;  // Valid up to m_measured.
    mutable size_t m_measured = 0;
};
