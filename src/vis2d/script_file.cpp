/*
 * Turns script text into a tree of layer pieces and back, with an XML document in between. Reading
 * parses the text, checks the root element and its version, then descends, loading a layer's
 * children into the group that was just added for it. Writing walks the tree in the same shape and
 * escapes the finished text at the end. SaveToXml and CVisSaveLoadHelper share the document's
 * position, so each has to leave it where it was found.
 */
#include "vis2d/script_file.h"

#include "core/convert/encoding.h"
#include "core/convert/format.h"
#include "core/xml/xml_document.h"
#include "vis2d/layer_group.h"
#include "vis2d/property_list.h"

namespace {

constexpr wchar_t kRootElement[] = L"WZV";
constexpr wchar_t kLayerElement[] = L"Layer";
constexpr wchar_t kComponentElement[] = L"Component";
constexpr wchar_t kPropertiesElement[] = L"Properties";
constexpr wchar_t kVersionAttribute[] = L"Version";
constexpr wchar_t kGuidAttribute[] = L"GUID";
constexpr wchar_t kNameAttribute[] = L"Name";
constexpr wchar_t kFormatVersion[] = L"1.0";

// Layers whose start tags lie deeper in the file are passed over: everything that walks the tree recurses. Start tags
// that are never ended count, or a run of them would become as many layers side by side.
constexpr int kMaxLayerDepth = 256;

// Keeps references only, so the document and the component manager must outlive it.
class ScriptReader {
public:
    ScriptReader(const NQXmlDocument& document, const CComponentManager& components)
        : m_document(document), m_components(components) {}

    // A layer's level is at least its depth in the tree, so the recursion ends.
    void LoadChildren(int element, CVisLayerGroup& group) const {
        for (int child = NextChild(element, 0); child; child = NextChild(element, child)) {
            // Other elements, Properties among them, are ignored here. A layer beyond the limit is
            // dropped with all that it holds, while components beside it still load.
            const NQString tag = m_document.GetTagNameAt(child);
            if (tag == kComponentElement)
                LoadComponent(child, group);
            else if (tag == kLayerElement && m_document.GetLevelAt(child) <= kMaxLayerDepth)
                LoadLayer(child, group);
        }
    }

private:
    // Without a name any element matches. Passing 0 asks for the first child, and a result of 0
    // ends the loops.
    [[nodiscard]] int NextChild(int element, int after) const { return m_document.FindElemAt(element, after, nullptr); }

    void LoadComponent(int element, CVisLayerGroup& group) const {
        auto piece = CVisLayerPiece::CreateForGUID(m_components, m_document.GetAttribAt(element, kGuidAttribute));
        // A GUID that yields no piece costs only this component; the rest of the script still
        // loads.
        if (!piece)
            return;
        LoadProperties(element, *piece);
        // The move empties the local pointer, so the rectangle is set through the reference that
        // Append returns.
        group.Append(std::move(piece)).SetRect(group.GetSurfaceRect());
    }

    void LoadLayer(int element, CVisLayerGroup& group) const {
        // The recursion below appends to the nested group and leaves this one alone while the
        // reference is in use.
        CVisLayerPiece& piece = group.Append(CVisLayerPiece::CreateGroup());
        LoadProperties(element, piece);
        LoadChildren(element, *piece.GetGroup());
    }

    void LoadProperties(int element, CVisLayerPiece& piece) const {
        CVisPropertyList list;
        if (const int properties = m_document.FindElemAt(element, 0, kPropertiesElement)) {
            for (int child = NextChild(properties, 0); child; child = NextChild(properties, child))
                list.AddText(m_document.GetTagNameAt(child), m_document.GetDataAt(child));
        }
        // Called even when the element has no Properties; the list is then empty.
        piece.SetProperties(&list);
    }

