#pragma once

#include "nq/win32.h"

// Prints the calls that led to `context` as "  at MODULE+0xOFFSET" lines, which scripts/run-test turns into source
// lines.
void PrintStackTrace(CONTEXT context);

// From now on a crash or an abort prints its stack and ends the process with a failure.
void InstallCrashReporter();

// Ends the process with a failure, without running any more of its code.
[[noreturn]] void EndProcessAsFailed();
