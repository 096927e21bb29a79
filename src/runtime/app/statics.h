// The runtime's module-wide state. It is made before every other static object of the module and destroyed after them.
#pragma once

#include <optional>

#include "core/object/critical_section.h"
#include "runtime/app/module_table.h"
#include "runtime/app/process_block.h"
#include "runtime/time/os_version.h"

extern NQCriticalSection NQProcessBlockLock;
extern std::optional<NQSharedMemory> g_processBlock;

extern NQCriticalSection NQOsVersionLock;
extern std::optional<NQOsVersionRecord> g_osVersion;

// Guards the probe list of every NQDeleteProbeHost.
extern NQCriticalSection NQDeleteProbeRegistryLock;

extern NQModuleTable g_modules;
