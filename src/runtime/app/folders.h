// The product's folders. Each is in long form and ends with one backslash, or is empty when it is not known.
#pragma once

#include "core/text/nq_string.h"

[[nodiscard]] NQString GetInstallationFolder();
// What the product ships: "Data" in the installation.
[[nodiscard]] NQString GetDataFolder();
// What the product keeps for the user.
[[nodiscard]] NQString GetAppDataFolder();
// The user's roaming application data, as Windows knows it.
[[nodiscard]] NQString GetSystemAppDataFolder();
// Made when it is missing.
[[nodiscard]] NQString GetTempFolder();
