#include "runtime/time/date.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "runtime/app/tools.h"
#include "runtime/thread/timer.h"

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kEpoch = chrono::year{1899} / 12 / 30;
constexpr double kUnixEpoch = 25569.0;
constexpr double kHoursPerDay = 24;
constexpr double kMinutesPerDay = 1440;
constexpr int32_t kSecondsPerDay = 86400;
constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr double kTenthOfASecond = 1.1574074074074074e-6;
constexpr double kHundredthOfASecond = 1.1574074074074073e-7;
constexpr int32_t kLastShortYear = 2025;
constexpr WORD kOutOfRangeYear = 1900;  // What a split date says of a day that its fields cannot hold.

// Counts from the epoch. A day beyond the month's end runs on into the next month.
int32_t DayNumber(int32_t year, int32_t month, int32_t day) {
    const chrono::sys_days first = chrono::year{year} / month / 1;
    return static_cast<int32_t>((first - kEpoch).count()) + day - 1;
}

double TimeOfDay(const SYSTEMTIME& time) {
    return time.wHour / kHoursPerDay + time.wMinute / kMinutesPerDay + time.wSecond / double{kSecondsPerDay};
}

// The epoch itself must not be taken for "no date".
double AvoidNoDate(double date) {
    return date == kNoDate ? kTenthOfASecond : date;
}

// Can be a whole day, for the last half second.
int32_t RoundedSecondOfDay(double date) {
    const double fraction = date - std::floor(date);
    if (fraction < kHundredthOfASecond || fraction > 1.0 - kHundredthOfASecond)
        return 0;
    return static_cast<int32_t>((std::llround(fraction * kMillisecondsPerDay) + 500) / 1000);
}

double TransitionDate(const SYSTEMTIME& rule, int32_t year) {
    return AvoidNoDate(DateOfNthWeekday(year, rule.wMonth, rule.wDayOfWeek + 1, rule.wDay) + TimeOfDay(rule));
}

// At namespace scope, made as the module loads. A static in a function would take the C++ runtime's guard, and its
// first use in a load has the threading library keep two handles of the calling thread after the module is unloaded.
NQTimer g_sinceDateCached;

}  // namespace

double SystemTimeToDateValue(const SYSTEMTIME& time) {
    if (time.wYear >= 10000 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 || time.wDay > 31 ||
        time.wHour >= 24 || time.wMinute >= 60 || time.wSecond >= 60)
        return kNoDate;
    return AvoidNoDate(DayNumber(time.wYear, time.wMonth, time.wDay) + TimeOfDay(time));
}

NQSplitDate DateValueToSystemTime(double date, NQDateFields fields) {
    NQSplitDate split;
    if (date == kNoDate)
        return split;

    const int32_t seconds = fields == NQDateFields::WithTime && std::isfinite(date) ? RoundedSecondOfDay(date) : 0;
    const int32_t carriedDays = seconds / kSecondsPerDay;  // 1 when the time rounds up to midnight.
    const double dayNumber = std::floor(date + kHundredthOfASecond) + carriedDays;
    if (!(dayNumber >= DayNumber(0, 1, 1) && dayNumber <= DayNumber(INT16_MAX, 12, 31))) {
        split.time.wYear = kOutOfRangeYear;
        return split;
    }

    const chrono::sys_days day = kEpoch + chrono::days{static_cast<int32_t>(dayNumber)};
    const chrono::year_month_day calendar{day};
    split.valid = true;
    split.time.wYear = static_cast<int>(calendar.year());
    split.time.wMonth = static_cast<unsigned>(calendar.month());
    split.time.wDay = static_cast<unsigned>(calendar.day());
    split.time.wDayOfWeek = chrono::weekday{day}.c_encoding();
    split.time.wHour = seconds % kSecondsPerDay / 3600;
    split.time.wMinute = seconds / 60 % 60;
    split.time.wSecond = seconds % 60;
    return split;
}

double UnixTimeToLocalDateValue(int64_t seconds) {
    if (seconds == 0)
        return kNoDate;
    double date = static_cast<double>(seconds) / kSecondsPerDay + kUnixEpoch;
    if (INQDateService* dates = GetDateService())
        date += dates->GetLocalOffsetDays();
    return IsDaylightSavingTime(date) ? date + 1.0 / kHoursPerDay : date;
}

// The clock is read at most once a second. A race only makes two threads read it.
double GetCurrentDateValue() {
    constexpr uint64_t kCacheLifeNs = 1000 * kNanosecondsPerMillisecond;
    static constinit std::atomic<double> cachedDate = kNoDate;

    const double cached = cachedDate;
    const uint64_t ageNs = g_sinceDateCached.Elapsed();
    if (cached != kNoDate && ageNs <= kCacheLifeNs)
        return cached + static_cast<double>(ageNs) / kNanosecondsPerMillisecond / kMillisecondsPerDay;

    SYSTEMTIME now;
    ::GetLocalTime(&now);
    const double date = SystemTimeToDateValue(now);
    cachedDate = date;
    g_sinceDateCached.Start();
    return date;
}

bool IsDaylightSavingTime(double date) {
    TIME_ZONE_INFORMATION zone{};
    return ::GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID && IsDaylightSavingTime(date, zone);
}

bool IsDaylightSavingTime(double date, const TIME_ZONE_INFORMATION& zone) {
    if (zone.DaylightDate.wMonth == 0 || zone.StandardDate.wMonth == 0)
        return false;

    const int32_t year = DateValueToSystemTime(date).time.wYear;
    const double start = TransitionDate(zone.DaylightDate, year);
    const double end = TransitionDate(zone.StandardDate, year);
    const bool spansNewYear = start > end;  // As it does south of the equator.
    return spansNewYear ? date >= start || date <= end : date >= start && date <= end;
}

double DateOfNthWeekday(int32_t year, int32_t month, int32_t dayOfWeek, int32_t occurrence) {
    if (year >= 1 && year <= 99)
        year += 2000 + year <= kLastShortYear ? 2000 : 1900;
    const int32_t monthLength = DaysInMonth(month, year);
    if (monthLength == 0)
        return kNoDate;

    int32_t day = 7 * (occurrence - 1) + 1 + (dayOfWeek - DayOfWeek(year, month, 1) + 7) % 7;
    while (day > monthLength)
        day -= 7;
    return AvoidNoDate(DayNumber(year, month, day));
}

int32_t DayOfWeek(int32_t year, int32_t month, int32_t day) {
    const chrono::weekday weekday{kEpoch + chrono::days{DayNumber(year, month, day)}};
    return static_cast<int32_t>(weekday.c_encoding()) + 1;
}

int32_t DaysInYears(int32_t firstYear, int32_t lastYear) {
    return std::max(DayNumber(lastYear, 12, 31) + 1 - DayNumber(firstYear, 1, 1), 0);
}

int32_t DaysInMonth(int32_t month, int32_t year) {
    if (month < 1 || month > 12)
        return 0;
    return static_cast<int32_t>(static_cast<unsigned>((chrono::year{year} / month / chrono::last).day()));
}

NQString FormatTimeOfDay(const NQSplitDate& date) {
    wchar_t buffer[255];
    if (!::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &date.time, nullptr, buffer, std::size(buffer)))
        return {};
    NQString text = buffer;
    text.Replace(L"AM", L"am");
    text.Replace(L"PM", L"pm");
    return text;
}
