// The binary that this code is linked into, and its surroundings.
#pragma once

#include <string>

#include "base/unique_handle.h"

[[nodiscard]] HINSTANCE ThisModule();

// With a trailing backslash.
[[nodiscard]] std::wstring ThisModuleFolder();

// Loads a library that lies in the same folder.
[[nodiscard]] UniqueModule LoadSiblingModule(const wchar_t* fileName);

// 1.0 at 96 dots per inch.
[[nodiscard]] double SystemScaleFactor();
