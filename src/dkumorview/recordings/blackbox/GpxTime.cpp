/*
 * Turns the text of a track's time into a UTC SYSTEMTIME, and cuts single fields out of separated
 * text. ParseTime eats its text from the front: the helpers shorten the view they are given, so
 * the date, the clock, the fraction and the zone must be taken in that order. The result is
 * checked as a whole, moved to UTC if needed, and handed out only when nothing failed.
 */
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>

#include "dkumorview/recordings/blackbox/GpxFile.h"

// The times of a track as XML Schema gives them, with the leniency of other programs' files.

namespace {

constexpr std::string_view kXmlBlanks = " \t\r\n";
constexpr int kMinutesOfDay = 24 * 60;

/// The digits at the start, at most `most` of them; nothing without one or with more.
std::optional<int> TakeNumber(std::string_view& text, std::size_t most) {
    const std::size_t length = std::min(text.find_first_not_of("0123456789"), text.size());
    int value = 0;
    if (length == 0 || length > most) {
        return std::nullopt;
    }
    // Cannot overflow, since the callers allow at most five digits.
    std::from_chars(text.data(), text.data() + length, value);
    text.remove_prefix(length);
    return value;
}

bool Take(std::string_view& text, char character) {
    const bool taken = text.starts_with(character);
    text.remove_prefix(taken ? 1 : 0);
    return taken;
}

/// The minutes by which a zone is ahead of UTC: none or "Z" (UTC), or "+hh:mm" or "-hh:mm", at most 14 hours.
std::optional<int> ParseZone(std::string_view zone) {
    if (zone.empty() || zone == "Z") {
        return 0;
    }
    const bool behind = zone.front() == '-';
    if (!behind && zone.front() != '+') {
        return std::nullopt;
    }
    zone.remove_prefix(1);
    constexpr int kMostMinutes = 14 * 60;
    // TakeNumber also accepts a single digit, so the two length checks are what force two digits
    // each: "+5:030" has the right length, but leaves four characters instead of three after the
    // hour.
    const std::optional<int> hours = zone.size() == sizeof "hh:mm" - 1 ? TakeNumber(zone, 2) : std::nullopt;
    const std::optional<int> minutes =
        hours && zone.size() == 3 && Take(zone, ':') ? TakeNumber(zone, 2) : std::nullopt;
    if (!minutes || *minutes > 59 || *hours * 60 + *minutes > kMostMinutes) {
        return std::nullopt;
    }
    return (behind ? -1 : 1) * (*hours * 60 + *minutes);
}

// The month must be 1 to 12, as it indexes the table; ParseTime checks it before it calls this.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

/// Takes the zone's offset off the time. False when the result is beyond the years a time holds.
bool ToUtc(SYSTEMTIME& time, int offsetMinutes) {
    using namespace std::chrono;
    // A chrono year ends at 32767, while wYear can hold up to 65535.
    if (time.wYear > static_cast<int>(year::max())) {
        return false;
    }
    // With the offset 120, 2024-03-01 01:30 becomes 2024-02-29 23:30; the calendar arithmetic
    // carries over days, months and years.
    const sys_days day = sys_days(year(time.wYear) / month(time.wMonth) / 1) + days(time.wDay - 1);
    const sys_seconds moment =
        day + hours(time.wHour) + minutes(time.wMinute) + seconds(time.wSecond) - minutes(offsetMinutes);
    // Moments before 1970 are negative, and a plain cast would round them towards zero, to the
    // following day; floor keeps the time of day from being negative.
    const sys_days utcDay = floor<days>(moment);
    const year_month_day date(utcDay);
    const hh_mm_ss clock(moment - utcDay);
    // The first hours of year 1 with a zone ahead of UTC fall into year 0, which is refused.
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

}  // namespace

// The field is emptied first, so it is also empty on failure. For "a,b,c" the index 2 skips two
// separators and gives "c", which runs to the end of the text, while 3 finds no third separator
// and fails.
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

bool GpxFile::ParseTime(const CString& given, SYSTEMTIME& time) {
    std::string_view text = given.Str();
    text.remove_prefix(std::min(text.find_first_not_of(kXmlBlanks), text.size()));
    // For a text of blanks only, npos + 1 wraps to 0, which fits the view that is empty by then.
    text.remove_suffix(text.size() - (text.find_last_not_of(kXmlBlanks) + 1));
    // Each part with what ends it and its widest number of digits.
    const struct {
        std::uint16_t SYSTEMTIME::*part;
        std::size_t digits;
        char end;
    } parts[] = {
        {&SYSTEMTIME::wYear, 5, '-'}, {&SYSTEMTIME::wMonth, 2, '-'},  {&SYSTEMTIME::wDay, 2, 'T'},
        {&SYSTEMTIME::wHour, 2, ':'}, {&SYSTEMTIME::wMinute, 2, ':'}, {&SYSTEMTIME::wSecond, 2, '\0'},
    };
    // Works on a copy, so a failure leaves the caller's time alone; members that the table does
    // not name keep their value.
    SYSTEMTIME parsed = time;
    for (const auto& [part, digits, end] : parts) {
        const std::optional<int> value = TakeNumber(text, digits);
        // Five digits reach 99999, which the cast below would wrap.
        if (!value || *value > UINT16_MAX || (end != '\0' && !Take(text, end))) {
            return false;
        }
        parsed.*part = static_cast<std::uint16_t>(*value);
    }
    // The fraction counts only for the end of the day: "24:00:00.0" is accepted, "24:00:00.5" is
    // past it and refused.
    bool fractionIsZero = true;
    if (Take(text, '.')) {
        const std::size_t length = std::min(text.find_first_not_of("0123456789"), text.size());
        if (length == 0) {
            return false;
        }
        fractionIsZero = text.substr(0, length).find_first_not_of('0') == std::string_view::npos;
        text.remove_prefix(length);
    }
    const std::optional<int> offset = ParseZone(text);
    // "24:00:00" is the midnight that ends the day.
    const bool endOfDay = parsed.wHour == 24 && parsed.wMinute == 0 && parsed.wSecond == 0 && fractionIsZero;
    if (!offset || parsed.wYear < 1 || parsed.wMonth < 1 || parsed.wMonth > 12 || parsed.wDay < 1 ||
        parsed.wDay > DaysInMonth(parsed.wYear, parsed.wMonth) || (parsed.wHour > 23 && !endOfDay) ||
        parsed.wMinute > 59 || parsed.wSecond > 59) {
        return false;
    }
    parsed.wHour = endOfDay ? 0 : parsed.wHour;
    // The end of the day is taken as 00:00 with a day less of offset. "2024-12-31T24:00:00+01:00"
    // gives 60 - 1440 = -1380, and taking that off 00:00 makes 23:00 of the same day.
    const int shift = *offset - (endOfDay ? kMinutesOfDay : 0);
    // Without a shift the chrono types are not used, so years above 32767 pass unchanged.
    if (shift != 0 && !ToUtc(parsed, shift)) {
        return false;
    }
    time = parsed;
    return true;
}
