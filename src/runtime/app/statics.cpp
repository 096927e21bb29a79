#include "runtime/app/statics.h"

#include "runtime/app/application.h"

// C++ fixes no order between the static objects of different files, so each of these is given a priority. The module
// table comes last and so goes first: a sibling that is stopped there still finds the rest.

[[gnu::init_priority(201)]] NQVisualizationApp g_application;

[[gnu::init_priority(202)]] NQCriticalSection NQProcessBlockLock;
[[gnu::init_priority(203)]] std::optional<NQSharedMemory> g_processBlock;

[[gnu::init_priority(204)]] NQCriticalSection NQOsVersionLock;
[[gnu::init_priority(205)]] std::optional<NQOsVersionRecord> g_osVersion;

[[gnu::init_priority(206)]] NQCriticalSection NQDeleteProbeRegistryLock;

[[gnu::init_priority(207)]] NQModuleTable g_modules;
