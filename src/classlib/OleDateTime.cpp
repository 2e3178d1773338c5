/*
 * Converts between calendar parts and a day number counted from kEpoch, with std::chrono as the
 * calendar. Sums go back through the constructor that checks the range, so one that leaves it
 * turns invalid. The getters and Format read through Split, which rounds the whole moment before
 * taking it apart, so 23:59:59.7 shows as midnight of the next day.
 */
#include "classlib/OleDateTime.h"

#include <chrono>
#include <cmath>

#include "classlib/System.h"

namespace {

namespace chrono = std::chrono;

constexpr int kSecondsPerDay = 86400;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr chrono::sys_days kEpoch = chrono::year(1899) / 12 / 30;

constexpr double DayNumber(chrono::sys_days date) {
    return static_cast<double>((date - kEpoch).count());
}

double WholeSeconds(double days) {
    return std::floor(days * kSecondsPerDay + 0.5);
}

// Compares rounded seconds, as Split does, so a moment 0.4 seconds before the year 10000 is
// already out. NaN fails both comparisons.
bool IsInRange(double days) {
    constexpr double kFirst = DayNumber(chrono::year(kFirstYear) / 1 / 1) * kSecondsPerDay;
    constexpr double kEnd = DayNumber(chrono::year(kLastYear + 1) / 1 / 1) * kSecondsPerDay;
    const double seconds = WholeSeconds(days);
    return seconds >= kFirst && seconds < kEnd;
}

bool IsWithin(int value, int first, int last) {
    return value >= first && value <= last;
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(int days, int hours, int minutes, int seconds)
    : m_span(days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay) {}

double COleDateTimeSpan::GetTotalSeconds() const {
    return std::round(m_span * kSecondsPerDay);
}

COleDateTime::COleDateTime(double days) : m_dt(days), m_status(IsInRange(days) ? valid : invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) : m_status(invalid) {
    if (!IsWithin(year, kFirstYear, kLastYear) || !IsWithin(month, 1, 12) || !IsWithin(day, 1, 31) ||
        !IsWithin(hour, 0, 23) || !IsWithin(minute, 0, 59) || !IsWithin(second, 0, 59)) {
        return;
    }
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // Refuses a day that the month lacks, such as 30 February; m_dt then stays 0.
    if (date.ok()) {
        m_dt = DayNumber(date) + COleDateTimeSpan(0, hour, minute, second).m_span;
        m_status = valid;
    }
}

COleDateTime COleDateTime::GetCurrentTime() {
    return System().GetLocalTime();
}

COleDateTime COleDateTime::FromUnixSeconds(std::int64_t seconds) {
    // 1970 begins at day 25569, so 43200 seconds give 25569.5, which is noon.
    return COleDateTime(DayNumber(chrono::sys_days()) + static_cast<double>(seconds) / kSecondsPerDay);
}

CString COleDateTime::Format(const CString& format) const {
    const SParts parts = Split();
    if (parts.year < 0) {
        return {};
    }
    const std::pair<const char*, int> twoDigitFields[] = {{"%y", parts.year % 100}, {"%m", parts.month},
                                                          {"%d", parts.day},        {"%H", parts.hour},
                                                          {"%M", parts.minute},     {"%S", parts.second}};
    CString text = format;
    // Adding 10000 and dropping the first digit pads the year: 812 becomes 10812, then "0812".
    text.Replace("%Y", std::to_string(10000 + parts.year).substr(1));
    for (const auto& [field, value] : twoDigitFields) {
        text.Replace(field, std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)});
    }
    return text;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan span) const {
    return IsValid() ? COleDateTime(m_dt + span.m_span) : *this;
}

// Not transitive: of moments at 0, 0.3 and 0.6 seconds, neighbours are equal but the first and
// last are not.
bool COleDateTime::operator==(const COleDateTime& other) const {
    return m_status == other.m_status && std::abs(m_dt - other.m_dt) * kSecondsPerDay < 0.5;
}

COleDateTime::SParts COleDateTime::Split() const {
    // m_dt and m_status are public and can be set without the constructor, so the range is checked
    // again before the cast to an integer, which is undefined for a value that does not fit.
    if (!IsValid() || !IsInRange(m_dt)) {
        return {};
    }
    const chrono::sys_seconds moment = kEpoch + chrono::seconds(static_cast<std::int64_t>(WholeSeconds(m_dt)));
    // Rounds down because moments before 1970 are negative: -3600 seconds belong to 31 December
    // 1969, at 23:00, where truncation would give 1 January.
    const chrono::sys_days day = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss time(moment - day);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(chrono::weekday(day).c_encoding()) + 1};
}
