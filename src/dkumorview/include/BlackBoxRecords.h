#pragma once

#include <cstddef>
#include <cstdint>

#include "classlib/CString.h"
#include "classlib/SystemTime.h"

// What the host knows of a vehicle's day.

inline constexpr int kBlackBoxInputCount = 9;

/// One sample of a black box, in the recorder's own layout.
struct BlackBoxItem {
    SYSTEMTIME time;
    std::uint8_t gpsValid = 0;
    double longitude = 0;
    double latitude = 0;
    std::uint8_t reserved1[2] = {};
    std::uint16_t speed = 0;
    std::uint8_t speedUnit = 0;  ///< an `EUnitSpeed`
    std::uint8_t reserved2[23] = {};
    std::uint8_t hasAcceleration = 0;
    float accX = 0;
    float accY = 0;
    float accZ = 0;
    /// What is wired to each input, told by the first two characters. A first byte of 0 means that none is named.
    char inputKinds[kBlackBoxInputCount][4] = {};
    /// An input is active while these two agree.
    std::uint8_t inputState[kBlackBoxInputCount] = {};
    std::uint8_t inputActiveState[kBlackBoxInputCount] = {};
    std::uint8_t reserved3[110] = {};
};

static_assert(sizeof(BlackBoxItem) == 248 && offsetof(BlackBoxItem, longitude) == 24 &&
              offsetof(BlackBoxItem, speed) == 42 && offsetof(BlackBoxItem, hasAcceleration) == 68 &&
              offsetof(BlackBoxItem, inputKinds) == 84 && offsetof(BlackBoxItem, inputActiveState) == 129);

/// One alarm that the recorder logged.
struct BlackBoxAlarmRecord {
    CString text;  ///< "1" to "9" stand for that input
    std::int32_t alarmNumber = 0;
    CString subType;  ///< "X", "Y" or "Z" for an acceleration alarm
    COleDateTime time;
};

/// The span that one recording file covers.
struct SKuSearchFile {
    COleDateTime start;
    COleDateTime end;
    std::uint8_t reserved[20] = {};
};

static_assert(sizeof(SKuSearchFile) == 44);
