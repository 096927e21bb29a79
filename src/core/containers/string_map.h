#pragma once

#include "core/containers/map.h"
#include "core/text/nq_string.h"

// A key keeps the letter case in which it was first stored.
template <class Value, NQCase Case = NQCase::Ignore>
class NQStringMap : public NQMap<NQString, Value, const wchar_t*> {
protected:
    [[nodiscard]] uint32_t HashKey(const wchar_t* key) const override {
        return Case == NQCase::Match ? NQStringHash(key) : static_cast<uint32_t>(NQStringHashNoCase(key));
    }
    [[nodiscard]] bool KeysEqual(const wchar_t* key, const NQString& nodeKey) const override {
        if constexpr (Case == NQCase::Match)
            return nodeKey.Compare(key) == 0;
        else
            return NQStringGlobals::Get().CompareNoCase(nodeKey, key) == 0;
    }
};

using NQStringUniqueList = NQSetOf<NQStringMap<NQNoValue>, const wchar_t*>;

template <class T, NQCase Case = NQCase::Ignore>
using NQStringToOwnedPtrMap = NQOwningMapOf<NQStringMap<T*, Case>, const wchar_t*, T>;

// Stands for a text, without regard to case, by its hash alone.
struct NQStringHashBase {
    NQStringHashBase(const wchar_t* text) : hash(NQStringHashNoCase(text)) {}
    NQStringHashBase(const NQString& text) : hash(NQStringHashNoCase(text)) {}
    explicit operator uint32_t() const { return static_cast<uint32_t>(hash); }
    bool operator==(const NQStringHashBase&) const = default;

    uint64_t hash;
};

// Weeds repeats out of long lists of texts without storing any of them.
class NQStringCRCUniqueList : public NQUniqueList<NQStringHashBase> {
public:
    NQStringCRCUniqueList() { UsePool(); }
};
