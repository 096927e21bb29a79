/*
 * Cuts an XML text into nodes, and start tags into attributes, without copying the text. For a
 * node, the first characters choose the kind and a matching rule finds the length; if its end is
 * missing, the node becomes malformed and takes the rest of the text. Attributes are read on
 * demand by a scanner that shortens its view as it goes. Only decoding entities and composing
 * error messages produce new strings.
 */
#include "core/xml/xml_scanner.h"

#include <algorithm>

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/convert/xml_entities.h"

namespace {

using Kind = NQXmlNodeKind;

constexpr size_t kNone = std::wstring_view::npos;
constexpr std::wstring_view kTagNameEnds = L" \t\n\r/>";
// The question mark is here for tags that close with "?>".
constexpr std::wstring_view kAttributeNameEnds = L"= \t\n\r>/?";
// The slash is absent, so that a value such as b=c/d stays whole.
constexpr std::wstring_view kUnquotedValueEnds = L" \t\n\r>";

bool IsQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

// Lenient: takes letters, the colon, the underscore and everything beyond ASCII. Digits, "!", "/"
// and "-" lie below the colon, so they fail the first test.
bool IsNameStart(wchar_t c) {
    return c >= L':' && std::wstring_view(L";<=>?@[\\]^`").find(c) == kNone;
}

// These take the text from a node's first character on, and answer the node's length or kNone.

size_t LengthThrough(std::wstring_view node, std::wstring_view terminator, size_t from) {
    const size_t found = node.find(terminator, from);
    return found == kNone ? kNone : found + terminator.size();
}

size_t CommentLength(std::wstring_view node) {
    return LengthThrough(node, L"-->", 2);  // The opening dashes may close it too: <!-->
}

size_t StartTagLength(std::wstring_view node) {
    for (size_t i = 1; i < node.size(); ++i) {
        if (node[i] == L'>')
            return i + 1;
        // Jumps to the closing quote, so that a ">" inside a value does not end the tag: <a
        // b="x>y"> is 11 long. The break is needed because ++i would turn npos into 0 and start
        // over.
        if (IsQuote(node[i]) && (i = node.find(node[i], i + 1)) == kNone)
            break;
    }
    return kNone;
}

// Counts nested declarations: in <!DOCTYPE a [<!ELEMENT a ANY>]> the depth goes 1, 2, 1, 0, and
// the tag ends at 0. The first character is "<", so the depth is at least 1 before any ">" lowers
// it.
size_t DocumentTypeLength(std::wstring_view node) {
    size_t depth = 0;
    for (size_t i = 0; i < node.size(); ++i) {
        if (node.substr(i).starts_with(L"<!--")) {
            const size_t comment = CommentLength(node.substr(i));
            if (comment == kNone)
                break;
            // One less than the comment's length, because the loop adds the other one.
            i += comment - 1;
        } else if (node[i] == L'<') {
            ++depth;
        } else if (node[i] == L'>' && --depth == 0) {
            return i + 1;
        }
    }
    return kNone;
}

// Stops behind the next ">" but in front of the next "<", so that a good tag after a bad one is
// still scanned: in <1 <b> the bad node is 3 long.
size_t MalformedLength(std::wstring_view node) {
    const size_t end = node.find_first_of(L"<>", 1);
    return end != kNone && node[end] == L'>' ? end + 1 : end;
}

struct Markup {
    Kind kind;
    // kNone if the node has no end. NQScanXmlNode then drops the kind and `incorrect`, and reports
    // the description.
    size_t length;
    const wchar_t* description;  // For the message that it is unterminated.
    const wchar_t* incorrect = nullptr;
};

Markup Incorrect(std::wstring_view node, const wchar_t* what) {
    return {Kind::Malformed, MalformedLength(node), L"tag", what};
}

// The longer prefixes must be tested before the shorter ones: "<!-" would also catch every
// comment, and "<![" every CDATA section.
Markup ScanDeclaration(std::wstring_view node) {
    if (node.starts_with(L"<!--"))
        return {Kind::Comment, CommentLength(node), L"Comment"};
    if (node.starts_with(L"<!-"))
        return Incorrect(node, L"comment tag");
    if (node.starts_with(L"<![C"))
        return {Kind::CData, LengthThrough(node, kXmlCDataClose, 0), L"CDATA Section"};
    if (node.starts_with(L"<!["))
        return Incorrect(node, L"tag");
    if (node.starts_with(L"<!D"))
        return {Kind::DocumentType, DocumentTypeLength(node), L"Doctype"};
    if (node.starts_with(L"<!E") || node.starts_with(L"<!A") ||
        node.starts_with(L"<!N"))  // Belongs in a document type.
        return {Kind::Malformed, LengthThrough(node, L">", 0), L"tag"};
    return Incorrect(node, L"! tag");
}

Markup ScanMarkup(std::wstring_view node) {
    if (node.size() > 1 && IsNameStart(node[1])) {
        const size_t length = StartTagLength(node);
        // For an unterminated tag substr takes the whole rest; the kind chosen then has no effect.
        return {node.substr(0, length).ends_with(L"/>") ? Kind::EmptyElement : Kind::StartTag, length, L"Element tag"};
    }
    if (node.starts_with(L"</"))
        return {Kind::EndTag, LengthThrough(node, L">", 0), L"Element end tag"};
    // The search starts at 2, so that the opening question mark of <?> cannot close it too.
    if (node.starts_with(L"<?"))
        return {Kind::ProcessingInstruction, LengthThrough(node, L"?>", 2), L"Processing instruction"};
    if (node.starts_with(L"<!"))
        return ScanDeclaration(node);
    return Incorrect(node, L"tag name character");
}

// Enough for the last code point in decimal, 1114111. Seven digits fit an int32_t in either base.
constexpr size_t kMaxReferenceDigits = 7;
// Comes to 4 + 7 = 11 characters. It bounds the search for a semicolon, so a lone ampersand does
// not cause a search through the rest of the text.
constexpr size_t kLongestReference = std::wstring_view(L"&#x;").size() + kMaxReferenceDigits;
constexpr int32_t kLastCodePoint = 0x10FFFF;

// The code point that "&name;" stands for, or 0. The semicolon behind the name stops the number parsers.
int32_t ResolveReference(std::wstring_view name) {
    if (!name.starts_with(L'#'))
        return NQFindEntity(kXmlEntities, name);
    const bool isHex = name.starts_with(L"#x");
    const std::wstring_view digits = name.substr(isHex ? 2 : 1);
    if (digits.size() > kMaxReferenceDigits)
        return 0;
    const int32_t value = isHex ? NQHexToIntClamped(digits.data()) : NQTextToInt(digits.data());
    // Zero means "not a reference", so &#0; stays as it was written.
    return value > 0 && value <= kLastCodePoint ? value : 0;
}

// Above 0xFFFF this writes a UTF-16 surrogate pair. For 0x1F600 the bits are 0xF600, which gives
// 0xD83D and 0xDE00.
void AppendCodePoint(NQString& text, int32_t codePoint) {
    constexpr int32_t kFirstSupplementary = 0x10000;
    constexpr int32_t kHighSurrogates = 0xD800;
    constexpr int32_t kLowSurrogates = 0xDC00;
    if (codePoint < kFirstSupplementary)
        return text.AppendChar(static_cast<wchar_t>(codePoint));
    const int32_t bits = codePoint - kFirstSupplementary;
    text.AppendChar(static_cast<wchar_t>(kHighSurrogates | bits >> 10));
    text.AppendChar(static_cast<wchar_t>(kLowSurrogates | (bits & 0x3FF)));
}

std::wstring_view WithoutQuotes(std::wstring_view value) {
    if (value.empty() || !IsQuote(value.front()))
        return value;
    // For "ab" in quotes, the closing one is at 3, so two characters are taken. If there is none,
    // substr cuts the huge count down to the rest.
    return value.substr(1, value.find(value.front(), 1) - 1);
}

}  // namespace

