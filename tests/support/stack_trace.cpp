/*
 * Prints the call stack of a crash, an abort or a given context to stderr as module-relative
 * addresses, then ends the process with a fixed exit code. A vectored handler sees faults first,
 * an unhandled-exception filter gets what no handler took, and a SIGABRT handler covers aborts.
 * Stack walking uses the x64 unwind tables, so it needs no symbols.
 */
#include "support/stack_trace.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMostFrames = 40;
constexpr UINT kCrashExitCode = 70;
constexpr ULONG kStackForReportBytes = 64 << 10;  // What is left to print with after a stack overflow.

void PrintFrame(DWORD64 address) {
    HMODULE module = nullptr;
    // The backslash gives strrchr something to find when no module holds the address; the line
    // then reads "unknown" with the whole address as its offset, since `module` is null.
    char path[MAX_PATH] = "\\unknown";
    if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<const char*>(address), &module))
        ::GetModuleFileNameA(module, path, MAX_PATH);
    std::fprintf(stderr, "  at %s+0x%llx\n", std::strrchr(path, '\\') + 1, address - reinterpret_cast<DWORD64>(module));
}

// Rewrites `context` in place to the state that the caller will have after the return.
void UnwindToCaller(CONTEXT& context) {
    DWORD64 imageBase = 0;
    if (RUNTIME_FUNCTION* function = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr)) {
        void* handlerData = nullptr;
        DWORD64 frame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &frame,
                           nullptr);
    } else {
        // A function without an unwind entry is a leaf that hasn't moved the stack pointer, so its
        // return address lies on top.
        context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
        context.Rsp += sizeof(DWORD64);
    }
}

const char* DescribeCrash(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "undefined behaviour or a failed check";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    default:
        return "unhandled exception";
    }
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* crash) {
    const DWORD code = crash->ExceptionRecord->ExceptionCode;
    std::fflush(stdout);
    std::fprintf(stderr, "Crash: %s (0x%08lx)\n", DescribeCrash(code), code);
    PrintStackTrace(*crash->ContextRecord);
    EndProcessAsFailed();
}

// An abort brings no exception record, so the trace starts from this handler's own context.
void ReportAbort(int) {
    CONTEXT context;
    ::RtlCaptureContext(&context);
    std::fflush(stdout);
    std::fprintf(stderr, "Crash: aborted\n");
    PrintStackTrace(context);
    EndProcessAsFailed();
}

// Sees a fault before any handler does. The system swallows those that happen inside a window procedure or DllMain.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* crash) {
    const DWORD code = crash->ExceptionRecord->ExceptionCode;
    // C++ exceptions pass through here too and must reach their handlers. A stack overflow is also
    // left to the unhandled-exception filter.
    if (code != EXCEPTION_ACCESS_VIOLATION && code != EXCEPTION_ILLEGAL_INSTRUCTION)
        return EXCEPTION_CONTINUE_SEARCH;

    // The system's own libraries probe memory under handlers of their own.
    HMODULE module = nullptr;
    // It stays empty when the address is in no module, as after a call through a wild pointer;
    // that matches no system folder and is reported.
    wchar_t path[MAX_PATH] = L"";
    wchar_t systemFolder[MAX_PATH] = L"";
    const UINT systemFolderLength = ::GetWindowsDirectoryW(systemFolder, MAX_PATH);
    if (::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<const wchar_t*>(crash->ExceptionRecord->ExceptionAddress), &module))
        ::GetModuleFileNameW(module, path, MAX_PATH);
    // Only the folder's length is compared, ignoring case: with C:\Windows, the first ten
    // characters of the module's path.
    return ::_wcsnicmp(path, systemFolder, systemFolderLength) == 0 ? EXCEPTION_CONTINUE_SEARCH : ReportCrash(crash);
}

}  // namespace

void PrintStackTrace(CONTEXT context) {
    // A call through a null pointer crashes with Rip at 0, yet its return address is still on the
    // stack, so the first frame is exempt from the check for the end.
    for (int frame = 0; frame < kMostFrames && (frame == 0 || context.Rip != 0); ++frame) {
        // A return address may already belong to the line after the call.
        PrintFrame(frame == 0 ? context.Rip : context.Rip - 1);
        // Unwinding reads the stack, and a damaged Rsp would cause another fault in the middle of
        // the report.
        if (::IsBadReadPtr(reinterpret_cast<const void*>(context.Rsp), sizeof(DWORD64)))
            break;
        UnwindToCaller(context);
    }
}

void InstallCrashReporter() {
    // The guarantee holds for the calling thread alone, so this belongs on the thread that runs
    // the tests.
    ULONG stackBytes = kStackForReportBytes;
    ::SetThreadStackGuarantee(&stackBytes);
    ::AddVectoredExceptionHandler(FALSE, ReportFault);
    ::SetUnhandledExceptionFilter(ReportCrash);
    std::signal(SIGABRT, ReportAbort);
}

void EndProcessAsFailed() {
    // TerminateProcess doesn't flush the C streams, so buffered output would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), kCrashExitCode);
    __builtin_unreachable();
}
