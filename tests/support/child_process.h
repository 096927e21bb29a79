#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/unique_handle.h"
#include "support/installation.h"

// A program that a test has started. It is ended, if it still runs, when this object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::filesystem::path& program, std::wstring_view arguments = L"");
    ~ChildProcess();

    [[nodiscard]] DWORD Id() const { return ::GetProcessId(m_process.Get()); }

    // The exit status, or nothing when the program still runs after `limit`. Dispatches messages meanwhile.
    [[nodiscard]] std::optional<DWORD> Wait(std::chrono::milliseconds limit = std::chrono::minutes(1));

    // What it has written so far to its output and error streams, with plain "\n" line ends.
    [[nodiscard]] std::string Output() const;

private:
    TemporaryFolder m_outputFolder;
    UniqueHandle m_process;
};
