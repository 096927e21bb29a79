#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when the file cannot be read, or holds more than a gigabyte.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::wstring& path);

[[nodiscard]] bool WriteFileBytes(const std::wstring& path, std::string_view bytes);

// Whatever happens, even a power loss, the file is afterwards either as it was or wholly new. A read-only file stays.
[[nodiscard]] bool ReplaceFileBytes(const std::wstring& path, std::string_view bytes);
