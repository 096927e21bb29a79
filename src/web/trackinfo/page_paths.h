// Where templates are read and pages are written.
#pragma once

#include "core/text/nq_string.h"

constexpr wchar_t kTemplateFileName[] = L"index.html";
// Begins the address of a page that the player serves itself.
constexpr wchar_t kInternalPagePrefix[] = L"http://player.invalid/";

// Where all track pages are generated, with its trailing backslash.
[[nodiscard]] NQString GetWorkFolder();

// Whether the template's folder must first be copied into the work folder.
[[nodiscard]] bool NeedsCopying(const NQString& templatePath, const NQString& workFolder);
// Where the page and its picture are written.
[[nodiscard]] NQString GetOutputFolder(const NQString& templatePath, const NQString& workFolder);

[[nodiscard]] bool IsPageLink(const NQString& address);
// The template that a page link leads to. Any page may hold a link, and following one reads and writes files. So the
// answer is empty unless the template is an internal page or lies in one of the two folders.
[[nodiscard]] NQString ResolvePageLink(const NQString& address, const NQString& workFolder, const NQString& dataFolder);
