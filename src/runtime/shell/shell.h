#pragma once

#include "core/text/nq_string.h"
#include "nq/win32.h"

// Has the shell start a program or open a document or an address. Shows no error and does not wait.
bool RunProgram(const NQString& file);
// A link without a scheme is taken for a web address.
bool OpenLink(const NQString& link);

// The file name of the executable whose process owns the window; empty when it is not known.
[[nodiscard]] NQString GetWindowProcessName(HWND window);
