/*
 * Cuts a statement into tokens in one pass from left to right, choosing the kind of each by its
 * first character. Identifiers are looked up as functions first; the others become variables whose
 * names are views into the caller's text, so that text has to outlive the tokens. The closing End
 * token lets the parser look ahead without checking for the end of the list.
 */
#include "expr/tokenizer.h"

#include <algorithm>
#include <string>

#include "core/convert/numbers.h"
#include "expr/operations.h"

namespace {

using Kind = CMathToken::Kind;

constexpr std::wstring_view kOperatorCharacters = L"!%&()*+-/<=>^{|}";
constexpr wchar_t kFigureDash = L'\u2012';
constexpr size_t kMaxIdentifierLength = 63;

bool IsDigit(wchar_t character) {
    return character >= L'0' && character <= L'9';
}

// Capitals do not count, which is why the statement must be in lower case: Sin(x) would lose its S
// and yield the identifier "in".
bool IsLetter(wchar_t character) {
    return character >= L'a' && character <= L'z';
}

std::wstring_view LeadingIdentifier(std::wstring_view text) {
    size_t length = 0;
    while (length < text.size() && (IsLetter(text[length]) || IsDigit(text[length])))
        ++length;
    return text.substr(0, length);
}

CMathToken IdentifierToken(std::wstring_view name) {
    if (const MathOperation* function = FindMathFunction(name))
        return {.kind = Kind::Function, .function = function};
    return {.kind = Kind::Variable, .name = name};
}

}  // namespace

std::optional<std::vector<CMathToken>> Tokenize(std::wstring_view statement) {
    // The number reader would take a comma for a decimal point, so it reads a copy that ends at each one.
    std::wstring cutAtCommas(statement);
    // The copy keeps its length, so one position serves both texts, and max(1,2) yields 1 and 2
    // instead of 1.2.
    std::ranges::replace(cutAtCommas, L',', L'\0');

    std::vector<CMathToken> tokens;
    for (size_t position = 0; position < statement.size();) {
        const wchar_t character = statement[position] == kFigureDash ? L'-' : statement[position];
        int32_t length = 1;
        if (IsDigit(character) || character == L'.') {
            tokens.push_back({.kind = Kind::Number, .number = NQTextToDouble(&cutAtCommas[position], &length)});
        } else if (IsLetter(character)) {
            // Taken from the statement and not from the copy, which is gone once the tokens are
            // returned.
            const std::wstring_view name = LeadingIdentifier(statement.substr(position));
            // A name of 63 characters passes; one of 64 rejects the whole statement.
            if (name.size() > kMaxIdentifierLength)
                return std::nullopt;
            tokens.push_back(IdentifierToken(name));
            length = static_cast<int32_t>(name.size());
        } else if (character == L',') {
            tokens.push_back({.kind = Kind::Comma, .character = character});
        } else if (kOperatorCharacters.find(character) != std::wstring_view::npos) {
            tokens.push_back({.kind = Kind::Operator, .character = character});
        }
        position += length;
    }
    tokens.push_back({.kind = Kind::End});
    return tokens;
}
