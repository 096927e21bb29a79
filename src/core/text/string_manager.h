#pragma once

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "core/object/critical_section.h"

class INQStringManager;

// Throughout the framework a null text is the empty text.
[[nodiscard]] constexpr const wchar_t* NQTextOrEmpty(const wchar_t* text) {
    return text ? text : L"";
}

[[nodiscard]] inline int32_t NQTextLength(const wchar_t* text) {
    return text ? static_cast<int32_t>(std::wcslen(text)) : 0;
}

// Lies directly in front of a string's characters, in the same heap block.
struct NQStringHeader {
    static constexpr int32_t kLocked = -1;             // A writer holds the characters; never shared.
    static constexpr int32_t kPermanent = 0x7FFFFC17;  // The nil string; never counted, never freed.

    INQStringManager* manager;
    int32_t length;     // Without the terminator.
    int32_t allocated;  // Character slots, the terminator's included.
    std::atomic<int32_t> references;

    [[nodiscard]] wchar_t* Characters() { return reinterpret_cast<wchar_t*>(this + 1); }
    [[nodiscard]] static NQStringHeader* Of(wchar_t* characters) {
        return reinterpret_cast<NQStringHeader*>(characters) - 1;
    }
};

// Makes and takes back string blocks. Strings share a block only when they have the same manager.
class INQStringManager {
public:
    // A block of length `length` with one reference; the characters are not initialised.
    virtual NQStringHeader* Allocate(int32_t length, bool usePool) = 0;
    virtual void Free(NQStringHeader* header) = 0;
    virtual wchar_t* AllocateEmpty() = 0;
    virtual wchar_t* AllocateZeroed(int32_t length) = 0;
    // Widens each byte to the code unit of the same value.
    virtual wchar_t* CloneFromBytes(const char* bytes) = 0;
    // A length of -1 is measured, a capacity of -1 is the length. Without `exactLength` the copy ends at a zero
    // code unit; without `forceBlock` a capacity of 0 gives the nil string.
    virtual wchar_t* Clone(const wchar_t* source, int32_t length, int32_t capacity, bool forceBlock, bool exactLength,
                           bool usePool) = 0;
    virtual wchar_t* GetNilString() = 0;

protected:
    ~INQStringManager() = default;
};

// The process-wide manager: a pool of small blocks, the nil string, and the character tables of the user's locale.
// It is made on first use and never destroyed, because static strings die later than any destructor of ours.
class NQStringGlobals final : public INQStringManager {
public:
    [[nodiscard]] static NQStringGlobals& Get() { return s_marker == kMarker ? *s_instance : Create(); }

    NQStringHeader* Allocate(int32_t length, bool usePool) override;
    void Free(NQStringHeader* header) override;
    wchar_t* AllocateEmpty() override;
    wchar_t* AllocateZeroed(int32_t length) override;
    wchar_t* CloneFromBytes(const char* bytes) override;
    wchar_t* Clone(const wchar_t* source, int32_t length, int32_t capacity, bool forceBlock, bool exactLength,
                   bool usePool) override;
    wchar_t* GetNilString() override { return m_nilString; }

    // With `setLocale`, switches the C library to the user's locale first.
    void BuildCharacterTables(bool setLocale);

    // Inline, for hash tables without regard to case compare a key with each node of a chain.
    [[nodiscard]] int32_t CompareNoCase(const wchar_t* a, const wchar_t* b) const {
        return CompareNoCaseN(a, b, INT32_MAX);
    }
    [[nodiscard]] int32_t CompareNoCaseN(const wchar_t* a, const wchar_t* b, int32_t count) const {
        a = NQTextOrEmpty(a);
        b = NQTextOrEmpty(b);
        for (int32_t i = 0; i < count; ++i) {
            if (a[i] != b[i]) {
                if (const int32_t difference = ToLower(a[i]) - ToLower(b[i]))
                    return difference;
            }
            if (a[i] == 0)
                break;
        }
        return 0;
    }

    [[nodiscard]] wchar_t ToLower(wchar_t c) const { return c < kTableSize ? m_lowerCase[c] : std::towlower(c); }
    [[nodiscard]] bool IsDigit(wchar_t c) const { return c < kTableSize ? Has(c, kDigit) : std::iswdigit(c); }
    [[nodiscard]] bool IsLetter(wchar_t c) const { return c < kTableSize ? Has(c, kLetter) : std::iswalpha(c); }
    [[nodiscard]] bool IsSpace(wchar_t c) const { return c < kTableSize ? Has(c, kSpace) : std::iswspace(c); }
    [[nodiscard]] bool IsUpper(wchar_t c) const { return c < kTableSize ? Has(c, kUpper) : std::iswupper(c); }
    [[nodiscard]] bool IsLower(wchar_t c) const { return c < kTableSize ? Has(c, kLower) : std::iswlower(c); }
    [[nodiscard]] bool IsPunctuation(wchar_t c) const {
        return c < kTableSize ? Has(c, kPunctuation) : std::iswpunct(c);
    }
    [[nodiscard]] bool IsPrintable(wchar_t c) const { return c < kTableSize ? Has(c, kPrintable) : std::iswprint(c); }

private:
    enum CharacterClass : uint32_t {
        kDigit = 1,
        kLetter = 2,
        kSpace = 4,
        kUpper = 8,
        kLower = 16,
        kPunctuation = 32,
        kPrintable = 64,
    };
    static constexpr uint32_t kMarker = 0xB23A8C33;
    static constexpr int32_t kPoolSlots = 16;
    static constexpr wchar_t kTableSize = 256;

    NQStringGlobals();
    static NQStringGlobals& Create();
    NQStringHeader* TakeFromPool(int32_t slots);
    [[nodiscard]] bool Has(wchar_t c, CharacterClass bit) const { return (m_classes[c] & bit) != 0; }

    static inline constinit NQStringGlobals* s_instance = nullptr;
    static inline constinit uint32_t s_marker = 0;

    NQCriticalSection m_poolLock;
    wchar_t* m_nilString = nullptr;
    NQStringHeader* m_pool[kPoolSlots] = {};
    std::atomic<int32_t> m_poolCount = 0;
    wchar_t m_lowerCase[kTableSize] = {};
    uint32_t m_classes[kTableSize] = {};
};
