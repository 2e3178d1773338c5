#include "dkumorview/recordings/train/TrainRecord.h"

#include <cmath>
#include <limits>

#include "classlib/Numbers.h"
#include "dkupublicdata/text/StringSplit.h"

namespace {

enum ETrainState { kReverse = 2, kForward = 4, kBraking = 8, kTraction = 16 };

CString NameOf(const CFIniFile& file, const char* section, const CString& code) {
    return file.GetDataString(section, code, code);
}

const CString& Remember(CString& last, const CString& value) {
    if (!value.IsEmpty()) {
        last = value;
    }
    return last;
}

CString TimeText(const CString& digits) {
    if (digits.IsEmpty()) {
        return {};
    }
    return FormatText("%s-%s-%s %s:%s:%s", digits.Left(4), digits.Mid(4, 2), digits.Mid(6, 2), digits.Mid(8, 2),
                      digits.Mid(10, 2), digits.Mid(12, 2));
}

CString SpeedText(const CString& speed) {
    return speed.IsEmpty() ? speed : speed + " Km/h";
}

CString KilometrePostText(const CString& metres) {
    if (metres.IsEmpty()) {
        return {};
    }
    const double value = LeadingDouble(metres);
    const float held = std::abs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0;
    return FormatText("%.3f Km", held / 1000.0);
}

CString ConditionText(int state) {
    const char* direction = state & kReverse ? "后退" : state & kForward ? "前进" : "";
    const char* mode = state & kBraking ? "制动" : state & kTraction ? "牵引" : "";
    return FormatText("%s-%s", direction, mode);
}

}  // namespace

CTrainRecordReader::CTrainRecordReader(const CString& programFolder)
    : m_stations(programFolder + "Data\\trainstationname.ini"),
      m_vehicleTypes(programFolder + "Data\\chexing.ini"),
      m_drivers(programFolder + "Data\\driver.ini") {}

STrainDisplay CTrainRecordReader::Read(const CString& record) {
    CStringSplit fields;
    fields.Init(record);
    const auto field = [&fields](const char* name) { return fields.GetRecordDataCString(0, name); };

    STrainDisplay display;
    // In the order of `kTrainRows`.
    display.values = {
        TimeText(field("playtime")),
        NameOf(m_vehicleTypes, "config", field("traintype")) + "-" + field("trainnum"),
        field("trainline"),
        NameOf(m_drivers, "config", field("drivercode")),
        NameOf(m_stations, "stationname", field("routenum") + "-" + field("stationnum")),
        field("traincount"),
        Remember(m_lastLength, field("length")),
        field("weight"),
        ConditionText(LeadingInt(field("ctrainstate"))),
        SpeedText(Remember(m_lastSpeed, field("speed"))),
        SpeedText(Remember(m_lastSpeedLimit, field("speedlimit"))),
        field("pipe"),
        KilometrePostText(field("mailstone")),
        field("signalmachcode"),
        NameOf(m_stations, "MachineType", field("machtype")),
        field("routenum"),
        field("enginespeed"),
    };
    if (const CString signal = field("signallight"); !signal.IsEmpty()) {
        display.signal = LeadingInt(signal);
    }
    return display;
}
