/*
 * Checks how values turn into text and back: the records that a property list collects, and the
 * text forms of rectangles, points and colors. Nearly all tests call the conversions directly and
 * compare strings, while one compares the output of a child process.
 */
#include "vis2d/property_list.h"

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/installation.h"
#include "vis2d/value_text.h"

using testing::UnorderedElementsAre;

namespace {

constexpr Preset kModes[] = {{L"Replace", L"0"}, {L"Blend (50 / 50)", L"1"}, {L"Add", L"2"}};

// Splits at the bars without yielding an empty last entry, so a list that ends in a bar still
// gives just its three choices.
std::vector<std::wstring> ChoicesOf(const CVisPropertyRecord& record) {
    const NQStringArray choices = SplitText(record.choices, L"|");
    return {choices.begin(), choices.end()};
}

TEST(PropertyList, FriendlyListsShowPresetsByName) {
    CVisPropertyList list;
    list.AddIntChoice(L"Mode", 1, kModes);
    // Affects only the records added from here on: the first keeps its raw "1", though the records
    // are read later.
    list.SetFriendly(true);
    list.AddIntChoice(L"Mode", 1, kModes);
    list.AddChoice(L"Mode", L"typed", kModes);

    const auto records = list.GetRecords();
    EXPECT_STREQ(records[0].value, L"1");
    EXPECT_THAT(ChoicesOf(records[0]), UnorderedElementsAre(L"0", L"1", L"2"));
    EXPECT_TRUE(records[0].choices.EndsWith(L"|"));
    EXPECT_EQ(records[0].type, CVisPropertyType::Choice);
    EXPECT_STREQ(records[1].value, L"Blend (50 / 50)");
    EXPECT_THAT(ChoicesOf(records[1]), UnorderedElementsAre(L"Replace", L"Blend (50 / 50)", L"Add"));
    EXPECT_STREQ(records[2].value, L"typed");
}

TEST(PropertyList, AChoiceIsReadByNameInAnyCaseOrByValue) {
    for (const wchar_t* text : {L"2", L"Add", L"aDD"})
        EXPECT_EQ(ChoiceToInt({.name = L"Mode", .value = text, .choices = {}}, kModes), 2) << text;
}

TEST(PropertyList, FloatsKeepTheirPointAndLoseTrailingZeros) {
    // 0.15F is slightly more than 0.15, so the text has to be rounded before its zeros are cut.
    const std::pair<float, const wchar_t*> cases[] = {{10, L"10."},     {0, L"0."},         {0.25F, L"0.25"},
                                                      {0.15F, L"0.15"}, {0.012F, L"0.012"}, {-1.5F, L"-1.5"}};
    for (const auto& [value, text] : cases) {
        CVisPropertyList list;
        list.AddFloat(L"Size", value);
        EXPECT_STREQ(list.GetRecords()[0].value, text);
    }
}

TEST(PropertyList, RecordsBeyondTheCapacityAreDropped) {
    CVisPropertyList list;
    for (int i = 0; i < 1030; ++i)
        list.AddInt(L"Number", i);
    // Of the numbers 0 to 1029 the first 1024 stay; the last six neither replace a record nor join
    // the list.
    EXPECT_STREQ(list.GetRecords().back().value, L"1023");
}

TEST(ValueText, RectanglesTakeEitherSeparatorAndExactlyFourNumbers) {
    // Where semicolons separate, a comma is the decimal sign: "0,25;0,5;1;-2" starts with a
    // quarter. A wrong count leaves the new rectangle at its initial 0;0;1;1.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"0,0.5,1,1", L"0;0.5;1;1"}, {L"0,25;0,5;1;-2", L"0.25;0.5;1;-2"}, {L"0.333333;0;1;1", L"0.33333;0;1;1"},
        {L"1,2,3", L"0;0;1;1"},       {L"1;2;3;4;5", L"0;0;1;1"},           {L"", L"0;0;1;1"}};
    for (const auto& [text, written] : cases) {
        FractionRect rect;
        TextToRect(text, rect);
        EXPECT_STREQ(RectToText(rect), written) << text;
    }
}

TEST(ValueText, PointsAreWrittenWithADecimalPoint) {
    FractionPoint point;
    TextToPoint(L"0.25,-0.5", point);
    // Three numbers are not a point, so the values of the call before must remain.
    TextToPoint(L"1,2,3", point);
    EXPECT_STREQ(PointToText(point), L"0.25,-0.5");
}

TEST(ValueText, ScriptsStoreADecimalPointUnderACommaLocale) {
    ChildProcess program(InstallationFolder() / L"comma_locale_scripts.exe");
    ASSERT_EQ(program.Wait(), 0u);
    EXPECT_THAT(program.Output(), testing::HasSubstr("\nCenterPoint=0.25,-0.5\nTransformRectangle=0.125;0;1;0.5\n"));
    EXPECT_THAT(program.Output(), testing::HasSubstr("\nBaseRadius=0.25\n"));
}

TEST(ValueText, ColorsKeepTheirLow24Bits) {
    EXPECT_STREQ(ColorToText(TextToColor(L"0xff80")), L"0x00FF80");
    // All eight digits are written here, yet reading the same text gives 0xFFFFFF: this value does
    // not survive a round trip.
    EXPECT_STREQ(ColorToText(0xFFFFFFFF), L"0xFFFFFFFF");
    EXPECT_EQ(TextToColor(L"0xFFFFFFFF"), 0xFFFFFFu);
    EXPECT_EQ(TextToColor(L"123456"), 0x123456u);
    EXPECT_EQ(TextToColor(L"0X123456"), 0u);
}

}  // namespace
