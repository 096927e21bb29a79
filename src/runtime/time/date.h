// A date value is a double that counts days from 30 December 1899; its fraction is the time of day. The calendar is the
// Gregorian one throughout.
#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/win32.h"

constexpr double kNoDate = 0.0;

struct NQSplitDate {
    bool valid = false;
    SYSTEMTIME time{};
};

enum class NQDateFields : bool { DateOnly, WithTime };

// kNoDate for a field out of range, except that a day up to 31 rolls over into the next month. Milliseconds are
// ignored.
[[nodiscard]] double SystemTimeToDateValue(const SYSTEMTIME& time);
// Rounds to the second.
[[nodiscard]] NQSplitDate DateValueToSystemTime(double date, NQDateFields fields = NQDateFields::WithTime);
// kNoDate for 0.
[[nodiscard]] double UnixTimeToLocalDateValue(int64_t seconds);
// Local time.
[[nodiscard]] double GetCurrentDateValue();

// By the rule of the user's time zone, or of the given one.
[[nodiscard]] bool IsDaylightSavingTime(double date);
[[nodiscard]] bool IsDaylightSavingTime(double date, const TIME_ZONE_INFORMATION& zone);

// Days of the week run from 1 (Sunday) to 7. The fifth occurrence is the month's last. Years 1 to 99 are 1926 to 2025.
[[nodiscard]] double DateOfNthWeekday(int32_t year, int32_t month, int32_t dayOfWeek, int32_t occurrence);
[[nodiscard]] int32_t DayOfWeek(int32_t year, int32_t month, int32_t day);
// Both years count.
[[nodiscard]] int32_t DaysInYears(int32_t firstYear, int32_t lastYear);
// 0 for a month outside 1 to 12.
[[nodiscard]] int32_t DaysInMonth(int32_t month, int32_t year);

// In the user's format, without seconds: "9:41 pm".
[[nodiscard]] NQString FormatTimeOfDay(const NQSplitDate& date);
