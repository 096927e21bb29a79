#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/text/nq_string.h"

class NQXmlDocument;

// A bag of named texts. Names compare without regard to case and keep the case they were first stored in. Typed values
// are stored as text. Every written form lists the entries in the hash table's order.
class NQPropertyMap {
public:
    NQPropertyMap();
    NQPropertyMap(const NQPropertyMap& other);
    NQPropertyMap& operator=(const NQPropertyMap& other);
    virtual ~NQPropertyMap();

    [[nodiscard]] int GetCount() const;
    [[nodiscard]] bool IsEmpty() const { return !m_entries; }
    [[nodiscard]] virtual bool Exists(const wchar_t* name) const;
    void ForEachEntry(const std::function<void(const NQString& name, const NQString& value)>& visit) const;

    // The default stands in for a missing name only; a text that is no number reads as 0.
    [[nodiscard]] virtual NQString GetString(const wchar_t* name, const wchar_t* defaultText = nullptr) const;
    [[nodiscard]] virtual int32_t GetInt(const wchar_t* name, int32_t defaultValue = 0) const;
    [[nodiscard]] virtual int64_t GetInt64(const wchar_t* name, int64_t defaultValue = 0) const;
    [[nodiscard]] virtual double GetDouble(const wchar_t* name, double defaultValue = 0.0) const;
    [[nodiscard]] virtual void* GetPointer(const wchar_t* name, void* defaultValue = nullptr) const;

    virtual void SetString(const wchar_t* name, const NQString& value, bool removeIfEmpty = false);
    virtual void SetInt(const wchar_t* name, int32_t value);
    virtual void SetInt64(const wchar_t* name, int64_t value);
    virtual void SetPointer(const wchar_t* name, const void* value);
    virtual void SetDouble(const wchar_t* name, double value);

    virtual void Clear();
    virtual void Remove(const wchar_t* name);
    virtual void Assign(const NQPropertyMap& other);
    virtual void Merge(const NQPropertyMap& other);

    // Equal counts, and each value here equals the other's, where a missing name reads as the empty text.
    [[nodiscard]] virtual bool Equals(const NQPropertyMap& other) const;

    // A token chain: the count, then each name and value. ToTokenString appends to `out`.
    virtual void ToTokenString(NQString* out, bool withEntries = true) const;
    virtual void FromTokenString(const NQString& source, int* position);
    virtual void FromTokenString(const NQString& source);

    // <Root version="1.0">, one <Item Name="...">value</Item> a line, </Root>.
    [[nodiscard]] virtual NQString ToXML(const wchar_t* rootName, bool emptyWhenNoEntries, double version) const;
    // False, leaving the map empty, when the root is missing or has another version. An empty text is an empty map.
    virtual bool FromXML(const wchar_t* text, const wchar_t* rootName, double version);
    // The Item elements alone, after the document's current element and on its level.
    virtual void WriteItems(NQXmlDocument& document) const;
    virtual void ReadItems(NQXmlDocument& document);

    // "name: value" for each entry, for the log.
    [[nodiscard]] virtual NQString Dump(const wchar_t* prefix, const wchar_t* lineEnd) const;

private:
    class Entries;

    void Store(const wchar_t* name, const NQString& value);

    std::unique_ptr<Entries> m_entries;  // Null while the map is empty, as most are.
};
