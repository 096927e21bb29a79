#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "nq/win32.h"

constexpr wchar_t kDefaultVisualization[] = L"Visualizations";

// The player's command line.
struct Options {
    std::optional<std::wstring> visualization;  // Its display name.
    std::optional<std::wstring> mode;
    bool listModes = false;
    std::vector<uint32_t> commands;
    std::optional<SIZE> size;
    std::optional<double> seconds;
    std::optional<std::wstring> screenshotFile;
    bool help = false;
    std::vector<std::wstring> files;
};

// On failure `error` receives one line that says why.
[[nodiscard]] std::optional<Options> ParseOptions(std::span<const wchar_t* const> arguments, std::wstring& error);

[[nodiscard]] std::wstring DescribeOptions();
