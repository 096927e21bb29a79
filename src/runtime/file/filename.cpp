#include "runtime/file/filename.h"

#include "core/xml/xml_document.h"
#include "runtime/app/tools.h"

namespace {

constexpr std::wstring_view kXmlFormStart = L"<XMLFN version=";
constexpr std::wstring_view kXmlFormEnd = L"</XMLFN>";
constexpr std::wstring_view kQuotedSeparator = L"\" \"";
constexpr wchar_t kPathItem[] = L"Filename";
constexpr int32_t kLongestExtensionBeforeData = 5;

bool BeginsWith(const wchar_t* text, std::wstring_view prefix) {
    return NQStringGlobals::Get().CompareNoCaseN(text, prefix.data(), static_cast<int32_t>(prefix.size())) == 0;
}

NQString Escaped(NQString text) {
    text.XMLEscape(kEscapeQuote | kEscapeControls);
    return text;
}

NQString FormatItem(const NQString& name, const NQString& value) {
    return L"<Item Name=\"" + Escaped(name) + L"\">" + Escaped(value) + L"</Item>";
}

// 0 when no separator of a list stands at `at`.
size_t MeasureListSeparator(const wchar_t* at) {
    if (*at == L'|')
        return 1;
    return BeginsWith(at, kQuotedSeparator) ? kQuotedSeparator.size() : 0;
}

// The separator or terminator that ends the list element at `at`. Nothing inside an XML form does.
const wchar_t* FindElementEnd(const wchar_t* at) {
    for (bool inXmlForm = false; *at; ++at) {
        inXmlForm = inXmlForm ? !BeginsWith(at, kXmlFormEnd) : IsXMLFNText(at);
        if (!inXmlForm && MeasureListSeparator(at) > 0)
            break;
    }
    return at;
}

}  // namespace

NQFilename NQFilename::FromLiteralPath(const NQString& path) {
    NQFilename name;
    name.m_path = path;
    return name;
}

void NQFilename::SetFromText(const NQString& text, bool clearExtras) {
    m_path = text;
    if (clearExtras)
        m_extras.Clear();
    if (IsXMLFNText(m_path))
        ReadXmlForm();
    else
        SplitOffPostExtensionData();
}

void NQFilename::ReadXmlForm() {
    NQXmlDocument document;
    document.SetText(std::exchange(m_path, {}));
    if (!document.ParseDoc() || !document.FindNext(L"XMLFN") ||
        document.GetAttribAt(document.GetCurrent(), L"version") != L"1.0")
        return;

    while (document.FindChild(L"Item")) {
        const NQString name = document.GetAttribAt(document.GetChild(), L"Name");
        const NQString value = document.GetDataAt(document.GetChild());
        if (name.EqualsNoCase(kPathItem))
            m_path = value;
        else
            m_extras.SetString(name, value);
    }
}

void NQFilename::SplitOffPostExtensionData() {
    const int32_t semicolon = m_path.ReverseFind(L';');
    if (semicolon < 0 || IsUrl(m_path) || m_path.EndsWithBackslash())
        return;
    const int32_t dot = m_path.ReverseFind(L'.');
    const int32_t extensionLength = semicolon - dot - 1;
    if (dot < 0 || extensionLength < 1 || extensionLength > kLongestExtensionBeforeData)
        return;
    m_extras.SetString(kPostExtensionDataItem, m_path.Mid(semicolon + 1));
    m_path = m_path.Left(semicolon);
}

NQString NQFilename::GetFullText() const {
    if (m_extras.IsEmpty())
        return m_path;
    NQString text = L"<XMLFN version=\"1.0\">" + FormatItem(kPathItem, m_path);
    m_extras.ForEachEntry([&](const NQString& name, const NQString& value) { text += FormatItem(name, value); });
    return text + kXmlFormEnd.data();
}

NQString NQFilename::GetSystemPath() const {
    NQString path = m_path;
    ConvertSeparators(path, NQPathStyle::FileUrl, NQPathStyle::Native);
    if (!IsUrl(path))
        path.ReplaceChar(L'/', L'\\');
    ReplaceInstallDrive(path);
    AddLongPathPrefix(path);
    return path;
}

bool NQFilename::Exists(NQFileTest test) const {
    const NQString path = GetSystemPath();
    if (path.IsEmpty())
        return false;
    INQFileSystemService* service = test == NQFileTest::ThroughService ? GetFileSystemService() : nullptr;
    return service ? service->IsFile(path) : LocalFileExists(path);
}

int32_t NQFilenameArray::SetFromText(const wchar_t* text) {
    NQStringArray names;
    for (const wchar_t* start = text; start && *start;) {
        const wchar_t* end = FindElementEnd(start);
        NQString name{std::wstring_view(start, end)};
        name.TrimChars(L"\"");
        name.TrimChars(L" ");
        if (!name.IsEmpty())
            names.Add(name);
        start = end + MeasureListSeparator(end);
    }
    Swap(names);
    return GetCount();
}

bool IsXMLFNText(const wchar_t* text) {
    return text && BeginsWith(text, kXmlFormStart);
}

bool LocalFileExists(const wchar_t* path) {
    NQString systemPath = path;
    AddLongPathPrefix(systemPath);
    const DWORD attributes = ::GetFileAttributesW(systemPath);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

NQString GetDriveOfPath(const wchar_t* text) {
    return NQFilename(text).GetDrive();
}

NQString GetFolderOfPath(const wchar_t* text) {
    return NQFilename(text).GetFolder();
}

void IncrementFileNumber(NQString& path) {
    const NQFilename file(path);
    NQString name = file.GetNameNoExtension();
    name.IncrementNumberSuffix();
    path = file.GetFolder() + name;
    if (const NQString type = file.GetFileType(); !type.IsEmpty())
        path += L"." + type;
}
