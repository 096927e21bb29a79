// Rules for paths as texts. EnsureTrailingBackslash comes with NQString.
#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

// Room for any path that the framework asks Windows for.
constexpr int32_t kPathBufferLength = 2080;
// Lifts the limit of MAX_PATH from an absolute path.
constexpr wchar_t kLongPathPrefix[] = LR"(\\?\)";

enum class NQPathStyle : int32_t {
    Detect = 0,  // As a source: slashes when the text has one, else backslashes.
    Mixed = 1,   // As a source: either separator.
    Native = 2,  // As a target: backslashes.
    Backslash = 3,
    Slash = 4,
    FileUrl = 5,  // As a source: a "file://" address; any other text stays as it is.
};

void ConvertSeparators(NQString& text, NQPathStyle from, NQPathStyle to);
// Removes "file://" and a "localhost" after it; false for any other text.
bool StripFileURLPrefix(NQString& text);
// In a text that begins with "(Install Drive):", puts the installation's drive in its place.
bool ReplaceInstallDrive(NQString& text);

// Whether the text has a scheme, as "http://" and "file://".
[[nodiscard]] bool IsUrl(const NQString& text);
// Whether it is absolute, on a drive or on a server.
[[nodiscard]] bool IsLocalPath(const wchar_t* path);

// Without short names; empty when the path does not exist.
[[nodiscard]] NQString GetLongPath(const wchar_t* path);
// Absolute, without "." and ".."; empty on failure.
[[nodiscard]] NQString GetFullPath(const wchar_t* path);
// The long form, where there is one, with one backslash at the end. An empty text stays empty.
void NormalizeFolderPath(NQString& folder);
// Makes a path of MAX_PATH characters or more acceptable to the file functions.
void AddLongPathPrefix(NQString& path);

// Turns any text into a path to which a file can be written.
void MakeValidPath(NQString& path);
// Takes `excess` characters off the name, before its extension; false when fewer than two would remain.
bool ShortenFileName(NQString& path, int32_t excess);
