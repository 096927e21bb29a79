/*
 * Runs a program of deliberate faults, one fault in each child process, and expects both a failing
 * exit code and a telling report. This proves that the checks of the build really catch what they
 * should.
 */
#include <gmock/gmock.h>

#include "support/child_process.h"

namespace {

TEST(CheckedBuild, EveryKindOfFaultFailsTheRun) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"FailedExpectation", "FAILED"},
        {L"UndefinedShift", "undefined behaviour"},
        {L"IndexOutsideVector", "__n < this->size()"},
        {L"StackOverrun", "a failed check"},
        {L"HeapOverrun", "write past the end"},
        {L"DoubleDelete", "deleted twice"},
        {L"WriteAfterDelete", "write after delete"},
        {L"CallAfterDelete", "  at faults.exe+0x"},
        {L"CrashInWindowProcedure", "access violation"},
        {L"Hang", "ran out of time"},
        {L"MessageBox", "unexpected message box"},
    };
    ::SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
    ::SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);
    for (const auto& [fault, report] : cases) {
        ChildProcess run(InstallationFolder() / L"faults.exe", L"--gtest_filter=Fault." + fault);
        // The optional must hold a value: a run that yields no exit code fails here just as a zero
        // does.
        EXPECT_THAT(run.Wait(), testing::Optional(testing::Ne(0))) << fault;
        EXPECT_THAT(run.Output(), testing::HasSubstr(report)) << fault;
    }
}

}  // namespace
