// The forms in which the engine takes and gives texts and bytes.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"
#include "core/text/nq_string.h"
#include "nq/win32.h"

// Unlike the framework's, this UTF-8 reaches beyond the Basic Multilingual Plane.
[[nodiscard]] NQString ToWide(std::string_view bytes, UINT codePage = CP_UTF8);

[[nodiscard]] std::string EncodeBase64(std::string_view bytes);
// Empty when the text is not Base64.
[[nodiscard]] std::string DecodeBase64(std::string_view text);
