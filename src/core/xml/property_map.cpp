/*
 * Keeps named texts in a table that exists only while there are entries, and carries them to and
 * from token chains and XML. The typed getters and setters convert from or to text and go through
 * the virtual GetString and SetString, so overriding those two affects them as well. Merge writes
 * through Store instead, past an override of SetString. The XML forms rest on the cursor of
 * NQXmlDocument: items are written and read on the level where it stands.
 */
#include "core/xml/property_map.h"

#include <utility>

#include "core/containers/string_map.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/xml/xml_document.h"

namespace {

constexpr wchar_t kItemElement[] = L"Item";
constexpr wchar_t kNameAttribute[] = L"Name";
constexpr wchar_t kVersionAttribute[] = L"version";

NQString DoubleText(double value) {
    NQString text;
    text.SetDouble(value, NQString::kShortest, false, 0, kDoublePoint);
    return text;
}

}  // namespace

// The type is complete only from here on, so even the defaulted constructor and destructor are
// defined below it: unique_ptr needs the whole type to delete it.
class NQPropertyMap::Entries : public NQStringMap<NQString> {};

NQPropertyMap::NQPropertyMap() = default;

NQPropertyMap::NQPropertyMap(const NQPropertyMap& other) {
    NQPropertyMap::Merge(other);
}

NQPropertyMap& NQPropertyMap::operator=(const NQPropertyMap& other) {
    Assign(other);
    return *this;
}

NQPropertyMap::~NQPropertyMap() = default;

void NQPropertyMap::ForEachEntry(const std::function<void(const NQString& name, const NQString& value)>& visit) const {
    if (!m_entries)
        return;
    // `visit` must not remove the last entry of this map, as that would delete the table under the
    // loop.
    for (const auto& entry : std::as_const(*m_entries))
        visit(entry.key, entry.value);
}

void NQPropertyMap::Store(const wchar_t* name, const NQString& value) {
    if (!m_entries)
        m_entries = std::make_unique<Entries>();
    (*m_entries)[name] = value;
}

int NQPropertyMap::GetCount() const {
    return m_entries ? m_entries->GetCount() : 0;
}

bool NQPropertyMap::Exists(const wchar_t* name) const {
    return m_entries && m_entries->Exists(name);
}

NQString NQPropertyMap::GetString(const wchar_t* name, const wchar_t* defaultText) const {
    const NQString* value = m_entries ? m_entries->Find(name) : nullptr;
    return value ? *value : NQString(defaultText);
}

int32_t NQPropertyMap::GetInt(const wchar_t* name, int32_t defaultValue) const {
    // The default takes the way through text too, so a missing name and a stored one share one
    // conversion.
    return NQTextToInt(GetString(name, NQString(defaultValue)));
}

int64_t NQPropertyMap::GetInt64(const wchar_t* name, int64_t defaultValue) const {
    return NQTextToInt64(GetString(name, NQString(defaultValue)));
}

double NQPropertyMap::GetDouble(const wchar_t* name, double defaultValue) const {
    return NQTextToDouble(GetString(name, DoubleText(defaultValue)));
}

void* NQPropertyMap::GetPointer(const wchar_t* name, void* defaultValue) const {
    const NQString text = GetString(name, NQString::FromPointer(defaultValue));
    // The prefix is cut off before the parsing: 0x1F is read as 1F, which is 31.
    return reinterpret_cast<void*>(NQHexToInt64(text.StartsWith(L"0x") ? text.Mid(2) : text));
}

void NQPropertyMap::SetString(const wchar_t* name, const NQString& value, bool removeIfEmpty) {
    if (removeIfEmpty && value.IsEmpty())
        Remove(name);
    else
        Store(name, value);
}

void NQPropertyMap::SetInt(const wchar_t* name, int32_t value) {
    SetString(name, NQString(value));
}

void NQPropertyMap::SetInt64(const wchar_t* name, int64_t value) {
    SetString(name, NQString(value));
}

void NQPropertyMap::SetPointer(const wchar_t* name, const void* value) {
    SetString(name, NQString::FromPointer(value));
}

void NQPropertyMap::SetDouble(const wchar_t* name, double value) {
    SetString(name, DoubleText(value));
}

void NQPropertyMap::Clear() {
    m_entries.reset();
}

void NQPropertyMap::Remove(const wchar_t* name) {
    // IsEmpty only looks whether the table exists, so the table has to go with its last entry.
    if (m_entries && m_entries->Remove(name) && m_entries->IsEmpty())
        m_entries.reset();
}

