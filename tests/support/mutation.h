// Damaged copies of good texts, for showing that a reader ends on whatever it is given. The tests that use them run
// briefly with every test; a long run takes the number of cases from the environment:
//   NQ_BAD_INPUT_CASES=1000000 scripts/run-test expr --gtest_filter='Bad*'
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "support/watchdog.h"

// How many cases a bad-input run takes: `shortForm`, unless NQ_BAD_INPUT_CASES asks for a longer run.
[[nodiscard]] inline int BadInputCases(int shortForm) {
    const wchar_t* value = ::_wgetenv(L"NQ_BAD_INPUT_CASES");
    const int asked = value ? static_cast<int>(std::wcstol(value, nullptr, 10)) : 0;
    return asked > 0 ? asked : shortForm;
}

// `piece` written `times` times over: the raw stuff of nesting and length far beyond any real text's.
[[nodiscard]] inline std::wstring Repeated(std::wstring_view piece, int times) {
    std::wstring text;
    text.reserve(piece.size() * static_cast<size_t>(std::max(times, 0)));
    while (times-- > 0)
        text += piece;
    return text;
}

// Called as each case begins, so that a long run ends at a case that hangs rather than at the test's own limit.
inline void RenewTimeLimitForCase() {
    constexpr std::chrono::seconds kCaseTimeLimit{60};
    SetTestTimeLimit(kCaseTimeLimit);
}

// Each copy takes one to four damages: a run deleted, repeated or moved, characters changed, or a piece that means
// something to the reader put in. The same seed gives the same copies.
class TextMutator {
public:
    TextMutator(unsigned seed, std::span<const wchar_t* const> pieces) : m_random(seed), m_pieces(pieces) {}

    [[nodiscard]] std::wstring Mutate(std::wstring_view original) {
        std::wstring text(original);
        for (size_t damages = 1 + Pick(kMostDamages); damages > 0; --damages)
            Damage(text);
        return text;
    }

    // A text of up to `count` pieces and characters in any order, which no good text would lead to.
    [[nodiscard]] std::wstring Scramble(size_t count) {
        std::wstring text;
        for (size_t i = Pick(count + 1); i > 0; --i) {
            if (Pick(kItemsPerCharacter) == 0 || m_pieces.empty())
                text += RandomCharacter();
            else
                text += m_pieces[Pick(m_pieces.size())];
        }
        return text;
    }

    [[nodiscard]] size_t Pick(size_t count) { return count ? m_random() % count : 0; }

private:
    static constexpr size_t kMostDamages = 4;
    static constexpr size_t kItemsPerCharacter = 4;  // In a scramble, one item in so many is a character.
    // Half the runs are short, the others up to the longest.
    static constexpr size_t kLongestShortRun = 4;
    static constexpr size_t kLongestRun = 64;

    // In the order of their draws, which the same seed must keep giving.
    enum class DamageKind : size_t { Erase, Repeat, Move, Change, Cut, Insert };
    static constexpr size_t kDamageKinds = static_cast<size_t>(DamageKind::Insert) + 1;
    enum class CharacterKind : size_t { Any, LoneSurrogate, Control };
    static constexpr size_t kCharacterDraws = 8;  // The draws past the kinds give a printable character.

    static constexpr size_t kNonZeroCharacters = 0xFFFE;  // 0xFFFF is no character.
    static constexpr size_t kFirstSurrogate = 0xD800;
    static constexpr size_t kSurrogates = 0x800;
    static constexpr size_t kLastControl = 0x1F;
    static constexpr size_t kFirstPrintable = 0x20;  // The space, up to the tilde.
    static constexpr size_t kPrintables = 0x5F;

    void Damage(std::wstring& text) {
        const size_t at = Pick(text.size() + 1);
        const size_t run = std::min(1 + Pick(Pick(2) ? kLongestShortRun : kLongestRun), text.size() - at);
        switch (static_cast<DamageKind>(Pick(kDamageKinds))) {
        case DamageKind::Erase:
            text.erase(at, run);
            break;
        case DamageKind::Repeat:
            text.insert(at, text.substr(at, run));
            break;
        case DamageKind::Move: {
            const std::wstring moved = text.substr(at, run);
            text.erase(at, run);
            text.insert(Pick(text.size() + 1), moved);
            break;
        }
        case DamageKind::Change:
            for (size_t i = at; i < at + run; ++i)
                text[i] = RandomCharacter();
            break;
        case DamageKind::Cut:
            if (at < text.size())
                text.resize(at);
            break;
        case DamageKind::Insert:
            if (!m_pieces.empty())
                text.insert(at, m_pieces[Pick(m_pieces.size())]);
            break;
        }
    }

    // Mostly what the texts are made of, now and then anything at all, a lone surrogate or a control character. Never
    // a zero, which ends the text for every reader that takes a pointer.
    wchar_t RandomCharacter() {
        switch (static_cast<CharacterKind>(Pick(kCharacterDraws))) {
        case CharacterKind::Any:
            return static_cast<wchar_t>(1 + Pick(kNonZeroCharacters));
        case CharacterKind::LoneSurrogate:
            return static_cast<wchar_t>(kFirstSurrogate + Pick(kSurrogates));
        case CharacterKind::Control:
            return static_cast<wchar_t>(1 + Pick(kLastControl));
        default:
            return static_cast<wchar_t>(kFirstPrintable + Pick(kPrintables));
        }
    }

    std::mt19937 m_random;
    std::span<const wchar_t* const> m_pieces;
};
