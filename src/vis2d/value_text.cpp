/*
 * Converts numbers, rectangles, points and colors to and from the text used in scripts. The
 * composite forms join or split their pieces and hand each number to NumberToText or TextToFloat.
 * A rectangle or point is assigned only when the number of pieces fits, so callers can put
 * defaults in it beforehand.
 */
#include "vis2d/value_text.h"

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/text/tokenizer.h"
#include "nq/color.h"
#include "vis2d/pixel_math.h"

NQRect FractionRect::ToPixels(const NQRect& area) const {
    const auto width = static_cast<float>(area.Width());
    const auto height = static_cast<float>(area.Height());
    // In an area 101 pixels wide, a right edge of 0.5 gives 50.5 and so 50.
    return {TruncateToInt(width * left), TruncateToInt(height * top), TruncateToInt(width * right),
            TruncateToInt(height * bottom)};
}

NQString NumberToText(float value, int precision) {
    NQString text;
    text.SetDouble(value, precision, /*padZeros=*/false, 0, kDoublePoint);
    return text;
}

float TextToFloat(const wchar_t* text) {
    return static_cast<float>(NQTextToDouble(text));
}

NQString RectToText(const FractionRect& rect) {
    constexpr int kDecimals = 5;
    // One third becomes 0.33333, while 0.5 stays short because zeros are not padded.
    const auto edge = [](float value) { return NumberToText(value, kDecimals); };
    return NQStringArray{edge(rect.left), edge(rect.top), edge(rect.right), edge(rect.bottom)}.Join(L";");
}

void TextToRect(const NQString& text, FractionRect& rect) {
    // One semicolon anywhere rules out the comma as separator.
    const NQStringArray edges = SplitText(text, text.Find(L';') >= 0 ? L";" : L",");
    if (edges.GetCount() == 4)
        rect = {TextToFloat(edges[0]), TextToFloat(edges[1]), TextToFloat(edges[2]), TextToFloat(edges[3])};
}

NQString PointToText(const FractionPoint& point) {
    return NumberToText(point.x) + L"," + NumberToText(point.y);
}

void TextToPoint(const NQString& text, FractionPoint& point) {
    const NQStringArray parts = SplitText(text, L",");
    if (parts.GetCount() == 2)
        point = {TextToFloat(parts[0]), TextToFloat(parts[1])};
}

NQString ColorToText(uint32_t color) {
    return NQFormat(L"0x%6X", color);
}

uint32_t TextToColor(const wchar_t* text) {
    // An upper-case X is not taken as a prefix. Empty text stops at the first comparison, so
    // nothing past its end is read.
    if (text[0] == L'0' && text[1] == L'x')
        text += 2;
    // For example, 0x1FF8000 is cut to 0xFF8000.
    return static_cast<uint32_t>(NQHexToInt(text)) & kColorMask;
}

NQStringArray SplitText(const NQString& text, const wchar_t* separator) {
    NQStringArray pieces;
    NQStringTokenizer(text, separator).SplitInto(&pieces);
    return pieces;
}
