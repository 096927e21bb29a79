// Shows that the core's work grows in proportion to its input, and sets its string and map beside the standard ones.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/containers/string_map.h"
#include "core/convert/format.h"
#include "core/text/nq_string.h"
#include "core/xml/property_map.h"
#include "core/xml/xml_document.h"
#include "timing.h"

namespace {

// Even the smaller input is too large for the heap to keep at hand, so that both pay alike for fresh pages.
constexpr int kSmallInput = 20000;
constexpr int kLargeInput = 10 * kSmallInput;
constexpr int kAppends = 10000;
constexpr int kLookups = 1000;

// Appends piece by piece, so this is itself the work that `Appending` times. Zero or fewer times
// give an empty text.
NQString Repeated(const wchar_t* piece, int times) {
    NQString text;
    while (times-- > 0)
        text += piece;
    return text;
}

// No two keys are alike, so a map filled from them gets a new entry for each one.
std::vector<NQString> Keys(int count) {
    std::vector<NQString> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(NQFormat(L"Property %d", i));
    return keys;
}

// `prepare(size)` makes the input and returns the work to time.
void ReportGrowth(const char* what, auto prepare) {
    // Both inputs are made before either is timed. Work in proportion to the input prints about 10
    // x, and work that grows with its square about 100 x.
    const auto [smallTime, largeTime] = SecondsPerCallInTurns(prepare(kSmallInput), prepare(kLargeInput));
    std::printf("%-44s %9.1f us, ten times the input %5.1f x\n", what, smallTime * 1e6, largeTime / smallTime);
}

void ReportRatio(const char* what, int operations, auto ours, auto standard) {
    const auto [ourTime, standardTime] = SecondsPerCallInTurns(ours, standard);
    // The times are for a whole call: 50 us over 10,000 operations print as 5.0 ns. A ratio below
    // 1 means that ours is the faster.
    std::printf("%-44s %9.1f ns, against the standard %5.2f x\n", what, ourTime / operations * 1e9,
                ourTime / standardTime);
}

// Stays below 1,048,576 characters, from where a string grows in even steps to bound its spare room.
auto Appending(int size) {
    // The larger input makes 200,000 pieces of 5 characters, 1,000,000 in all, which keeps within
    // that bound.
    return [size] { KeepResult(Repeated(L"word ", size)); };
}

auto Replacing(int size) {
    // The three patterns differ in how often they match: "common" in every piece, "rare" once at
    // the very end, "absent" nowhere. The two arrays below are matched by index.
    return [source = Repeated(L"a common word, ", size) + L"rare"] {
        const wchar_t* searches[] = {L"rare", L"common", L"absent"};
        const wchar_t* replacements[] = {L"1", L"2", L"3"};
        // Each call needs a fresh copy, since the replacing changes the text in place. The copy is
        // part of the measured time.
        NQString text = source;
        KeepResult(text.Replace(searches, replacements, std::size(searches)));
    };
}

// A new document for each call, so that no call finds the work of the one before it done.
auto Parsing(NQString text) {
    return [text] {
        NQXmlDocument document;
        document.SetText(text);
        KeepResult(document.ParseDoc());
    };
}

// The entity in each item makes the reader turn `a&lt;b` back into `a<b`.
NQString Items(int count) {
    return L"<Root>" + Repeated(L"<Item Name=\"Switch\">on=a&lt;b;</Item>\r\n", count) + L"</Root>";
}

auto ReadingXml(int size) {
    NQXmlDocument document;
    document.SetText(Items(size));
    document.ParseDoc();
    document.FindNext();
    return [document] {
        // `item` is both the place to search on from and the result; 0 starts the walk and ends
        // it. Were each search to begin again at the first child, the walk would grow with the
        // square of the items.
        for (int item = 0; (item = document.FindElemAt(document.GetCurrent(), item, L"Item")) != 0;) {
            KeepResult(document.GetAttribAt(item, L"Name"));
            KeepResult(document.GetDataAt(item));
        }
    };
}

auto WritingXml(int size) {
    NQPropertyMap map;
    for (const NQString& key : Keys(size))
        map.SetString(key, key);
    return [map] { KeepResult(map.ToXML(L"Root", false, 1)); };
}

// The tables grow fourfold, so the work for each key swings with how recently that happened.
auto FillingAMap(int size) {
    // The keys are made once, outside the timing, but the map starts empty in each call, so its
    // growth is timed along with the insertions.
    return [keys = Keys(size)] {
        NQStringMap<int> map;
        for (const NQString& key : keys)
            ++map[key];
    };
}

template <class String, class Piece>
auto AppendingTo(Piece piece) {
    // A word arrives here as a plain pointer, not as an array, so its length is no longer part of
    // its type.
    return [piece] {
        String text;
        for (int i = 0; i < kAppends; ++i) {
            KeepResult(piece);
            text += piece;
        }
        KeepResult(text);
    };
}

template <NQCase Case>
void CompareLookups(const char* what) {
    NQStringMap<int, Case> ours;
    std::unordered_map<std::wstring, int> standard;
    std::vector<std::wstring> keys;
    for (const NQString& key : Keys(kLookups)) {
        keys.emplace_back(key.View());
        // Both maps get the same keys, so every lookup timed below is a hit.
        ours[keys.back().c_str()] = standard[keys.back()] = 1;
    }
    const auto lookingUp = [&](auto find) {
        return [&keys, find] {
            for (const std::wstring& key : keys)
                KeepResult(find(key));
        };
    };
    // The standard map compares exactly in both runs. With `NQCase::Ignore` the ratio therefore
    // sets our lookup without regard to case against an exact one.
    ReportRatio(what, kLookups, lookingUp([&](const std::wstring& key) { return ours.Find(key.c_str()); }),
                lookingUp([&](const std::wstring& key) { return standard.find(key); }));
}

}  // namespace

int wmain() {
    ReportGrowth("Appending", Appending);
    ReportGrowth("Replacing three patterns", Replacing);
    ReportGrowth("Parsing XML", [](int size) { return Parsing(Items(size)); });
    // None of the closing tags fits an open element. A parser that searched all the open ones for
    // each would take 400 million steps at the smaller size, and a hundred times that at the
    // larger.
    ReportGrowth("Parsing XML whose tags never match",
                 [](int size) { return Parsing(Repeated(L"<a>", size) + Repeated(L"</b>", size)); });
    ReportGrowth("Reading XML", ReadingXml);
    ReportGrowth("Writing a property map as XML", WritingXml);
    ReportGrowth("Filling a map", FillingAMap);

    ReportRatio("Appending a character", kAppends, AppendingTo<NQString>(L'x'), AppendingTo<std::wstring>(L'x'));
    ReportRatio("Appending a word", kAppends, AppendingTo<NQString>(L"word "), AppendingTo<std::wstring>(L"word "));
    CompareLookups<NQCase::Match>("Looking up a text");
    CompareLookups<NQCase::Ignore>("Looking up a text without regard to case");
    return 0;
}
