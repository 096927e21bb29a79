#include "common/programs.h"

#include "base/scope_guard.h"
#include "common/text.h"

namespace {

constexpr wchar_t kUnixShell[] = LR"(\\?\unix\bin\sh)";

auto FindUnixNameFunction() {
    return FindExport<char*(const wchar_t*)>(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
}

std::wstring Quoted(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

}  // namespace

std::optional<UniqueHandle> StartProgram(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = Quoted(program);
    for (const std::wstring_view argument : arguments)
        commandLine += L' ' + Quoted(argument);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &started)) {
        return std::nullopt;
    }
    const UniqueHandle thread{started.hThread};
    return UniqueHandle{started.hProcess};
}

bool IsRunningUnderWine() {
    return FindUnixNameFunction() != nullptr;
}

std::wstring ToUnixPath(const std::wstring& path) {
    char* name = FindUnixNameFunction()(path.c_str());
    const ScopeGuard release([&] { ::HeapFree(::GetProcessHeap(), 0, name); });
    return FromUtf8(name ? name : "");
}

bool StartUnixScript(const wchar_t* script, std::vector<std::wstring> arguments) {
    arguments.insert(arguments.begin(), {L"-c", script, L"sh"});
    return StartProgram(kUnixShell, arguments).has_value();
}