    const NQXmlDocument& m_document;
    const CComponentManager& m_components;
};

void SaveProperties(const CVisLayerPiece& piece, CVisSaveLoadHelper& writer) {
    CVisPropertyList list;
    piece.GetProperties(list);
    for (const CVisPropertyRecord& record : list.GetRecords()) {
        // The first record makes the Properties element and later ones find it again, so all of
        // them share it. Without records it is not written. Of two records with one name, the
        // later value stays.
        writer.Write(NQFormat(L"%s\\%s", kPropertiesElement, record.name), record.value,
                     CVisSaveLoadHelper::Storage::Element);
    }
}

void SaveToXml(const CVisLayerPiece& piece, NQXmlDocument& document) {
    const CVisComponent* component = piece.GetComponent();
    const CVisLayerGroup* group = piece.GetGroup();
    if (!component && !group)
        return;

    document.AddElem(component ? kComponentElement : kLayerElement, nullptr, NQXmlDocument::kAddAsChild);
    // Makes the new element current, so that attributes and nested pieces land on it and not on
    // its parent.
    document.EnterElem();
    CVisSaveLoadHelper writer(document);
    SaveProperties(piece, writer);
    if (component) {
        writer.Write(kGuidAttribute, component->GetGuid(), CVisSaveLoadHelper::Storage::Attribute);
        // Written but not read back: LoadComponent goes by the GUID alone.
        writer.Write(kNameAttribute, component->GetName(), CVisSaveLoadHelper::Storage::Attribute);
    } else {
        for (const auto& child : group->GetChildren())
            SaveToXml(*child, document);
    }
    // Without this step the next sibling would be nested inside this piece.
    document.LeaveElem();
}

NQString EscapeForAnsi(const NQString& text) {
    NQString escaped;
    for (const wchar_t unit : text.View()) {
        // Under a Western code page, for example, the unit 0x4E2D is not held and becomes &#x4E2D;
        // in the text.
        if (NQCodePageHolds(CP_ACP, unit))
            escaped += unit;
        else
            escaped += NQFormat(L"&#x%4X;", static_cast<int>(unit));
    }
    return escaped;
}

}  // namespace

bool ReadScript(const NQString& text, const CComponentManager& components, CVisLayerGroup& root) {
    NQXmlDocument document;
    document.SetText(text);
    document.ParseDoc();  // Whatever a damaged file still holds is used.
    // Both checks come before the first Append, which keeps the group untouched on failure. The
    // version must match exactly, so 1.1 is refused.
    if (!document.FindNext(kRootElement) ||
        document.GetAttribAt(document.GetCurrent(), kVersionAttribute) != kFormatVersion)
        return false;

    ScriptReader(document, components).LoadChildren(document.GetCurrent(), root);
    return true;
}

NQString WriteScript(const CVisLayerGroup& root) {
    NQXmlDocument document;
    document.Empty();
    document.AddElem(kRootElement);
    document.SetAttribAt(document.GetCurrent(), kVersionAttribute, kFormatVersion);
    for (const auto& child : root.GetChildren())
        SaveToXml(*child, document);
    return EscapeForAnsi(document.GetText());
}

void CVisSaveLoadHelper::Write(const NQString& keyPath, const wchar_t* value, Storage storage) {
    const NQStringArray parts = SplitText(keyPath, L"\\");
    // For Properties\Speed stored as an element, both parts are entered and the text goes into
    // Speed. For GUID stored as an attribute, the count is 1 - 1 = 0, so nothing is entered and
    // the attribute goes on the current element.
    const int elements = storage == Storage::Element ? parts.GetCount() : parts.GetCount() - 1;
    for (int i = 0; i < elements; ++i)
        EnterChild(parts[i]);

    if (storage == Storage::Element)
        m_document.SetDataAt(m_document.GetCurrent(), value);
    else
        m_document.SetAttribAt(m_document.GetCurrent(), parts.GetAt(elements), value);

    // As many steps out as in, so the next key path starts from the same element.
    for (int i = 0; i < elements; ++i)
        m_document.LeaveElem();
}

void CVisSaveLoadHelper::EnterChild(const wchar_t* name) {
    // Stepping out and in again forgets the current child, so that the search starts at the first.
    if (m_document.GetParent()) {
        m_document.LeaveElem();
        m_document.EnterElem();
    }
    if (!m_document.FindChild(name))
        m_document.AddElem(name, nullptr, NQXmlDocument::kAddAsChild);
    m_document.EnterElem();
}
