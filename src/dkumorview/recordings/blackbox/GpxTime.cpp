#include <cctype>
#include <chrono>

#include "classlib/Numbers.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"

// The times of a track as XML Schema gives them, with the leniency of other programs' files.

namespace {

/// The minutes by which a zone is ahead of UTC: "Z" (after which nothing counts) or "+hh:mm" or "-hh:mm", at most
/// 14 hours.
std::optional<int> ParseZone(const CString& zone) {
    if (zone.Left(1) == "Z") {
        return 0;
    }
    const std::string& text = zone.Str();
    const auto digits = [&](std::size_t at) {
        return std::isdigit(static_cast<unsigned char>(text[at])) &&
                       std::isdigit(static_cast<unsigned char>(text[at + 1]))
                   ? (text[at] - '0') * 10 + text[at + 1] - '0'
                   : -1;
    };
    constexpr int kMostHours = 14;
    if (text.size() != sizeof "+hh:mm" - 1 || text[3] != ':') {
        return std::nullopt;
    }
    const int hours = digits(1);
    const int minutes = digits(4);
    if (hours < 0 || minutes < 0 || minutes > 59 || hours * 60 + minutes > kMostHours * 60) {
        return std::nullopt;
    }
    return (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

/// Takes the zone's offset off the time. False when the result is beyond the years a time holds.
bool ToUtc(SYSTEMTIME& time, int offsetMinutes) {
    using namespace std::chrono;
    if (time.wYear > static_cast<int>(year::max())) {
        return false;
    }
    const sys_days day = sys_days(year(time.wYear) / month(time.wMonth) / 1) + days(time.wDay - 1);
    const sys_seconds moment =
        day + hours(time.wHour) + minutes(time.wMinute) + seconds(time.wSecond) - minutes(offsetMinutes);
    const sys_days utcDay = floor<days>(moment);
    const year_month_day date(utcDay);
    const hh_mm_ss clock(moment - utcDay);
    if (int(date.year()) < 1) {
        return false;
    }
    time.wYear = static_cast<std::uint16_t>(int(date.year()));
    time.wMonth = static_cast<std::uint16_t>(unsigned(date.month()));
    time.wDay = static_cast<std::uint16_t>(unsigned(date.day()));
    time.wHour = static_cast<std::uint16_t>(clock.hours().count());
    time.wMinute = static_cast<std::uint16_t>(clock.minutes().count());
    time.wSecond = static_cast<std::uint16_t>(clock.seconds().count());
    return true;
}

int GetNumber(const CString& text, int index, char separator) {
    CString field;
    GpxFile::GetField(field, text.GetString(), index, separator);
    return LeadingInt(field);
}

}  // namespace

bool GpxFile::GetField(CString& field, const char* text, int index, char separator) {
    field.Empty();
    if (!text) {
        return false;
    }
    std::string_view rest = text;
    for (; index > 0; --index) {
        const std::size_t next = rest.find(separator);
        if (next == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(next + 1);
    }
    field = CString(rest.substr(0, rest.find(separator)));
    return true;
}

bool GpxFile::ParseTime(const CString& text, SYSTEMTIME& time) {
    const int dateEnd = text.Find("T");
    if (dateEnd < 0) {
        return false;
    }
    const CString date = text.Left(dateEnd);
    CString clock = text.Mid(dateEnd + 1);
    const int zoneStart = clock.FindOneOf("Z+-");
    std::optional<int> offset = 0;
    if (zoneStart >= 0) {
        offset = ParseZone(clock.Mid(zoneStart));
        clock = clock.Left(zoneStart);
    }
    const struct {
        std::uint16_t SYSTEMTIME::*part;
        int value, lowest, highest;
    } fields[] = {
        {&SYSTEMTIME::wYear, GetNumber(date, 0, '-'), 1, UINT16_MAX},
        {&SYSTEMTIME::wMonth, GetNumber(date, 1, '-'), 1, 12},
        {&SYSTEMTIME::wDay, GetNumber(date, 2, '-'), 1, 31},
        {&SYSTEMTIME::wHour, GetNumber(clock, 0, ':'), 0, 24},
        {&SYSTEMTIME::wMinute, GetNumber(clock, 1, ':'), 0, 59},
        {&SYSTEMTIME::wSecond, GetNumber(clock, 2, ':'), 0, 59},
    };
    SYSTEMTIME parsed = time;
    for (const auto& [part, value, lowest, highest] : fields) {
        if (value < lowest || value > highest) {
            return false;
        }
        parsed.*part = static_cast<std::uint16_t>(value);
    }
    if (!offset || (*offset != 0 && !ToUtc(parsed, *offset))) {
        return false;
    }
    time = parsed;
    return true;
}
