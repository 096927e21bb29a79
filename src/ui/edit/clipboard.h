// The clipboard in plain text and in "HTML Format". Each call opens and closes the clipboard, with no owner window.
#pragma once

#include <optional>
#include <string>

#include "core/text/nq_string.h"
#include "nq/win32.h"

// Both plain formats, replacing what was there. Answers whether the wide one was set.
bool NQSetClipboardText(const NQString& text);
// Adds to what is there, so that it goes with the plain text set just before.
bool NQSetClipboardHtml(const NQString& fragment);
[[nodiscard]] bool NQGetClipboardText(NQString& text);
// The fragment without the line ends around it; false when there is none.
[[nodiscard]] bool NQGetClipboardHtml(NQString& fragment);

// While the clipboard is open.
bool NQSetClipboardAnsiText(const NQString& text, UINT format);

// "HTML Format" data, which is UTF-8 with byte offsets, and zero-terminated.
[[nodiscard]] std::string NQMakeClipboardHtml(const NQString& fragment);
[[nodiscard]] std::optional<NQString> NQReadClipboardHtml(std::string_view data);
