#pragma once

#include "core/text/nq_string.h"

class CComponentManager;
class CVisLayerGroup;
class NQXmlDocument;

// The script file format; docs/scripts.md describes it.

inline constexpr wchar_t kScriptFileType[] = L"wzv";

// Appends the script's layers to the group. False, with nothing added, when the text is not a script.
bool ReadScript(const NQString& text, const CComponentManager& components, CVisLayerGroup& root);

// The text of a script with the group's layers. All its characters exist in the ANSI code page.
[[nodiscard]] NQString WriteScript(const CVisLayerGroup& root);

// Writes values below a document's current element, making the elements on the way where they are missing.
class CVisSaveLoadHelper {
public:
    // What the last part of a key path names.
    enum class Storage { Attribute, Element };

    explicit CVisSaveLoadHelper(NQXmlDocument& document) : m_document(document) {}

    // The parts of the key path are joined by backslashes. A second value for the same key replaces the first.
    void Write(const NQString& keyPath, const wchar_t* value, Storage storage);

private:
    void EnterChild(const wchar_t* name);

    NQXmlDocument& m_document;
};