NQString NQXmlNode::GetErrorText() const {
    if (unterminated)
        return NQFormat(L"%s at offset %d unterminated", unterminated, start);
    return incorrect ? NQFormat(L"Incorrect %s at offset %d", incorrect, start) : NQString();
}

NQXmlNode NQScanXmlNode(std::wstring_view text, int start) {
    // The start must lie before the text's end, since front() needs a character.
    const std::wstring_view rest = text.substr(start);
    if (rest.front() != L'<') {
        const std::wstring_view run = rest.substr(0, rest.find(L'<'));
        const Kind kind = run.find_first_not_of(kXmlWhiteSpace) == kNone ? Kind::WhiteSpace : Kind::Text;
        return {kind, start, static_cast<int>(run.size())};
    }
    const Markup markup = ScanMarkup(rest);
    if (markup.length == kNone)
        return {Kind::Malformed, start, static_cast<int>(rest.size()), nullptr, markup.description};
    return {markup.kind, start, static_cast<int>(markup.length), markup.incorrect};
}

std::wstring_view NQGetXmlTagName(std::wstring_view text, int start) {
    const std::wstring_view name = text.substr(start + (text[start + 1] == L'/' ? 2 : 1));
    return name.substr(0, name.find_first_of(kTagNameEnds));
}

