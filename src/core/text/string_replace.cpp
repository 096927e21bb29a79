// The operations that can search without regard to case, through the tools module: replacing, and marked sections.

#include <algorithm>
#include <cwchar>
#include <optional>
#include <span>
#include <vector>

#include "core/text/nq_string.h"
#include "core/text/string_service.h"
#include "nq/string_service.h"

namespace {

constexpr std::wstring_view kCommentOpen = L"<!--";
constexpr std::wstring_view kCommentClose = L"-->";

// The position of the first match at or after `from`, or -1. Without a service the search is exact.
int32_t FindFrom(const NQString& text, int32_t from, std::wstring_view pattern, INQStringService* service) {
    // Both searches get the pattern without its length, so it must be a whole zero-terminated text
    // and not a piece of one.
    const wchar_t* rest = text.GetString() + from;
    if (!service) {
        const wchar_t* match = std::wcsstr(rest, pattern.data());
        return match ? static_cast<int32_t>(match - text.GetString()) : -1;
    }
    const int32_t offset = service->Find(rest, pattern.data(), kFindIgnoreCase);
    // Callers step over a match by the pattern's length, so one reported too near the end is
    // dropped. With 6 characters left and a pattern of 3, offset 3 is the last that counts.
    return offset >= 0 && offset + std::ssize(pattern) <= text.GetLength() - from ? from + offset : -1;
}

// The length of the match is not kept: it is taken to be that of the search text.
struct NQStringReplaceHit {
    int32_t which;  // The index of the search text.
    int32_t position;
};

// Both views borrow the caller's characters, which must stay unchanged until the result is built.
struct ReplaceRule {
    std::wstring_view search;
    std::wstring_view replacement;
    int32_t nextMatch;  // Remembered, so that a rare search text is not sought anew after each match of a common one.
};

// Walks the text once for all rules together, so the hits come out in ascending order and never
// overlap. "abcab" with the rules "bc" and "ab" gives "ab" at 0 and 3; the "bc" at 1 is lost
// because the first hit covers its start. No search text may be empty, or `position` would stand
// still.
std::vector<NQStringReplaceHit> CollectHits(const NQString& text, std::span<ReplaceRule> rules,
                                            INQStringService* service) {
    for (ReplaceRule& rule : rules)
        rule.nextMatch = FindFrom(text, 0, rule.search, service);

    std::vector<NQStringReplaceHit> hits;
    for (int32_t position = 0;;) {
        const ReplaceRule* earliest = nullptr;
        for (ReplaceRule& rule : rules) {
            if (rule.nextMatch >= 0 && rule.nextMatch < position)
                rule.nextMatch = FindFrom(text, position, rule.search, service);
            // The strict comparison lets the earlier rule win when two match at the same place.
            if (rule.nextMatch >= 0 && (!earliest || rule.nextMatch < earliest->nextMatch))
                earliest = &rule;
        }
        if (!earliest)
            return hits;
        hits.push_back({static_cast<int32_t>(earliest - rules.data()), earliest->nextMatch});
        position = earliest->nextMatch + static_cast<int32_t>(earliest->search.size());
    }
}

struct Section {
    int32_t close;  // The position of the closing marker.
    // Counts the nested openings at every depth, not just the outermost ones.
    int32_t innerSections;
};

// Looks for the end of a section whose content starts at `position`. An empty `nestedOpen` turns nesting off.
std::optional<Section> FindSectionEnd(const NQString& text, int32_t position, std::wstring_view nestedOpen,
                                      std::wstring_view close) {
    // Moves `position` only when the marker matches. The comparison stops at the text's
    // terminator, so a marker cut off by the end does not match.
    const auto passOver = [&, &globals = NQStringGlobals::Get()](std::wstring_view marker) {
        const auto length = static_cast<int32_t>(marker.size());
        if (globals.CompareNoCaseN(text.GetString() + position, marker.data(), length) != 0)
            return false;
        position += length;
        return true;
    };
    int32_t innerSections = 0;
    // In "a(b)c)" searched from 0 for round brackets, the "(" raises the depth to 2, the ")" at 3
    // lowers it to 1, and the one at 5 ends the section with one inner section.
    for (int32_t depth = 1; position < text.GetLength();) {
        // Kept because passOver moves `position` beyond the marker, while the answer needs its
        // start.
        const int32_t here = position;
        if (!nestedOpen.empty() && passOver(nestedOpen)) {
            ++depth;
            ++innerSections;
        } else if (!passOver(close)) {
            ++position;
        } else if (--depth == 0) {
            return Section{here, innerSections};
        }
    }
    return std::nullopt;
}

}  // namespace

