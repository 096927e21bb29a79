#pragma once

#include "core/text/nq_string.h"
#include "nq/win32.h"

// The module never ends the browser, and a module that is unloaded and loaded again starts another. So a browser that
// has had no page to show for this long ends by itself: long enough for a player that switches between its
// visualizations to come back to the track page in the same browser.
constexpr DWORD kBrowserIdleLifetimeMs = 10000;
// For tests, in milliseconds: another idle lifetime, and a while that the browser's process lives on after it has
// stopped listening and its engine has gone, in which a test can meet it ending.
constexpr wchar_t kIdleLifetimeVariable[] = L"NQ_WEB_IDLE_LIFETIME_MS";
constexpr wchar_t kLingerVariable[] = L"NQ_WEB_LINGER_MS";

// Starts an engine and serves the module's commands on the pipe of that ID, until the host process ends, the engine
// does, the module says so, or it has had no page to show for a while. False when it could not begin. The calling
// thread runs the windows.
bool RunBrowser(const NQString& id, DWORD hostProcessId);
