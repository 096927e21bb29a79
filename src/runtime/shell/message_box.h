// Modal boxes, shown by the tools module; for the user-interface thread. They pump messages while they are open.
#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

// With an OK button.
void ShowMessageBox(const wchar_t* text, const wchar_t* caption, const NQString& extraText = {});

// With Yes and No; answers IDYES or IDNO, and IDNO when no box can be shown.
int32_t ShowMessageBoxEx(const wchar_t* text, const wchar_t* caption, const NQString& extraText = {},
                         const NQString& secondText = {});
