#pragma once

#include "core/text/nq_string.h"
#include "nq/win32.h"

// Starts an engine and serves the module's commands on the pipe of that ID, until the host process ends, the engine
// does, or the module says so. False when it could not begin. The calling thread runs the windows.
bool RunBrowser(const NQString& id, DWORD hostProcessId);
