#pragma once

#include "classlib/CString.h"

// A code that names no unit counts as the first unit.

enum EUnitSpeed : int {
    kSpeedConfigured = -1,  ///< the setting [Unit] Speed
    kSpeedKmh = 0,
    kSpeedMph = 1,
};

enum EUnitTemp : int {
    kTempConfigured = -1,  ///< the setting [Unit] Temp
    kTempCelsius = 0,
    kTempFahrenheit = 1,
};

/// Units of measure. A configured unit is looked up at every call, so a loop asks `GetTargetSpeed` once.
class CFUnitChange {
public:
    static EUnitSpeed GetTargetSpeed();
    static EUnitTemp GetTargetTemp();

    /// "km/h", "mph", "°C" or "°F".
    static CString GetUnitName(EUnitSpeed unit);
    static CString GetUnitName(EUnitTemp unit);
    /// The name of the configured speed unit.
    static CString GetUnitSpeed() { return GetUnitName(kSpeedConfigured); }

    static double ChangeDataSpeedDouble(double value, EUnitSpeed from, EUnitSpeed to);

    /// The converted value with at most that many decimals and its unit, such as "49.71 mph" or "36.5°C".
    static CString ChangeDataSpeed(double value, int decimals, EUnitSpeed from, EUnitSpeed to);
    static CString ChangeDataTemp(double value, int decimals, EUnitTemp from, EUnitTemp to);
};
