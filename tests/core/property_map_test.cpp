/*
 * Checks a map from names to texts through its typed getters and through the forms in which it
 * travels, a token chain and XML. MapOf fills a map from pairs, and Listed turns a map into one
 * string, so a single comparison covers names, values and their order. Most round trips write one
 * map, read the text into another and compare the two. The last test runs a separate program,
 * because the decimal separator of a process is fixed at its first use.
 */
#include "core/xml/property_map.h"

#include "core/convert/encoding.h"
#include "core/text_support.h"
#include "support/child_process.h"

namespace {

NQPropertyMap MapOf(TextCases entries) {
    NQPropertyMap map;
    for (const auto& [name, value] : entries)
        map.SetString(name, value);
    return map;
}

NQString Listed(const NQPropertyMap& map) {
    return map.Dump(L"[", L"]");
}

TEST(PropertyMap, StoresTypedValuesAsTextUnderTheFirstSpellingOfAName) {
    NQPropertyMap map = MapOf({{L"A", L"old"}});
    map.SetInt(L"a", -5);
    map.SetInt64(L"b", INT64_MIN);
    map.SetDouble(L"c", 0.1);
    map.SetDouble(L"d", 2.0);
    map.SetPointer(L"e", reinterpret_cast<void*>(0x1A));
    // Names ignore case, so setting "a" replaces the value of A and keeps its spelling. The
    // listing does not follow the order of insertion: A was set first and stands last.
    EXPECT_EQ(Listed(map), L"[b: -9223372036854775808][c: 0.1][d: 2][e: 000000000000001A][A: -5]");
    EXPECT_EQ(map.GetInt(L"A"), -5);
    // The stored text is that of INT64_MIN, but the parser saturates at -INT64_MAX, so this one
    // value does not survive the round trip.
    EXPECT_EQ(map.GetInt64(L"B"), -INT64_MAX);
    EXPECT_EQ(map.GetDouble(L"C"), 0.1);
    EXPECT_EQ(map.GetPointer(L"E"), reinterpret_cast<void*>(0x1A));
}

TEST(PropertyMap, DefaultsStandInForMissingNamesOnly) {
    NQPropertyMap map = MapOf({{L"empty", L""}, {L"prefixed", L"0x1A"}});
    // An empty value is present and reads as 0; the default 7 is for a name that is absent.
    EXPECT_EQ(map.GetInt(L"empty", 7), 0);
    EXPECT_EQ(map.GetInt(L"missing", 7), 7);
    EXPECT_EQ(map.GetDouble(L"missing", -2.5), -2.5);
    EXPECT_EQ(map.GetPointer(L"missing", &map), &map);
    EXPECT_EQ(map.GetPointer(L"prefixed"), reinterpret_cast<void*>(0x1A));

    map.Remove(L"EMPTY");
    // With the last argument true, setting an empty text removes the name, so the default is
    // returned and the map is empty for the XML checks.
    map.SetString(L"prefixed", L"", true);
    EXPECT_EQ(map.GetString(L"prefixed", L"gone"), L"gone");
    EXPECT_EQ(map.ToXML(L"R", true, 1), L"");
    EXPECT_EQ(map.ToXML(L"R", false, 2), L"<R version=\"2.0\">\r\n</R>");
}

TEST(PropertyMap, MergesAssignsAndCompares) {
    NQPropertyMap map = MapOf({{L"b", L"1"}, {L"c", L"2"}});
    const NQPropertyMap other = MapOf({{L"C", L"x"}, {L"d", L"y"}});
    map.Merge(other);
    // Assigning a map to itself must not clear the entries before they are copied.
    map.Assign(map);
    EXPECT_EQ(Listed(map), L"[b: 1][c: x][d: y]");
    EXPECT_FALSE(other.Equals(map));
    map.Assign(other);
    EXPECT_TRUE(map.Equals(other));
    // Names compare without case, but values do not: x and X differ.
    EXPECT_FALSE(map.Equals(MapOf({{L"c", L"X"}, {L"d", L"y"}})));
    // The names differ, yet both values are empty, and an absent name compares like an empty
    // value.
    EXPECT_TRUE(MapOf({{L"a", L""}}).Equals(MapOf({{L"b", L""}})));
}

TEST(PropertyMap, TravelsInsideATokenChain) {
    const NQPropertyMap map = MapOf({{L"b", L"1"}, {L"c", L"x)z"}});
    NQString chain;
    map.ToTokenString(&chain);
    map.ToTokenString(&chain, false);
    // The chain begins with the number of entries, followed by a name and a value for each. The
    // second call, with false, adds only a count of 0, which reads back as an empty map.
    EXPECT_EQ(chain, L"(1:2)(1:b)(1:1)(1:c)(3:x)z)(1:0)");

    NQPropertyMap read;
    int position = 0;
    read.FromTokenString(chain, &position);
    EXPECT_TRUE(read.Equals(map));
    // Reading continues where the first map ended and replaces what the map held.
    read.FromTokenString(chain, &position);
    EXPECT_TRUE(read.IsEmpty());

    // The count promises 2147483647 entries, but reading yields three: b, c with an empty value
    // because its token is cut short, and one without name or value.
    read.FromTokenString(L"(10:2147483647)(1:b)(1:1)(1:c)(9:cut");
    EXPECT_EQ(Listed(read), L"[b: 1][: ][c: ]");
}

TEST(PropertyMap, XmlCarriesAwkwardNamesAndValues) {
    // Markup characters, outer blanks, line ends, a control character, a surrogate pair and an
    // empty name all have to come back unchanged.
    const NQPropertyMap map = MapOf({{L"b<'\"", L" <&>\r\n\x01 "}, {L"Note", L""}, {L"", L"\U0001F600"}});
    NQPropertyMap read;
    EXPECT_TRUE(read.FromXML(map.ToXML(L"R", false, 1), L"R", 1));
    EXPECT_EQ(Listed(read), Listed(map));
    EXPECT_EQ(MapOf({{L"Note", L""}}).ToXML(L"R", false, 1), L"<R version=\"1.0\">\r\n<Item Name=\"Note\"/>\r\n</R>");
}

TEST(PropertyMap, XmlNeedsOnlyItsRootAndVersion) {
    for (const auto& [text, entries] :
         TextCases{{L"", L""},
                   {L"<x/><r VERSION='1,0'><item name=b>1</item><Other/><Item Name=B>2</Item><Item>3</Item><open></r>",
                    L"[b: 2][: 3]"},
                   {L"<R version='2.0'><Item Name='a'/></R>", nullptr},
                   {L"<R/>", nullptr},
                   {L"<S version='1'/>", nullptr},
                   {L"no XML", nullptr}}) {
        NQPropertyMap map = MapOf({{L"stale", L"1"}});
        // Empty text is a successful read of an empty map. A wrong root, a missing version or
        // another version fails, and the stale entry is gone in each case.
        EXPECT_EQ(map.FromXML(text, L"R", 1), entries != nullptr) << text;
        EXPECT_EQ(Listed(map), entries) << text;
    }
}

TEST(PropertyMap, APipeReplyIs62Bytes) {
    const NQNarrowText bytes = NQWideToUtf8(MapOf({{L"Result", L"1"}}).ToXML(L"NQIPC", false, 1));
    // The text has 61 characters and the terminating zero makes 62. A longer literal would not
    // compile.
    const char expected[62] = "<NQIPC version=\"1.0\">\r\n<Item Name=\"Result\">1</Item>\r\n</NQIPC>";
    EXPECT_STREQ(bytes.get(), expected);

    NQPropertyMap read;
    EXPECT_TRUE(read.FromXML(After({}, &NQString::SetUtf8, bytes.get()), L"NQIPC", 1));
    EXPECT_EQ(Listed(read), L"[Result: 1]");
}

TEST(PropertyMap, UnderACommaLocaleOnlyTheVersionHasAComma) {
    ChildProcess program(InstallationFolder() / L"comma_locale.exe");
    // The program exits with 1 if the locale cannot be set and with 2 if its own XML cannot be
    // read back.
    ASSERT_EQ(program.Wait(), 0u);
    EXPECT_THAT(program.Output(), testing::StartsWith("<NQIPC version=\"1,0\">"));
    EXPECT_THAT(program.Output(), testing::HasSubstr("<Item Name=\"Result\">2.5</Item>"));
    EXPECT_THAT(program.Output(), testing::EndsWith("read 2,5 grouped 1.000"));
}

}  // namespace
