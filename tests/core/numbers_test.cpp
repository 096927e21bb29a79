/*
 * Turns numbers into text and back and compares the results exactly, then does the same for
 * formatted text and GUIDs. Written and Double each make one conversion with the given flags and
 * hand back an NQString, which ExpectTexts checks against a table. The parser tests also look at
 * where reading stopped and at what overflowing input gives. Small buffers and oversized widths
 * show where output is cut.
 */
#include "core/convert/numbers.h"

#include <cfloat>
#include <cmath>

#include "core/convert/format.h"
#include "core/convert/guid.h"
#include "core/text_support.h"

namespace {

// A write past `room` is caught by the heap's checks.
NQString Written(int64_t value, uint32_t flags, int minDigits = 0, int radix = 10, int room = 40) {
    // The view is built from the position the writer reports, so the comparison does not rely on a
    // terminating zero in the buffer.
    const auto out = std::make_unique<wchar_t[]>(room);
    int position = 0;
    NQInt64ToText(out.get(), room, &position, value, minDigits, radix, flags);
    return NQString(std::wstring_view(out.get(), position));
}

// kDoublePoint is added to the flags of each call, so the tables can spell the separator as a
// point.
NQString Double(double value, int precision, bool padZeros = false, uint32_t flags = 0) {
    return After({}, &NQString::SetDouble, value, precision, padZeros, 0, flags | kDoublePoint);
}

// The expected text stands first in a pair. The conversions have already run when the table was
// built, so a failure here names the texts but not the call.
void ExpectTexts(Cases<NQString> cases) {
    for (const auto& [expected, text] : cases)
        EXPECT_EQ(text, expected);
}

TEST(IntegerWriter, FollowsItsFlags) {
    // The sign does not count towards the minimum digits: -7 with 3 digits is -007. The
    // hexadecimal prefix has no effect in radix 36, zero gets no plus sign, and the radixes 1 and
    // 37, just outside 2 to 36, give an empty text.
    ExpectTexts({{L"-9223372036854775808", NQString(INT64_MIN)},
                 {L"0xff", Written(255, kNumberLowerCase | kNumberHexPrefix, 0, 16)},
                 {L"Z", Written(35, kNumberHexPrefix, 0, 36)},
                 {L"-007", Written(-7, 0, 3)},
                 {L"  0", Written(0, kNumberBlankPadded, 3)},
                 {L"+1", Written(1, kNumberPlusSign)},
                 {L"0", Written(0, kNumberPlusSign)},
                 {L"1,000,000", Written(1000000, kNumberGrouped)},
                 {L"123", Written(123, kNumberGrouped)},
                 {L"", Written(5, 0, 0, 1)},
                 {L"", Written(5, 0, 0, 37)}});

    // 11, 12, 13 and 111 take "th" although their last digits alone would ask for "st", "nd" and
    // "rd".
    NQString ordinals;
    for (const int value : {1, 2, 3, 4, 11, 12, 13, 21, 111})
        ordinals += Written(value, kNumberOrdinal) + L" ";
    EXPECT_EQ(ordinals, L"1st 2nd 3rd 4th 11th 12th 13th 21st 111th ");
}

TEST(IntegerWriter, NeverWritesPastItsRoom) {
    // With 7 places nothing is written. With 8, a number that is too long keeps its first seven
    // characters and ends in a question mark, so 12345678 becomes 1234567?. An ordinal ending that
    // does not fit is dropped whole, without the mark.
    ExpectTexts({{L"", Written(1, 0, 0, 10, 7)},
                 {L"1234567?", Written(12345678, 0, 0, 10, 8)},
                 {L"1234567", Written(1234567, kNumberOrdinal, 0, 10, 8)},
                 {L"123,456?", Written(123456789, kNumberGrouped, 0, 10, 8)},
                 {L"12,345,?", Written(12345678, kNumberGrouped, 0, 10, 8)}});
    // UINT32_MAX has 32 binary digits, and the last of them gives way to the question mark. A
    // minimum of INT32_MAX digits is cut in the same way instead of being honoured.
    EXPECT_EQ(NQNumberToText(UINT32_MAX, 2), Repeated(L"1", 31) + L"?");
    EXPECT_EQ(After({}, &NQString::SetInt64, 5, INT32_MAX, 10), Repeated(L"0", 30) + L"?");
}

TEST(DoubleWriter, ShowsTheStoredDigitsRoundedHalfUp) {
    // Halves round away from zero, so -2.5 becomes -3, and a carry may add a digit, as in 9.999 to
    // 10.00. The results for precision -1 agree with rounding at sixteen decimals and dropping the
    // zeros at the end: 1.1 is stored as 1.100000000000000088 and shows its last 1, while 0.1 +
    // 0.2 shows as 0.3. Values that are not finite give a question mark without a sign.
    ExpectTexts({{L"1.5", Double(1.5, 2)},
                 {L"1.50", Double(1.5, 2, true)},
                 {L"1.0", Double(1, 1, true)},
                 {L"1", Double(1, -1, true)},
                 {L"1", Double(0.999999, 2)},
                 {L"10.00", Double(9.999, 2, true)},
                 {L"-3", Double(-2.5, 0)},
                 {L"0.05", Double(0.05, 5)},
                 {L"0.3333333333333333", Double(1.0 / 3, -1)},
                 {L"0.3", Double(0.1 + 0.2, -1)},
                 {L"0.7", Double(0.7, -1)},
                 {L"1.1000000000000001", Double(1.1, -1)},
                 {L"2.2999999999999998", Double(2.3, -1)},
                 {L"0", Double(1e-17, -1)},
                 {L"0", Double(-0.0, -1)},
                 {L"+.5", Double(0.5, 2, false, kDoublePlusSign | kDoubleOmitZero)},
                 {L"0", Double(0, 2, false, kDoubleOmitZero)},
                 {L"?", Double(NAN, 2)},
                 {L"?", Double(-INFINITY, 2)},
                 {L"9223372036854775808", Double(0x1p63, -1)},
                 {L"-1267650600228229401496703205376.0", Double(-0x1p100, 1, true)},
                 {L"17976931348623157", Double(DBL_MAX, -1).Left(17)}});
}

TEST(IntegerParser, StopsAtTheFirstStrangerAndSaturates) {
    // Saturation is symmetric: the lower limit is -INT32_MAX and not INT32_MIN. A null text counts
    // as 0, a second sign ends the number before any digit, and the superscript two is not taken
    // as a digit.
    for (const auto& [text, value] : Cases<int>{{nullptr, 0},
                                                {L" \t-42abc", -42},
                                                {L"+7", 7},
                                                {L"--7", 0},
                                                {L"2147483647", INT32_MAX},
                                                {L"2147483648", INT32_MAX},
                                                {L"-99999999999", -INT32_MAX},
                                                {L"4\u00B2", 4}})
        EXPECT_EQ(NQTextToInt(text), value) << text;
    EXPECT_EQ(NQTextToInt64(L"9223372036854775806"), INT64_MAX - 1);
    EXPECT_EQ(NQTextToInt64(L"-9223372036854775808"), -INT64_MAX);

    // Seventeen nines, each from a different Unicode range of decimal digits, have to read as one
    // number.
    const std::wstring_view nines =
        L"\uFF19\u0669\u06F9\u096F\u09EF\u0A6F\u0AEF\u0B6F\u0C6F\u0CEF\u0D6F\u0E59\u0ED9\u0F29\u1049\u17E9\u1819";
    EXPECT_EQ(NQTextToInt64(nines.data()), 99'999'999'999'999'999);
}

TEST(IntegerParser, HexadecimalOverflowGivesMinusOne) {
    // Eight digits fill all 32 bits, so 80000000 is INT32_MIN. Overflow depends on the value and
    // not on the number of digits, as 000000001 shows. The sign is applied after the overflow
    // value, which turns -1 into 1 for -100000000.
    for (const auto& [text, value] : Cases<int>{{L"fF", 255},
                                                {L"80000000", INT32_MIN},
                                                {L"000000001", 1},
                                                {L"100000000", -1},
                                                {L"-100000000", 1},
                                                {L"-10", -16},
                                                {L"0x10", 0}})
        EXPECT_EQ(NQHexToInt(text), value) << text;
    EXPECT_EQ(NQHexToInt64(L"FFFFFFFFFFFFFFFE"), -2);
    EXPECT_EQ(NQHexToInt64(L"10000000000000000"), -1);
    EXPECT_EQ(NQHexToIntClamped(L"80000000"), INT32_MAX);
}

TEST(DoubleParser, ReadsEitherPointAndAnExponent) {
    struct Case {
        const wchar_t* text;
        double value;
        int end;
    };
    // A comma is a decimal point too, so 1,000.5 ends at the second point with the value 1. The
    // exponent is read as a number of its own: 1e1e1 is 1 with the exponent 1e1, hence 1e10, and
    // in 1E2.9 the .9 is consumed without changing the value.
    for (const Case& c : {Case{L"2.5e-3x", 0.0025, 6},
                          {L" +-1,25", -1.25, 7},
                          {L"1,000.5", 1, 5},
                          {L"\u22122", -2, 2},
                          {L"1E2.9", 100, 5},
                          {L"1e1e1", 1e10, 5},
                          {L"3e", 3, 2},
                          {L"x", 0, 0},
                          {L"", 0, -1},
                          {L"1e999999999999999999999", INFINITY, 23},
                          {L"1e-999", 0, 6},
                          {L"100000000000000000000000", 1e23, 24},
                          {L"0.500000000000000000009", 0.5, 23}}) {
        // Starting from -1 shows that an empty text reports no position, whereas "x" reports 0.
        int end = -1;
        EXPECT_EQ(NQTextToDouble(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(DoubleParser, AChainOfExponentsEnds) {
    int end = 0;
    // Since an exponent may have an exponent, this text could nest 100000 deep. Reading ends at
    // 33, after sixteen "0e" pairs and one more zero, so the depth is bounded.
    EXPECT_EQ(NQTextToDouble(Repeated(L"0e", 100000), &end), 0);
    EXPECT_EQ(end, 33);
}

TEST(Formatter, PadsNumbersWithZerosAndHasItsOwnHexadecimalForms) {
    // A plain width pads with zeros and a blank after the percent sign pads with blanks. For %f
    // the width covers the digits before the point, so %3.1f makes 001.5, and without a precision
    // no zeros are added at the end.
    ExpectTexts({{L"00042|   42|007|-1", NQFormat(L"%5d|% 5d|%.3i|%I64d", 42, 42, 7, -1)},
                 {L"18446744073709551615", NQFormat(L"%lu", -1)},
                 {L"ffffffff 0000AB", NQFormat(L"%x %6X", -1, 0xAB)},
                 {L"0x000000FF 0x80004005", NQFormat(L"%h %h", 255, E_FAIL)},
                 {L"FFFFFFFFFFFFFFFF", NQFormat(L"%p", -1)},
                 {L"0000000000000000", NQString::FromPointer(nullptr)},
                 {L"2.5 2.50 001.5 3", NQFormat(L"%f %.2f %3.1f %.f", 2.5, 2.5f, 1.5, 2.5)}});
    EXPECT_EQ(NQFormat(L"%99999999999d", 1), Repeated(L"0", 31) + L"?");
}

TEST(Formatter, TakesEveryKindOfTextAndCutsItToTheWidth) {
    const char* missing = nullptr;
    // A width cuts a text instead of padding it. Narrow text is cut before it is decoded: two of
    // the three bytes of the euro sign are not valid UTF-8 and are widened one by one. Cutting
    // 0x10041 to sixteen bits would give a second A.
    ExpectTexts({{L"a \u20AC c", NQFormat(L"%s %S %ls", L"a", "\xE2\x82\xAC", NQString(L"c"))},
                 {L"ab ab ab", NQFormat(L"%2s %2s %2s", L"abc", "abc", NQString(L"abc"))},
                 {L"\u00E2\x82", NQFormat(L"%2s", "\xE2\x82\xAC")},
                 {L"(null)", NQFormat(L"%s", missing)},
                 {L"A", NQFormat(L"%c%c%c", 0, L'A', 0x10041)}});
}

TEST(Formatter, SurvivesFormatsAndArgumentsThatDoNotFit) {
    // An unknown form is written without its percent sign and uses up no argument, so %d still
    // receives the 1. An argument of the wrong type is used up and gives 0 or an empty text, as
    // does a missing one.
    ExpectTexts({{L"q 100% lf 1", NQFormat(L"%q 100%% %lf %d", 1)},
                 {L"0||0|0", NQFormat(L"%d|%s|%f|%d", 1.5, 1, 1)},
                 {L"a", NQFormat(L"a%")},
                 {L"a", NQFormat(L"a% 5.2")}});

    // The string is both argument and destination, so its old text must still be readable while
    // the result is appended to it.
    NQString out = L"ab";
    const NQFormatArgList<1> itself(out);
    NQFormatArgs(L"-%s", itself.GetData(), itself.GetCount(), &out);
    EXPECT_EQ(out, L"ab-ab");
}

TEST(Guid, IsWrittenInTheRegistryForm) {
    // The numbers are padded to 8, 4 and 4 digits, and the eight bytes are split into two and six.
    EXPECT_EQ(FormatGuid({0xF000002A, 0xB, 0xC0DE, {0, 1, 2, 3, 4, 5, 6, 0xFF}}),
              L"{F000002A-000B-C0DE-0001-0203040506FF}");
    EXPECT_NE(After({}, &NQString::SetNewGUID), After({}, &NQString::SetNewGUID));
}

}  // namespace
