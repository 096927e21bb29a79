#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "core/containers/string_array.h"
#include "core/convert/byte_buffer.h"
#include "support/application.h"
#include "support/imports.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/scripted_tools.h"

inline std::ostream& operator<<(std::ostream& out, const NQString& text) {
    return out << testing::PrintToString(std::wstring(text.View()));
}

// A path, and a folder with its trailing backslash, as the framework writes them.
inline NQString PathText(const std::filesystem::path& path) {
    return std::filesystem::path(path).make_preferred().c_str();
}

inline NQString FolderText(const std::filesystem::path& folder) {
    return PathText(folder).WithBackslash();
}

inline std::string BytesOf(const NQByteBuffer& buffer) {
    return {buffer.GetBytes().begin(), buffer.GetBytes().end()};
}

inline NQByteBuffer BufferOf(std::string_view bytes) {
    NQByteBuffer buffer;
    buffer.Append(bytes.data(), std::ssize(bytes));
    return buffer;
}

inline std::vector<std::wstring> TextsOf(const NQStringArray& texts) {
    std::vector<std::wstring> copies;
    for (const NQString& text : texts)
        copies.emplace_back(text.View());
    return copies;
}

// Each line as "category: text".
inline std::vector<std::wstring> LogOf(const ScriptedTools& tools) {
    std::vector<std::wstring> lines;
    for (const ScriptedTools::LogLine& line : tools.Log())
        lines.push_back(line.category + L": " + line.text);
    return lines;
}
