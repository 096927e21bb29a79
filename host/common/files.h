#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/unique_handle.h"

// Nothing when the file cannot be read, or holds more than a gigabyte.
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::wstring& path);

// Opens a file to be read in parts. Other programs may write, rename or delete it meanwhile, so a part may come back
// short where the file has been cut. Null when it cannot be opened.
[[nodiscard]] UniqueHandle OpenFileToRead(const std::wstring& path);

// Reads from that offset until `bytes` is full, and answers the part read: shorter where the file ends or a read fails.
[[nodiscard]] std::span<uint8_t> ReadFileAt(HANDLE file, int64_t offset, std::span<uint8_t> bytes);

[[nodiscard]] bool WriteFileBytes(const std::wstring& path, std::string_view bytes);

// Whatever happens, even a power loss, the file is afterwards either as it was or wholly new. A read-only file stays.
[[nodiscard]] bool ReplaceFileBytes(const std::wstring& path, std::string_view bytes);
