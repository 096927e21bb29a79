#include "support/child_process.h"

#include <gtest/gtest.h>

#include "support/pump.h"

namespace {

constexpr wchar_t kOutputFile[] = L"output.txt";

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, std::wstring_view arguments) {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    const UniqueHandle output{::CreateFileW((m_outputFolder / kOutputFile).c_str(), FILE_APPEND_DATA,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                                            CREATE_ALWAYS, 0, nullptr)};
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output.Get();

    std::wstring commandLine = L'"' + program.wstring() + L"\" " + std::wstring(arguments);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                          &startup, &started))
        ADD_FAILURE() << "Cannot start " << program;
    m_process.Reset(started.hProcess);
    const UniqueHandle thread{started.hThread};
}

ChildProcess::~ChildProcess() {
    if (m_process && ::TerminateProcess(m_process.Get(), 1))
        ::WaitForSingleObject(m_process.Get(), INFINITE);
}

std::optional<DWORD> ChildProcess::Wait(std::chrono::milliseconds limit) {
    DWORD status = 0;
    if (!PumpUntil([&] { return ::WaitForSingleObject(m_process.Get(), 0) != WAIT_TIMEOUT; }, limit) ||
        !::GetExitCodeProcess(m_process.Get(), &status))
        return std::nullopt;
    return status;
}

std::string ChildProcess::Output() const {
    std::string output = ReadWholeFile(m_outputFolder / kOutputFile);
    std::erase(output, '\r');
    return output;
}
