#pragma once

#include <cstdint>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"
#include "core/xml/property_map.h"
#include "runtime/file/path.h"

// C:\Music\Song.mp3 is "C:", "\Music\", "Song" and "mp3". The drive of a network path is "\\server", that of an address
// its scheme with the "://".
struct NQPathParts {
    NQString drive;
    NQString folder;
    NQString name;
    NQString extension;
};

// Whether a test for a file asks the tools module or Windows.
enum class NQFileTest : bool { Direct, ThroughService };
enum class NQInternet : bool { Refused, Allowed };

// Names a file by a path or an address, with extra items that travel along.
class NQFilename {
public:
    // What followed a ";" behind the extension.
    static constexpr wchar_t kPostExtensionDataItem[] = L"PostExtensionData";
    // Overrides the extension as the file's type.
    static constexpr wchar_t kFileTypeItem[] = L"FileType";
    static constexpr int64_t kUnknownSize = -1;

    NQFilename() = default;
    // From a plain text or from the form that GetFullText writes.
    NQFilename(const NQString& text) { SetFromText(text); }
    NQFilename(const wchar_t* text) { SetFromText(text); }
    // Takes the path as it stands, ";" and all, as a name from the file system must be taken.
    [[nodiscard]] static NQFilename FromLiteralPath(const NQString& path);

    void SetFromText(const NQString& text, bool clearExtras = true);
    // The path, or with extra items a small XML document.
    [[nodiscard]] NQString GetFullText() const;

    [[nodiscard]] const NQString& GetPath() const { return m_path; }
    void SetPath(const NQString& path) { m_path = path; }
    [[nodiscard]] bool IsEmpty() const { return m_path.IsEmpty(); }
    [[nodiscard]] NQPropertyMap& GetExtras() { return m_extras; }
    [[nodiscard]] const NQPropertyMap& GetExtras() const { return m_extras; }
    // On at first: the extension of a local path is given in lower case.
    void SetLowerCaseExtension(bool lowerCase) { m_lowerCaseExtension = lowerCase; }

    [[nodiscard]] NQPathParts SplitPath() const;
    [[nodiscard]] NQString GetDrive() const { return SplitPath().drive; }
    // With the drive.
    [[nodiscard]] NQString GetFolder() const;
    // Of the innermost folder.
    [[nodiscard]] NQString GetFolderName() const;
    // With the extension.
    [[nodiscard]] NQString GetName() const;
    [[nodiscard]] NQString GetNameNoExtension() const { return SplitPath().name; }
    [[nodiscard]] NQString GetFileType() const;

    // The form that the file functions of Windows take.
    [[nodiscard]] NQString GetSystemPath() const;
    // False for a folder.
    [[nodiscard]] bool Exists(NQFileTest test = NQFileTest::ThroughService) const;
    [[nodiscard]] int64_t GetFileSize(NQInternet internet = NQInternet::Allowed) const;

private:
    void ReadXmlForm();
    void SplitOffPostExtensionData();

    NQString m_path;
    NQPropertyMap m_extras;
    bool m_lowerCaseExtension = true;
};

// File names as texts.
class NQFilenameArray : public NQStringArray {
public:
    // Reads names that are separated by "|", or quoted and separated by one blank. Answers their number.
    int32_t SetFromText(const wchar_t* text);
};

[[nodiscard]] bool IsXMLFNText(const wchar_t* text);
[[nodiscard]] bool LocalFileExists(const wchar_t* path);
[[nodiscard]] NQString GetDriveOfPath(const wchar_t* text);
[[nodiscard]] NQString GetFolderOfPath(const wchar_t* text);
// "Song.mp3" becomes "Song (1).mp3", and that "Song (2).mp3".
void IncrementFileNumber(NQString& path);
