/*
 * Parses, reads, edits and saves small XML texts and compares the outcome with literal text or
 * with an outline of the element index. Parsed leaves the cursor on the first top-level element,
 * so that GetCurrent() and relative paths start from there. Outline folds names, ids, data and
 * nesting into one string, which lets a single comparison cover the whole tree. The random tests
 * use a fixed seed, so a failing round comes back at the same step.
 */
#include <random>
#include <vector>

#include "core/text_support.h"
#include "core/xml/xml_document.h"
#include "support/application.h"
#include "support/installation.h"

namespace {

using Xml = NQXmlDocument;

// ParseDoc's result is dropped, so broken texts can come through here too; a test that cares asks
// GetError afterwards. FindNext then puts the cursor on the first element.
Xml Parsed(const NQString& text, NQCase nameCase = NQCase::Match) {
    Xml document(nameCase);
    document.SetText(text);
    document.ParseDoc();
    document.FindNext();
    return document;
}

// What the index says of the document, as name#id:data(children).
NQString Outline(const Xml& document, int parent = 0) {
    NQString outline;
    // Element 0 means "none": passed in, it starts before the first child, and coming back it ends
    // the loop. Each call goes on from the sibling found last.
    for (int element = 0; (element = document.FindElemAt(parent, element, nullptr)) != 0;) {
        outline += document.GetTagNameAt(element);
        // Empty ids and data are left out, so a missing attribute and an empty one look alike. <r
        // id=x><a>1</a></r> gives r#x(a:1()).
        if (const NQString id = document.GetAttribAt(element, L"id"); !id.IsEmpty())
            outline += L"#" + id;
        if (const NQString data = document.GetDataAt(element); !data.IsEmpty())
            outline += L":" + data;
        // The recursion goes as deep as the elements nest, so this must not be used on the very
        // deep texts below.
        outline += L"(" + Outline(document, element) + L")";
    }
    return outline;
}

TEST(XmlParser, SkipsEverythingThatIsNoElement) {
    Xml document;
    // Each piece holds a trap: '>' in quotes or in a comment inside the DOCTYPE, tags inside a
    // comment and a CDATA section, and junk in the end tag. <!--> has to count as a whole comment,
    // or it would swallow the start tag of r.
    document.SetText(
        L"<?xml a='>'?><!DOCTYPE r [<!ENTITY e 'x'><!-- > <a> -->]><!--><r id='a/>b'><!-- <x> "
        L"--><_/><![CDATA[<y>]]></r junk>");
    EXPECT_TRUE(document.ParseDoc()) << document.GetError().GetString();
    document.FindNext();
    EXPECT_EQ(Outline(document), L"r#a/>b(_())");
}

TEST(XmlParser, NamesTheFirstProblem) {
    // Offsets count from zero: in <a/><1> the second '<' is at 4. In <a><b/> the a never ends, so
    // b becomes a second root, and the sibling message is given rather than the one about the
    // unended a.
    for (const auto& [text, error] : TextCases{
             {L"", L"Empty document"},
             {L" <1>", L"No root element"},
             {L"<a><b/>", L"Root element has sibling"},
             {L"</b><a/></c>", L"No start tag for end tag 'b' at offset 0"},
             {L"<a><b></a>", L"End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
             {L" <a>", L"Element 'a' at offset 1 not ended"},
             {L"<a/><1>", L"Incorrect tag name character at offset 4"},
             {L"<!x<a/>", L"Incorrect ! tag at offset 0"},
             {L"<a/><!-x>", L"Incorrect comment tag at offset 4"},
             {L"<a/><![x>", L"Incorrect tag at offset 4"},
             {L"<a/><b c='>", L"Element tag at offset 4 unterminated"},
             {L"<a/></b", L"Element end tag at offset 4 unterminated"},
             {L"<a/><![CDATA[]>", L"CDATA Section at offset 4 unterminated"},
             {L"<a/><?b>", L"Processing instruction at offset 4 unterminated"},
             {L"<a/><!-- >", L"Comment at offset 4 unterminated"},
             {L"<a/><!DOCTYPE [<!ENTITY>", L"Doctype at offset 4 unterminated"},
             {L"<a/><", L"tag at offset 4 unterminated"},
             {L"<a/><!ENTITY>", L""},
         }) {
        Xml document;
        document.SetText(text);
        // The last case fails with an empty error, so failure shows in the return value and not in
        // the message alone.
        EXPECT_FALSE(document.ParseDoc()) << text;
        EXPECT_EQ(document.GetError(), error) << text;
    }
}

TEST(XmlParser, AnErrorIsCarriedIntoTheNextParseOfTheSameText) {
    Xml document;
    document.Empty();
    // After SetText(L"") one parse gives this message once, as the test above shows. Here one is
    // already held when ParseDoc runs, and the new one is joined to it with a comma.
    document.ParseDoc();
    EXPECT_EQ(document.GetError(), L"Empty document, Empty document");
    // Setting a text drops the messages held so far, so a document can be used again.
    document.SetText(L"<a/>");
    document.ParseDoc();
    EXPECT_EQ(document.GetError(), L"");
}

// Each element's level, in document order.
std::vector<int> Levels(const Xml& document) {
    std::vector<int> levels;
    for (int element = 0; (element = document.FindElemAt(0, element, L"//*")) != 0;)
        levels.push_back(document.GetLevelAt(element));
    return levels;
}

TEST(XmlParser, TheChildrenOfAnUnendedElementBecomeItsSiblings) {
    // </r> arrives while b and a are still open. Both end up empty, "lost" is not reported as
    // data, and b, c and d move up to stand beside a under r.
    EXPECT_EQ(Outline(Parsed(L"<r><a>lost<b><c>1</c><d><e/></d></r><f/>")), L"r(a()b()c:1()d(e()))f()");
    // Their levels stay those of the text, which counts the start tags that were never ended.
    EXPECT_EQ(Levels(Parsed(L"<r><a>lost<b><c>1</c><d><e/></d></r><f/>")), (std::vector{0, 1, 2, 3, 3, 4, 0}));
    // With case matched, </A> does not end a, so b becomes its sibling. With case ignored it does,
    // and the lookup of "id" finds ID as well.
    EXPECT_EQ(Outline(Parsed(L"<a><b/></A>")), L"a()b()");
    EXPECT_EQ(Outline(Parsed(L"<a ID=1><b/></A>", NQCase::Ignore)), L"a#1(b())");
}

TEST(XmlParser, DeepAndHopelessTextsEnd) {
    // Deep enough that a parser or search recursing once per level would risk running out of
    // stack.
    constexpr int kDepth = 200000;
    Xml document = Parsed(Repeated(L"<a>", kDepth) + L"<b/>" + Repeated(L"</a>", kDepth));
    EXPECT_EQ(document.GetError(), L"");
    EXPECT_TRUE(document.FindNext(L"//b"));
    // No </b> has a start tag. Looking through all open elements for each of them would take
    // 200000 x 200000, or 40 billion, steps.
    EXPECT_EQ(Parsed(Repeated(L"<a>", kDepth) + Repeated(L"</b>", kDepth)).GetError(), L"Root element has sibling");
}

TEST(XmlReading, AttributesMayBeQuotedUnquotedOrBare) {
    // Blanks may surround '='. The slash in u=x/y belongs to the value, while the one in last=2/>
    // ends the tag. A bare attribute has its own name as its value, and the tag name a is not
    // taken for an attribute.
    const Xml document = Parsed(L"<a s = '\"' d=\"&lt;'\" bare empty='' u=x/y last=2/>");
    for (const auto& [name, value] : TextCases{{L"s", L"\""},
                                               {L"d", L"<'"},
                                               {L"bare", L"bare"},
                                               {L"empty", L""},
                                               {L"u", L"x/y"},
                                               {L"last", L"2"},
                                               {L"a", L""}})
        EXPECT_EQ(document.GetAttribAt(document.GetCurrent(), name), value) << name;
}

TEST(XmlReading, DataIsTextAndCDataWithEntitiesDecoded) {
    // References that stay as written: zero, past 0x10FFFF, negative, with a capital X, padded
    // with many zeros, of an unknown name, or without a semicolon.
    const wchar_t* undecoded = L"&#0;&#x110000;&#-1;&#X41;&#00000065;&nbsp;&lt";
    // Decoding runs once, so &amp;gt; becomes &gt; and not '>', and CDATA is not decoded at all. A
    // lone blank is kept, but the one between the CDATA section and the comment is dropped. An
    // element with a child element has no data.
    for (const auto& [content, data] : TextCases{{L" 1&lt;2&amp;gt; ", L" 1<2&gt; "},
                                                 {L" ", L" "},
                                                 {L"x<![CDATA[<&lt;]]> <!--c--><?p?>z", L"x<&lt;z"},
                                                 {L"<![C]]>", L""},
                                                 {L"&#65;&#x42;&#x1F600;&#1114111;", L"AB\U0001F600\U0010FFFF"},
                                                 {undecoded, undecoded},
                                                 {L"x<b/>", L""}}) {
        const Xml document = Parsed(NQString(L"<a>") + content + L"</a>");
        EXPECT_EQ(document.GetDataAt(document.GetCurrent()), data) << content;
    }
}

TEST(XmlReading, FindsElementsByPath) {
    const Xml document = Parsed(L"<r id=r><a id=1><b id=2/></a><c id=3/><a id=4 x=1><d id=5/></a></r>");
    // Relative paths start at the children of r. A step settles on its first match without going
    // back: a/d looks only into the first a and finds nothing. [@x='9'] asks only whether x is
    // present, so it finds the element with x=1.
    for (const auto& [path, id] : TextCases{{L"a", L"1"},
                                            {L"a/b", L"2"},
                                            {L"*[2]", L"3"},
                                            {L"a[2]/d", L"5"},
                                            {L"a[3]", L""},
                                            {L"a[@x='9']", L"4"},
                                            {L"a[d]", L"4"},
                                            {L"a/d", L""},
                                            {L"/r/c", L"3"},
                                            {L"/a", L""},
                                            {L"//d", L"5"},
                                            {L"//a[2]", L"4"},
                                            {L"//a/b", L""},
                                            {L"A", L""},
                                            {L"a[", L"1"}})
        EXPECT_EQ(document.GetAttribAt(document.FindElemAt(document.GetCurrent(), 0, path), L"id"), id) << path;
}

TEST(XmlReading, TheCursorEntersAndLeavesElements) {
    Xml document = Parsed(L"<r id=1><a/><b/><a><c/></a></r>");
    const int root = document.GetCurrent();
    document.EnterElem();
    // The index of root is still valid and its id is 1, yet the answer is empty until the cursor
    // has a current element again.
    EXPECT_EQ(document.GetAttribAt(root, L"id"), L"");  // There is no current element.
    EXPECT_FALSE(document.FindChild());                 // Moves to the first, which has no children.
    EXPECT_TRUE(document.FindNext(L"a"));
    // The search only goes forward, and b lies before the second a. The failed search leaves the
    // cursor where it was, so the child c can still be found.
    EXPECT_FALSE(document.FindNext(L"b"));
    EXPECT_TRUE(document.FindChild(L"c"));
    // Entering makes the child found last the current element. Leaving reverses this: the first
    // call makes a current again, the second root, with a as its child.
    document.EnterElem();
    EXPECT_EQ(document.GetNodeName(), L"c");
    document.LeaveElem();
    document.LeaveElem();
    EXPECT_EQ(document.GetCurrent(), root);
    EXPECT_EQ(document.GetTagNameAt(document.GetChild()), L"a");
}

TEST(XmlEditing, AddsElementsAsItsFlagsSay) {
    struct Case {
        const wchar_t* before;
        const wchar_t* text;
        uint32_t flags;
        const wchar_t* after;
    };
    constexpr uint32_t kInline = Xml::kAddWithoutLineBreaks;
    // Notable rows: the control character becomes '?', and "]]>" is split over two CDATA sections
    // because it would end a single one. A new element goes in after the white space that precedes
    // the next tag, but ahead of text.
    for (const Case& c : {
             Case{L"", L"", 0, L"<n/>\r\n"},
             {L"", L"", Xml::kAddBlankBeforeSlash | kInline, L"<n />"},
             {L"", L"", Xml::kAddUnended | kInline, L"<n>"},
             {L"", L"<'\"\x02", kInline, L"<n>&lt;'\"?</n>"},
             {L"", L"'\"", Xml::kAddEscapingQuotes | kInline, L"<n>&apos;&quot;</n>"},
             {L"", L"<]]>", Xml::kAddAsCData | kInline, L"<n><![CDATA[<]]]]><![CDATA[>]]></n>"},
             {L"<a/>\n <b/>", L"", 0, L"<a/>\n <n/>\r\n<b/>"},
             {L"<a/> text", L"", 0, L"<a/><n/>\r\n text"},
             {L"<a/>", L"", Xml::kAddBefore, L"<n/>\r\n<a/>"},
             {L"<a/>", L"", Xml::kAddAsChild, L"<a>\r\n<n/>\r\n</a>"},
             {L"<a>", L"", Xml::kAddAsChild | kInline, L"<a><n/></a>"},
             {L"<a></a>", L"", Xml::kAddAsChild, L"<a>\r\n<n/>\r\n</a>"},
             {L"<a>\n<b/></a>", L"", Xml::kAddAsChild, L"<a>\n<b/><n/>\r\n</a>"},
             {L"<a>\n<b/></a>", L"", Xml::kAddAsChild | Xml::kAddBefore, L"<a>\n<n/>\r\n<b/></a>"},
             {L"", L"", Xml::kAddAsChild, L""},
             {L"", L"x", Xml::kAddUnended, L""},
         }) {
        Xml document = Parsed(c.before);
        // Rows whose text stays the same are the calls that must be refused: a child without a
        // parent, and an unended element with text.
        const bool changes = NQString(c.before) != c.after;
        EXPECT_EQ(document.AddElem(L"n", c.text, c.flags), changes) << c.after;
        // Also shows that parsing alone does not mark the document as modified.
        EXPECT_EQ(document.IsModified(), changes);
        EXPECT_EQ(document.GetText(), c.after);
    }
}

TEST(XmlEditing, SetsAttributesAndData) {
    // The apostrophe is escaped in the attribute but not in the data. Setting data turns <a />
    // into a start and end tag, adds a missing end tag and replaces comments along with the old
    // text.
    for (const auto& [before, after] : TextCases{{L"<a />", L"<a x=\"&apos;\" >'</a>"},
                                                 {L"<a x='1' y>old<!----></a>", L"<a x=\"&apos;\" y>'</a>"},
                                                 {L"<a x y=1>", L"<a x=\"&apos;\" y=1>'</a>"},
                                                 {L"<a x=1/>", L"<a x=\"&apos;\">'</a>"},
                                                 {L"<a y ><b/></a>", L"<a y x=\"&apos;\" ><b/></a>"}}) {
        Xml document = Parsed(before);
        EXPECT_TRUE(document.SetAttribAt(document.GetCurrent(), L"x", L"'"));
        // The result is not checked because the last row has a child element, where the call
        // leaves the content alone.
        document.SetDataAt(document.GetCurrent(), L"'");
        EXPECT_EQ(document.GetText(), after);
    }
}

TEST(XmlEditing, TheIndexAlwaysAgreesWithAFreshParse) {
    std::mt19937 random(1);
    // The choices are taken by value, so that literals of different lengths become one pointer
    // type, as std::array needs.
    const auto oneOf = [&](auto... choices) { return std::array{choices...}[random() % sizeof...(choices)]; };
    Xml document = Parsed(L"<!-- c --><r>\n <a id='1'>x</a> text <b/></r>");
    for (int edit = 0; edit < 300; ++edit) {
        const wchar_t* text = oneOf(L"", L"t", L"<\"a longer text\">");
        // Three of the six values reach the default, so about half of the steps add an element.
        switch (random() % 6) {
        case 0:
            document.SetAttribAt(document.GetCurrent(), oneOf(L"id", L"other"), text);
            break;
        case 1:
            document.SetDataAt(document.GetChild(), text);
            break;
        case 2:
            document.FindNext(oneOf(L"//*", L"//*", L"/*"));
            break;
        default:
            document.AddElem(L"n", text, random() & (Xml::kAddAsChild | Xml::kAddBefore | Xml::kAddWithoutLineBreaks));
        }
        // Stops at the first difference, since later edits would only build on an index that no
        // longer fits its text.
        ASSERT_EQ(Outline(document), Outline(Parsed(document.GetText()))) << document.GetText().GetString();
    }
}

TEST(XmlEditing, DamagedTextsCanBeReadAndEdited) {
    constexpr const wchar_t* kPieces[] = {L"<a",  L"<b", L"</a", L">",    L">",   L"/>",   L" id",
                                          L"=",   L"'",  L"\"",  L"<!--", L"-->", L"<![C", L"]]>",
                                          L"<!D", L"<?", L"?",   L"<",    L"&#",  L";",    L" "};
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        NQString text;
        for (int piece = random() % 16; piece > 0; --piece)
            text += kPieces[random() % std::size(kPieces)];
        Xml document = Parsed(text);
        // The outline is thrown away: reading a damaged text only has to come to an end, before
        // the edits and after them.
        Outline(document);
        document.SetAttribAt(document.GetCurrent(), L"id", L"1");
        // Adding may be refused, for instance when the pieces hold no element. Once it succeeds,
        // the cursor's child must be the new element.
        if (document.AddElem(L"new", L"data", Xml::kAddAsChild)) {
            ASSERT_EQ(document.GetDataAt(document.GetChild()), L"data") << text.GetString();
        }
        Outline(document);
    }
}

TEST(XmlFile, AScriptIsBuiltSavedLoadedAndEditedWithItsLayoutKept) {
    const TemporaryFolder folder;
    const std::wstring path = folder / L"Script.wzv";
    Xml built;
    built.Empty();
    built.AddElem(L"WZV");
    built.SetAttribAt(built.GetCurrent(), L"Version", L"1.0");
    built.AddElem(L"Layer", nullptr, Xml::kAddAsChild);
    // Layer becomes the current element, so Name and Switch go inside it and not beside it.
    built.EnterElem();
    built.AddElem(L"Name", L"Caf\u00E9", Xml::kAddAsChild);
    built.AddElem(L"Switch", L"on=a<b;", Xml::kAddAsChild);
    ASSERT_TRUE(built.GetText().SaveFile(path.c_str()));
    const std::string saved = ReadWholeFile(path);
    EXPECT_EQ(
        saved,
        "<WZV "
        "Version=\"1.0\">\r\n<Layer>\r\n<Name>Caf\xE9</Name>\r\n<Switch>on=a&lt;b;</Switch>\r\n</Layer>\r\n</WZV>\r\n");

    // The comment, the bare line feed and the tab are a layout the class would not write itself;
    // the edits below must leave them as they are.
    WriteWholeFile(path, "<!-- Mine -->\n\t" + saved);
    NQString text;
    ASSERT_TRUE(text.LoadFile(path.c_str()));
    Xml loaded = Parsed(text);
    loaded.SetDataAt(loaded.FindElemAt(0, 0, L"//Switch"), L"on=1;");
    loaded.AddElem(L"Layer", nullptr, Xml::kAddAsChild);
    ASSERT_TRUE(loaded.GetText().SaveFile(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path),
              "<!-- Mine -->\n\t<WZV Version=\"1.0\">\r\n<Layer>\r\n<Name>Caf\xE9</Name>\r\n<Switch>on=1;</Switch>\r\n"
              "</Layer>\r\n<Layer/>\r\n</WZV>\r\n");
}

}  // namespace