bool NQXmlNamesEqual(std::wstring_view a, std::wstring_view b, NQCase nameCase) {
    if (nameCase == NQCase::Match)
        return a == b;
    const auto lower = [&globals = NQStringGlobals::Get()](wchar_t c) { return globals.ToLower(c); };
    // Lengths must agree as well, so a name does not equal its own prefix.
    return std::ranges::equal(a, b, {}, lower, lower);
}

// Works from left to right and does not look at its output again: &amp;lt; becomes &lt; and not
// "<".
NQString NQDecodeXmlEntities(std::wstring_view text) {
    NQString decoded;
    for (size_t ampersand = 0; (ampersand = text.find(L'&')) != kNone;) {
        decoded.Append(text.substr(0, ampersand));
        text.remove_prefix(ampersand);
        const size_t semicolon = text.substr(0, kLongestReference).find(L';');
        const int32_t codePoint = semicolon == kNone ? 0 : ResolveReference(text.substr(1, semicolon - 1));
        AppendCodePoint(decoded, codePoint != 0 ? codePoint : L'&');
        // If nothing was resolved, only the ampersand is passed, and the text behind it is
        // searched afresh.
        text.remove_prefix(codePoint != 0 ? semicolon + 1 : 1);
    }
    decoded.Append(text);
    return decoded;
}

// The tag's closing is cut off first, or an unquoted value would swallow the slash of <a b=1/>.
NQXmlAttributeScanner::NQXmlAttributeScanner(std::wstring_view startTag) : m_rest(startTag) {
    m_rest.remove_suffix(startTag.ends_with(L"/>") ? 2 : 1);
    // The name is taken from the uncut tag. For <a/>, two characters go at the end and two at the
    // front, which leaves nothing.
    m_rest.remove_prefix(1 + NQGetXmlTagName(startTag, 0).size());
}

// Goes on from where the last call stopped, so attributes already passed are not found again.
std::optional<NQXmlAttributeScanner::Attribute> NQXmlAttributeScanner::Find(std::wstring_view name, NQCase nameCase) {
    std::optional<Attribute> attribute = Next();
    while (attribute && !NQXmlNamesEqual(attribute->name, name, nameCase))
        attribute = Next();
    return attribute;
}

std::optional<NQXmlAttributeScanner::Attribute> NQXmlAttributeScanner::Next() {
    // These characters also end a name. Without this test TakeToken would give an empty name and
    // not advance, and Find would loop forever.
    if (const wchar_t first = Peek(); first == 0 || first == L'>' || first == L'/' || first == L'?')
        return std::nullopt;
    const std::wstring_view name = TakeToken(kAttributeNameEnds);
    // Peek looks past white space without consuming it, so b = 1 is read like b=1, and after the
    // last token the view still begins right behind it.
    if (Peek() != L'=')
        return Attribute{name, name, m_rest.substr(0, 0), false};
    m_rest.remove_prefix(m_rest.find(L'=') + 1);
    const std::wstring_view written = TakeToken(kUnquotedValueEnds);
    return Attribute{name, WithoutQuotes(written), written, true};
}

// The first character of the next token; zero at the end of the tag.
wchar_t NQXmlAttributeScanner::Peek() const {
    const size_t next = m_rest.find_first_not_of(kXmlWhiteSpace);
    return next == kNone ? 0 : m_rest[next];
}

std::wstring_view NQXmlAttributeScanner::TakeToken(std::wstring_view delimiters) {
    // With nothing but white space left, min turns npos into the whole length, and the token comes
    // out empty.
    m_rest.remove_prefix(std::min(m_rest.find_first_not_of(kXmlWhiteSpace), m_rest.size()));
    const size_t length =
        IsQuote(Peek()) ? LengthThrough(m_rest, m_rest.substr(0, 1), 1) : m_rest.find_first_of(delimiters);
    const std::wstring_view token = m_rest.substr(0, length);
    m_rest.remove_prefix(token.size());
    return token;
}
