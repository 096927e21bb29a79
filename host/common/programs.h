// Starting other programs, under Wine also those of the system beneath it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/unique_handle.h"

// Each argument arrives as one, whatever it holds. Nothing when the program does not start.
[[nodiscard]] std::optional<UniqueHandle> StartProgram(const std::wstring& program,
                                                       const std::vector<std::wstring>& arguments);

[[nodiscard]] bool IsRunningUnderWine();

// Under Wine only. Empty when the path's folder does not exist.
[[nodiscard]] std::wstring ToUnixPath(const std::wstring& path);
// Under Wine only, which gives no handle to wait for. The arguments are the script's $1, $2 and so on.
[[nodiscard]] bool StartUnixScript(const wchar_t* script, std::vector<std::wstring> arguments);
