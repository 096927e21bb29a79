#pragma once

#include "nq/reader.h"

// A reader for the full text of a file name. The reader module is loaded on first use; null without it.
[[nodiscard]] NQOwned<INQGenericReader> CreateGenericReader(const wchar_t* name);

// Whether readers can be made: the reader module is there, or could be loaded now.
[[nodiscard]] bool HasGenericReaders();
