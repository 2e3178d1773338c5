#include "dkupublicdata/text/FUnitChange.h"

#include <algorithm>

#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

constexpr double kKilometresPerMile = 1.609344;
constexpr double kFahrenheitPerCelsius = 1.8;
constexpr double kFreezingInFahrenheit = 32;
constexpr int kMostDecimals = 9;

bool IsMph(EUnitSpeed unit) {
    return (unit == kSpeedConfigured ? CFUnitChange::GetTargetSpeed() : unit) == kSpeedMph;
}

bool IsFahrenheit(EUnitTemp unit) {
    return (unit == kTempConfigured ? CFUnitChange::GetTargetTemp() : unit) == kTempFahrenheit;
}

CString NumberText(double value, int decimals) {
    std::string text = FormatText(FormatText("%%.%df", std::clamp(decimals, 0, kMostDecimals)), value).Str();
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        text.erase(text.find_last_not_of('.') + 1);
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

EUnitSpeed CFUnitChange::GetTargetSpeed() {
    return CDataEnvironment::GetData()->GetIniData("Unit", "Speed", kSpeedKmh) == kSpeedMph ? kSpeedMph : kSpeedKmh;
}

EUnitTemp CFUnitChange::GetTargetTemp() {
    const int setting = CDataEnvironment::GetData()->GetIniData("Unit", "Temp", kTempCelsius);
    return setting == kTempFahrenheit ? kTempFahrenheit : kTempCelsius;
}

CString CFUnitChange::GetUnitName(EUnitSpeed unit) {
    return IsMph(unit) ? "mph" : "km/h";
}

CString CFUnitChange::GetUnitName(EUnitTemp unit) {
    return IsFahrenheit(unit) ? "°F" : "°C";
}

double CFUnitChange::ChangeDataSpeedDouble(double value, EUnitSpeed from, EUnitSpeed to) {
    const bool toMph = IsMph(to);
    if (IsMph(from) == toMph) {
        return value;
    }
    return toMph ? value / kKilometresPerMile : value * kKilometresPerMile;
}

CString CFUnitChange::ChangeDataSpeed(double value, int decimals, EUnitSpeed from, EUnitSpeed to) {
    return NumberText(ChangeDataSpeedDouble(value, from, to), decimals) + " " + GetUnitName(to);
}

CString CFUnitChange::ChangeDataTemp(double value, int decimals, EUnitTemp from, EUnitTemp to) {
    const bool toFahrenheit = IsFahrenheit(to);
    if (IsFahrenheit(from) != toFahrenheit) {
        value = toFahrenheit ? value * kFahrenheitPerCelsius + kFreezingInFahrenheit
                             : (value - kFreezingInFahrenheit) / kFahrenheitPerCelsius;
    }
    return NumberText(value, decimals) + GetUnitName(to);
}
