#pragma once

#include <cstdint>
#include <vector>

#include "classlib/OleDateTime.h"
#include "dkumorview/include/MapAreas.h"

/// The conditions of a search.
struct SBlackBoxFilter {
    /// Both ends are searched.
    COleDateTime start;
    COleDateTime end;
    std::int32_t dataSourceValue = 0;

    /// Bit i of a mask stands for the i-th key of "AlarmString" or "InputString".
    bool alarmSwitch = false;
    std::uint32_t alarmMask = 0;
    bool inputSwitch = false;
    std::uint32_t inputMask = 0;

    bool speedSwitch = false;
    std::uint8_t speedUnit = 0;  ///< the `EUnitSpeed` of the limits
    bool overSpeedCheck = false;
    bool underSpeedCheck = false;
    std::uint16_t overSpeedValue = 0;
    std::uint16_t underSpeedValue = 0;

    bool accelerationSwitch = false;
    bool accXCheck = false;
    bool accYCheck = false;
    bool accZCheck = false;
    /// The sign of a threshold makes no difference.
    float accXValue = 0;
    float accYValue = 0;
    float accZValue = 0;

    bool fenceSwitch = false;
    std::vector<SGpsPoint> fence;
    bool gpsEntry = false;
    bool gpsExit = false;
};

inline constexpr std::size_t kMaskBits = 32;

inline bool IsBitSet(std::uint32_t mask, std::size_t position) {
    return position < kMaskBits && (mask >> position & 1) != 0;
}
