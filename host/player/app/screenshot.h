#pragma once

#include <string>

#include "nq/image.h"

// Saves the part of the screen that holds the window's client area and all other windows that this process shows.
[[nodiscard]] bool SaveScreenshot(HWND window, INQImageApp& images, const std::wstring& file);