void NQPropertyMap::Assign(const NQPropertyMap& other) {
    // Clear would wipe the source before Merge could read it.
    if (&other == this)
        return;
    Clear();
    Merge(other);
}

void NQPropertyMap::Merge(const NQPropertyMap& other) {
    // Values from `other` replace those of the same name, and the remaining entries stay. Merging
    // a map with itself would store into the table being walked.
    if (&other != this)
        other.ForEachEntry([&](const NQString& name, const NQString& value) { Store(name, value); });
}

bool NQPropertyMap::Equals(const NQPropertyMap& other) const {
    bool equal = GetCount() == other.GetCount();
    // The walk cannot be broken off, so `equal` keeps the first difference and spares the later
    // look-ups.
    ForEachEntry([&](const NQString& name, const NQString& value) { equal = equal && other.GetString(name) == value; });
    return equal;
}

void NQPropertyMap::ToTokenString(NQString* out, bool withEntries) const {
    // The count is written even without entries, so that FromTokenString reads back an empty map.
    // One entry a=5 gives the three tokens 1, a and 5.
    out->AppendToken(NQString(withEntries ? GetCount() : 0));
    if (!withEntries)
        return;
    ForEachEntry([&](const NQString& name, const NQString& value) {
        out->AppendToken(name);
        out->AppendToken(value);
    });
}

// Leaves `*position` behind the last pair read, so a caller can go on with what follows in the
// chain. Of two equal names the later value stays.
void NQPropertyMap::FromTokenString(const NQString& source, int* position) {
    Clear();
    NQString name;
    NQString value;
    for (int pairs = source.ReadIntToken(position, 0); pairs > 0; --pairs) {
        const int start = *position;
        source.ReadToken(position, &name);
        source.ReadToken(position, &value);
        SetString(name, value);
        if (*position == start)  // The count promises more than there is, and every further pair would be this one.
            break;
    }
}

void NQPropertyMap::FromTokenString(const NQString& source) {
    int position = 0;
    FromTokenString(source, &position);
}

NQString NQPropertyMap::ToXML(const wchar_t* rootName, bool emptyWhenNoEntries, double version) const {
    if (emptyWhenNoEntries && IsEmpty())
        return {};
    NQXmlDocument items(NQCase::Ignore);
    WriteItems(items);
    // Each item brings its own line break, so the closing tag needs none in front. The version is
    // written with one decimal and FromXML compares exactly, so a version needs to fit that form,
    // as 1.0 or 2.5 do. `rootName` goes in unescaped and must be a valid element name.
    return NQFormat(L"<%s %s=\"%.1f\">\r\n%s</%s>", rootName, kVersionAttribute, version, items.GetText(), rootName);
}

bool NQPropertyMap::FromXML(const wchar_t* text, const wchar_t* rootName, double version) {
    NQXmlDocument document(NQCase::Ignore);
    document.SetText(text);
    Clear();
    if (document.GetText().IsEmpty())
        return true;
    document.ParseDoc();  // Damage does not matter as long as the root is found.
    if (!document.FindNext(rootName) ||
        NQTextToDouble(document.GetAttribAt(document.GetCurrent(), kVersionAttribute)) != version)
        return false;
    // Makes the root the parent and leaves no current element, so ReadItems starts at the root's
    // first child.
    document.EnterElem();
    ReadItems(document);
    return true;
}

void NQPropertyMap::WriteItems(NQXmlDocument& document) const {
    ForEachEntry([&](const NQString& name, const NQString& value) {
        // AddElem makes the new item the current element, so the attribute goes to it and the next
        // item lands behind it.
        document.AddElem(kItemElement, value);
        document.SetAttribAt(document.GetCurrent(), kNameAttribute, name);
    });
}

void NQPropertyMap::ReadItems(NQXmlDocument& document) {
    Clear();
    while (document.FindNext(kItemElement)) {
        const int item = document.GetCurrent();
        SetString(document.GetAttribAt(item, kNameAttribute), document.GetDataAt(item));
    }
}

NQString NQPropertyMap::Dump(const wchar_t* prefix, const wchar_t* lineEnd) const {
    NQString text;
    ForEachEntry([&](const NQString& name, const NQString& value) {
        text += NQFormat(L"%s%s: %s%s", NQTextOrEmpty(prefix), name, value, NQTextOrEmpty(lineEnd));
    });
    return text;
}