int32_t NQString::Replace(const wchar_t* const* searches, const wchar_t* const* replacements, int32_t count,
                          NQCase letterCase, bool keepMatch, const wchar_t* prefix, const wchar_t* suffix) {
    std::vector<ReplaceRule> rules;
    for (int32_t i = 0; i < count; ++i) {
        // One null or empty search text cancels the whole call, since an empty match would never
        // move the search on.
        if (!searches[i] || !*searches[i])
            return 0;
        rules.push_back({searches[i], NQTextOrEmpty(replacements ? replacements[i] : nullptr), -1});
    }
    const auto hits = CollectHits(*this, rules, letterCase == NQCase::Ignore ? NQGetStringService() : nullptr);
    if (hits.empty())
        return 0;

    const std::wstring_view before = NQTextOrEmpty(prefix);
    const std::wstring_view after = NQTextOrEmpty(suffix);
    // Cuts the result into pieces and runs twice, first to measure and then to copy, so both
    // passes must see the same string. "x-y" with "-" kept between "[" and "]" yields "x", "[",
    // "-", "]" and "y".
    const auto forEachPiece = [&](auto&& visit) {
        size_t copied = 0;
        for (const auto [which, position] : hits) {
            const ReplaceRule& rule = rules[which];
            visit(View().substr(copied, position - copied));
            visit(before);
            // A kept match is taken from the text, not from the rule, so its own letter case
            // survives.
            visit(keepMatch ? View().substr(position, rule.search.size()) : rule.replacement);
            visit(after);
            copied = position + rule.search.size();
        }
        visit(View().substr(copied));
    };

    size_t length = 0;
    forEachPiece([&](std::wstring_view piece) { length += piece.size(); });
    // Built apart, because the pieces are views into this string until the last one is copied.
    NQString result;
    result.Reserve(length);
    forEachPiece([&](std::wstring_view piece) { result.Append(piece); });
    *this = result;
    return static_cast<int32_t>(hits.size());
}

bool NQString::FindBetween(int32_t* start, int32_t* end, const wchar_t* open, const wchar_t* close, int32_t from,
                           uint32_t flags) const {
    *start = *end = -1;
    const std::wstring_view openMarker = NQTextOrEmpty(open);
    const bool nested = flags & kBetweenNested;
    INQStringService* service = NQGetStringService();
    // Nesting needs an opening marker, as FindSectionEnd reads an empty one as nesting turned off.
    // Every failure leaves both positions at -1.
    if (from >= GetLength() || !service || (nested && openMarker.empty()))
        return false;
    const int32_t opening = FindFrom(*this, std::max(from, 0), openMarker, service);
    if (opening < 0)
        return false;

    const int32_t content = opening + NQTextLength(open);
    const auto section = FindSectionEnd(*this, content, nested ? openMarker : L"", NQTextOrEmpty(close));
    if (!section && !(flags & kBetweenToEndIfMissing))
        return false;
    // `end` is exclusive. For "a<b>c" the answer is 2 to 3, or 1 to 4 with the markers.
    const bool includeMarkers = flags & kBetweenIncludeMarkers;
    *start = includeMarkers ? opening : content;
    *end = section ? section->close + (includeMarkers ? NQTextLength(close) : 0) : GetLength();
    return true;
}

NQString NQString::ExtractBetween(const wchar_t* open, const wchar_t* close, bool toEndIfMissing) const {
    int32_t start = 0;
    int32_t end = 0;
    if (!FindBetween(&start, &end, open, close, 0, toEndIfMissing ? uint32_t{kBetweenToEndIfMissing} : 0))
        return {};
    return Mid(start, end - start);
}

int32_t NQString::RemoveComments() {
    INQStringService* service = NQGetStringService();
    // Unlike Replace, this does not fall back to an exact search: without the service nothing is
    // removed.
    if (!service)
        return 0;

    int32_t comments = 0;
    std::vector<int32_t> ranges;
    // Resumes behind the last comment found, so comments nested in it are not met again as outer
    // ones.
    for (int32_t start = 0; (start = FindFrom(*this, start, kCommentOpen, service)) >= 0; start = ranges.back()) {
        const auto content = static_cast<int32_t>(start + kCommentOpen.size());
        const auto section = FindSectionEnd(*this, content, kCommentOpen, kCommentClose);
        // A comment that is never closed stays in the text, with all that follows it.
        if (!section)
            break;
        // "a<!--b<!--c-->d-->e" counts as two comments but gives the single range 1 to 18, which
        // leaves "ae".
        comments += 1 + section->innerSections;
        ranges.insert(ranges.end(), {start, static_cast<int32_t>(section->close + kCommentClose.size())});
    }
    // Deleting waits until the search is over, so that the collected positions hold; they are
    // ascending, as DeleteRanges needs.
    DeleteRanges(ranges.data(), static_cast<int32_t>(ranges.size() / 2));
    return comments;
}
