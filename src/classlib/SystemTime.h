#pragma once

#include <cstdint>

#include "classlib/OleDateTime.h"

/// A moment by its parts, as recorders store it. Nothing makes sure that the parts name one.
struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

/// Without the milliseconds; not valid when the parts name no moment.
inline COleDateTime ToDateTime(const SYSTEMTIME& time) {
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

/// Leaves the day of the week and the milliseconds 0.
inline SYSTEMTIME ToSystemTime(const COleDateTime& moment) {
    const auto part = [](int value) { return static_cast<std::uint16_t>(value); };
    return {.wYear = part(moment.GetYear()),
            .wMonth = part(moment.GetMonth()),
            .wDay = part(moment.GetDay()),
            .wHour = part(moment.GetHour()),
            .wMinute = part(moment.GetMinute()),
            .wSecond = part(moment.GetSecond())};
}
