// Including this header starts the application object before a test program's first test, so that the real sibling
// modules serve it as they serve the module. Plain TESTs need nothing more.
#pragma once

#include <gtest/gtest.h>

#include "runtime/app/application.h"

// Attach and detach, as the loader does.
inline bool StartApplication() {
    return GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr);
}

inline void StopApplication() {
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
}

// While one of these exists the application is stopped, and every service is null until something loads its module.
class WithoutSiblings {
public:
    WithoutSiblings() { StopApplication(); }
    WithoutSiblings(const WithoutSiblings&) = delete;
    WithoutSiblings& operator=(const WithoutSiblings&) = delete;
    ~WithoutSiblings() { EXPECT_TRUE(StartApplication()); }
};

class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(StartApplication()); }
    void TearDown() override { StopApplication(); }
};

inline testing::Environment* const kApplicationEnvironment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
