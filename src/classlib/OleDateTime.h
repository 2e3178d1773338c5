#pragma once

#include <compare>
#include <cstdint>

#include "classlib/CString.h"

/// A length of time, in days.
class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    explicit COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(int days, int hours, int minutes, int seconds);

    /// Rounded to whole seconds.
    double GetTotalSeconds() const;

    double m_span = 0;
};

#pragma pack(push, 4)

/// A moment without a time zone, in the years 100 to 9999: days since 30 December 1899, the time of day as the
/// fraction. Its parts are those of the nearest whole second, and -1 when it is not valid.
class COleDateTime {
public:
    enum DateTimeStatus : std::int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    explicit COleDateTime(double days);
    /// Not valid when the parts name no moment.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    /// The local time, from the replaceable clock.
    static COleDateTime GetCurrentTime();
    /// The calendar time in UTC of a count of seconds since 1970.
    static COleDateTime FromUnixSeconds(std::int64_t seconds);

    DateTimeStatus GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == valid; }

    int GetYear() const { return Split().year; }
    int GetMonth() const { return Split().month; }
    int GetDay() const { return Split().day; }
    int GetHour() const { return Split().hour; }
    int GetMinute() const { return Split().minute; }
    int GetSecond() const { return Split().second; }
    /// 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const { return Split().dayOfWeek; }

    /// Replaces %Y, %y, %m, %d, %H, %M and %S with the zero-padded parts; empty when the moment is not valid.
    CString Format(const CString& format) const;

    COleDateTime operator+(COleDateTimeSpan span) const;
    COleDateTime operator-(COleDateTimeSpan span) const { return *this + COleDateTimeSpan(-span.m_span); }
    COleDateTimeSpan operator-(const COleDateTime& other) const { return COleDateTimeSpan(m_dt - other.m_dt); }

    /// Two moments less than half a second apart are equal; earlier and later compare the day numbers exactly.
    bool operator==(const COleDateTime& other) const;
    std::partial_ordering operator<=>(const COleDateTime& other) const { return m_dt <=> other.m_dt; }

    double m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    struct SParts {
        int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, dayOfWeek = -1;
    };
    SParts Split() const;
};

#pragma pack(pop)

static_assert(sizeof(COleDateTime) == 12);
