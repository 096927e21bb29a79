#include "core/convert/format.h"
#include "runtime/runtime_test_support.h"
#include "runtime/time/date.h"
#include "runtime/time/os_version.h"
#include "support/fixed_clock.h"

extern "C" decltype(&::GetTimeZoneInformation) __imp_GetTimeZoneInformation;

namespace {

using namespace std::chrono_literals;

constexpr double kSecond = 1.0 / 86400;
constexpr SYSTEMTIME kLastSundayOfMarch{0, 3, 0, 5, 2, 0, 0, 0};     // At two.
constexpr SYSTEMTIME kLastSundayOfOctober{0, 10, 0, 5, 3, 0, 0, 0};  // At three.

double Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0) {
    return SystemTimeToDateValue({year, month, 0, day, hour, minute, second, 0});
}

NQString Describe(double date, NQDateFields fields = NQDateFields::WithTime) {
    const auto [valid, t] = DateValueToSystemTime(date, fields);
    if (!valid)
        return L"none";
    return NQFormat(L"%d-%2d-%2d %2d:%2d:%2d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

TEST(Date, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(Date(1900, 1, 1), 2.0);
    EXPECT_EQ(Date(1970, 1, 1, 18), 25569.75);
    EXPECT_EQ(Date(1899, 1, 1), -363.0);
    EXPECT_DOUBLE_EQ(Date(1899, 12, 30), kSecond / 10);
    EXPECT_EQ(Date(2024, 2, 30), Date(2024, 3, 1));
    for (const double invalid : {Date(10000, 1, 1), Date(2024, 0, 1), Date(2024, 13, 1), Date(2024, 1, 32),
                                 Date(2024, 1, 1, 24), Date(2024, 1, 1, 0, 60), Date(2024, 1, 1, 0, 0, 60)})
        EXPECT_EQ(invalid, kNoDate);
}

TEST(Date, SplitsToTheNearestSecond) {
    const std::pair<double, const wchar_t*> cases[] = {
        {Date(2000, 2, 29, 13, 5, 9) + 0.4 * kSecond, L"2000-02-29 13:05:09"},
        {Date(2000, 2, 29, 13, 5, 9) + 0.6 * kSecond, L"2000-02-29 13:05:10"},
        {Date(2023, 12, 31, 23, 59, 59) + 0.7 * kSecond, L"2024-01-01 00:00:00"},
        {2.999999999, L"1900-01-02 00:00:00"},
        {Date(1850, 6, 1, 6), L"1850-06-01 06:00:00"},
        {Date(2400, 12, 31), L"2400-12-31 00:00:00"},
        {kNoDate, L"none"},
        {1e9, L"none"},
        {NAN, L"none"},
    };
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(Describe(date), expected);
    EXPECT_EQ(Describe(Date(2023, 12, 31, 23, 59, 59) + 0.7 * kSecond, NQDateFields::DateOnly), L"2023-12-31 00:00:00");
    EXPECT_EQ(DateValueToSystemTime(Date(2024, 1, 1)).time.wDayOfWeek, 1);
    EXPECT_EQ(FormatTimeOfDay(DateValueToSystemTime(Date(2024, 1, 1, 21, 41, 30))), L"9:41 pm");
}

TEST(Date, KnowsTheCalendar) {
    constexpr int kSunday = 1;
    EXPECT_EQ(DayOfWeek(2000, 2, 29), 3);
    EXPECT_EQ(DaysInYears(1900, 2000), 36890);
    EXPECT_EQ(std::tuple(DaysInMonth(2, 1900), DaysInMonth(2, 2000), DaysInMonth(13, 2000)), std::tuple(28, 29, 0));
    EXPECT_EQ(DateOfNthWeekday(2024, 3, kSunday, 2), Date(2024, 3, 10));
    EXPECT_EQ(DateOfNthWeekday(2024, 3, kSunday, 5), Date(2024, 3, 31));
    EXPECT_EQ(DateOfNthWeekday(2024, 11, kSunday, 5), Date(2024, 11, 24));
    EXPECT_EQ(DateOfNthWeekday(25, 2, kSunday, 5), Date(2025, 2, 23));
    EXPECT_EQ(DateOfNthWeekday(26, 1, kSunday, 1), Date(1926, 1, 3));
}

TEST(Date, DaylightTimeFollowsTheZonesRuleInBothHemispheres) {
    TIME_ZONE_INFORMATION north{};
    EXPECT_FALSE(IsDaylightSavingTime(Date(1899, 12, 30), north));
    EXPECT_FALSE(IsDaylightSavingTime(Date(2024, 7, 1), north));

    north.DaylightDate = kLastSundayOfMarch;
    north.StandardDate = kLastSundayOfOctober;
    TIME_ZONE_INFORMATION south = north;
    std::swap(south.DaylightDate, south.StandardDate);
    for (const auto& [date, inNorth, inSouth] : {std::tuple{Date(2024, 1, 15), false, true},
                                                 {Date(2024, 3, 31, 1, 59, 59), false, true},
                                                 {Date(2024, 3, 31, 2), true, true},
                                                 {Date(2024, 7, 1), true, false},
                                                 {Date(2024, 10, 27, 3, 0, 1), false, true}}) {
        EXPECT_EQ(IsDaylightSavingTime(date, north), inNorth) << Describe(date);
        EXPECT_EQ(IsDaylightSavingTime(date, south), inSouth) << Describe(date);
    }
}

TEST(Date, TheCurrentDateFollowsTheStopwatchForASecondAndThenTheClock) {
    FixedClock clock;
    const double first = GetCurrentDateValue();
    EXPECT_NEAR(first, UnixTimeToLocalDateValue(std::time(nullptr)), 60 * kSecond);
    clock.Advance(500ms);
    EXPECT_NEAR(GetCurrentDateValue() - first, kSecond / 2, kSecond / 1000);
    clock.Advance(24h);
    EXPECT_NEAR(GetCurrentDateValue(), first, 60 * kSecond);
}

TEST(Date, AUnixTimeGainsAnHourInSummer) {
    const ScopedImport zone(&__imp_GetTimeZoneInformation, [](TIME_ZONE_INFORMATION* zone) -> DWORD {
        zone->DaylightDate = kLastSundayOfMarch;
        zone->StandardDate = kLastSundayOfOctober;
        return TIME_ZONE_ID_STANDARD;
    });
    EXPECT_EQ(Describe(UnixTimeToLocalDateValue(1'704'110'400)), L"2024-01-01 12:00:00");
    EXPECT_EQ(Describe(UnixTimeToLocalDateValue(1'719'835'200)), L"2024-07-01 13:00:00");
    EXPECT_EQ(UnixTimeToLocalDateValue(0), kNoDate);
}

TEST(OsVersion, NamesEverySystem) {
    constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
    constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;
    const struct {
        DWORD platform, major, minor, build;
        int code;
        const wchar_t* name;
    } cases[] = {
        {k9x, 4, 0, 0, 1000, L"95"},        {k9x, 4, 10, 0, 1001, L"98"},         {k9x, 4, 10, 2222, 1002, L"98"},
        {k9x, 4, 90, 0, 1003, L"ME"},       {kNt, 3, 51, 0, 1004, L"NT"},         {kNt, 5, 0, 0, 1005, L"2000"},
        {kNt, 5, 1, 0, 1006, L"XP"},        {kNt, 5, 2, 0, 1007, L"Server 2003"}, {kNt, 6, 0, 0, 1008, L"Vista"},
        {kNt, 6, 1, 0, 1009, L"7"},         {kNt, 6, 2, 0, 1010, L"8"},           {kNt, 6, 3, 0, 1011, L"8.1"},
        {kNt, 10, 0, 21999, 1012, L"10"},   {kNt, 10, 0, 22000, 1013, L"11"},     {kNt, 6, 4, 0, 1014, L"New (6.4)"},
        {kNt, 8, 0, 0, 1014, L"New (8.0)"}, {kNt, 10, 1, 0, 1014, L"New (10.1)"}, {kNt, 5, 3, 0, 0, nullptr},
        {k9x, 5, 0, 0, 0, nullptr},
    };
    for (const auto& [platform, major, minor, build, code, name] : cases) {
        OSVERSIONINFOEXW info{};
        std::tie(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber) =
            std::tie(platform, major, minor, build);
        std::wcscpy(info.szCSDVersion, build == 2222 ? L" A " : L"");
        const NQOsVersionRecord record = DescribeOsVersion(info);
        EXPECT_EQ(static_cast<int>(record.code), code);
        EXPECT_EQ(record.name, name ? NQString(L"Microsoft Windows ") + name : NQString(L"Unknown OS"));
    }
    EXPECT_GE(GetOsVersion(), NQOsVersion::Windows7);
}

TEST(OsVersion, AVersionTextPacksIntoFourWords) {
    const std::pair<const wchar_t*, uint64_t> cases[] = {
        {L"1.2.3", 0x0001'0002'0003'0000},     {L"1,2,3", 0x0001'0002'0003'0000},   {L"1,2.3", 0x0001'0003'0000'0000},
        {L"1.2.3.4.5", 0x0001'0002'0003'0004}, {L"0.65537", 0x0000'0001'0000'0000}, {L"", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SplitVersionText(text), expected) << text;
}

}  // namespace
