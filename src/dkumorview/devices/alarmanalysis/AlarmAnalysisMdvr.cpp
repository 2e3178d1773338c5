#include "dkumorview/devices/alarmanalysis/AlarmAnalysisMdvr.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Diagnostics.h"
#include "classlib/Encoding.h"
#include "dkumorview/devices/alarmanalysis/AlarmRecord.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/text/FUnitChange.h"

namespace {

constexpr const char* kNoTypeKey = "Null";

struct SText {
    const char* key;
    const char* defaultText;

    CString Get() const { return GetThemeText(key, defaultText); }
};

/// The text of a case; the last one stands for every case that has none of its own.
template <std::size_t Count>
CString TextOfCase(const SText (&texts)[Count], int number) {
    return texts[std::min(static_cast<std::size_t>(number), Count - 1)].Get();
}

/// A text that fills its field, with or without the zero after it, may have been cut there.
template <std::size_t Size>
CString FieldText(const char (&field)[Size]) {
    const std::string_view bytes(field, strnlen(field, Size));
    return DecodeText(bytes, {}, bytes.size() + 1 >= Size ? ETextEnd::kFull : ETextEnd::kWhole);
}

CString FormatNothing(const SMdvrAlarmData&) {
    return {};
}

CString FormatUnknownAlarmText(const SMdvrAlarmData& alarm) {
    Diagnostics().Trace(FormatText("CMS_Tarnel: 未知报警类型 %d", alarm.nAlarmType));
    return FormatText(GetThemeText("LiveView_10005"), alarm.nAlarmType);
}

CString FormatAlarmSourceText(const SMdvrAlarmData& alarm) {
    const CString number = CFChangeType::FAllChangeType(alarm.nValue1);
    const CString text = FieldText(alarm.szText);
    return GetThemeText("LiveView_10000", "F报警源: ") + GetThemeText(number, number) +
           (text.IsEmpty() ? "" : " (" + text + ")");
}

CString FormatChannelAlarmText(const SMdvrAlarmData& alarm) {
    return GetThemeText("Sys_Channel", "F通道") + (alarm.nValue1 ? " " : "") + JoinSetBits(alarm.nValue1, 1, " ");
}

CString FormatTemperatureAlarmText(const SMdvrAlarmData& alarm) {
    constexpr SText kSensors[] = {
        {"LiveView_10002", " F设备温度"}, {"LiveView_10003", " F发动机温度"}, {"LiveView_10004", " F车厢内温度"}};
    const auto degrees = [](int hundredths) {
        return CFUnitChange::ChangeDataTemp(hundredths / 100.0, 1, kTempCelsius, kTempConfigured);
    };
    return TextOfCase(kSensors, alarm.nValue1) + ": " +
           FormatText(GetThemeText("LiveView_10001", "F%s (设定范围%s-%s)"), degrees(alarm.nValue2),
                      degrees(alarm.nSetValue1), degrees(alarm.nSetValue2));
}

/// Disks are numbered from the left of the bits' binary digits, which are padded to a multiple of four.
CString FormatHddAlarmText(const SMdvrAlarmData& alarm) {
    const auto bits = static_cast<std::uint32_t>(alarm.nValue1);
    const int digits = (static_cast<int>(std::bit_width(bits)) + 3) / 4 * 4;
    CString text = GetThemeText("Sys_Hdd", "F硬盘");
    for (int position = 1; position <= digits; ++position) {
        if ((bits >> (digits - position)) & 1) {
            text += FormatText(" %d,", position);
        }
    }
    return text + " " + FieldText(alarm.szText);
}

CString FormatSpeedAlarmText(const SMdvrAlarmData& alarm) {
    Diagnostics().Trace(
        FormatText("CMS_Tarnel: 速度报警 %d (%d  - %d)", alarm.nValue1, alarm.nSetValue1, alarm.nSetValue2));
    const auto speed = [](int value) { return CFUnitChange::ChangeDataSpeed(value, 3, kSpeedKmh, kSpeedConfigured); };
    return FormatText(GetThemeText("LiveView_10006", "F当前速度：%s 允许范围(%s-%s) 持续时间: %d秒"),
                      speed(alarm.nValue1), speed(alarm.nSetValue1), speed(alarm.nSetValue2), alarm.nValue2);
}

CString FormatDoorAlarmText(const SMdvrAlarmData& alarm) {
    constexpr SText kCases[] = {{"LiveView_10007", "  F车到站未停开车门"},
                                {"LiveView_10008", "  F车离站行走未关车门"},
                                {"LiveView_10009", "  F车未到站开车门"},
                                {"LiveView_10010", "  F到站未开门"}};
    return TextOfCase(kCases, alarm.nValue1);
}

float FromTenths(int tenths) {
    return static_cast<float>(tenths) / 10;
}

CString FormatVoltageAlarmText(const SMdvrAlarmData& alarm) {
    const float current = FromTenths(alarm.nValue1);
    const float lower = FromTenths(alarm.nSetValue1);
    if (alarm.nSetValue2 == 0) {
        return FormatText(GetThemeText("LiveView_10012", "F当前电压: %.1fV, 最低电压值( > %.1fV)"), current, lower);
    }
    return FormatText(GetThemeText("LiveView_10011", "F当前电压: %.1fV, 允许范围(%.1fV-%.1fV)"), current, lower,
                      FromTenths(alarm.nSetValue2));
}

/// The message has one value and one limit, which stand for every axis.
CString FormatGSensorAxisText(const SMdvrAlarmData& alarm, const char* axisKey) {
    constexpr int kSignBit = 0x8000;
    // Negated as a number with a point, so that a magnitude of 0 with the sign shows as "-0.0".
    const float magnitude = FromTenths(alarm.nSetValue1 & (kSignBit - 1));
    const float limit = FromTenths(alarm.nSetValue2);
    return FormatText(GetThemeText(axisKey, "FX方向：%.1f (范围-%.1f - +%.1f) "),
                      alarm.nSetValue1 & kSignBit ? -magnitude : magnitude, limit, limit);
}

CString FormatGSensorAlarmText(const SMdvrAlarmData& alarm) {
    return FormatGSensorAxisText(alarm, "T13") + " " + FormatGSensorAxisText(alarm, "T14") + " " +
           FormatGSensorAxisText(alarm, "T15");
}

CString FormatAreaAlarmText(const SMdvrAlarmData& alarm) {
    constexpr struct {
        int kind;
        SText outside;
        SText inside;
    } kKinds[] = {
        {kMdvrDoorsOpen, {"LiveView_10013", "F区域外异常开关门报警"}, {"LiveView_10014", "F区域内异常开关门报警"}},
        {kMdvrSpeed, {"LiveView_10016", "F区域外超速报警"}, {"LiveView_10015", "F区域内超速报警"}},
        {kMdvrBorder, {"LiveView_10017", "F出区域报警"}, {"LiveView_10018", "F进入区域报警"}},
    };
    for (const auto& [kind, outside, inside] : kKinds) {
        if (kind == alarm.nValue1) {
            return (alarm.nValue2 ? inside : outside).Get();
        }
    }
    return {};
}

CString FormatCustomAlarmText(const SMdvrAlarmData& alarm) {
    CString key;
    const int carried = FindMdvrAlarmTypeKey(alarm.nValue1, key);
    return carried < 0 ? "" : GetThemeText(CFChangeType::FAllChangeType(carried), "FNULL") + FieldText(alarm.szValue1);
}

struct SAlarmType {
    int number;
    const char* key;
    CString (*describe)(const SMdvrAlarmData& alarm);
};

constexpr SAlarmType kAlarmTypes[] = {
    {kMdvrSource, "Dvr_userDefine", FormatAlarmSourceText},
    {kMdvrEmergency, "Dvr_exigencyb", FormatNothing},
    {kMdvrShake, "Dvr_shake", FormatUnknownAlarmText},
    {kMdvrNoSignal, "Dvr_noSignal", FormatChannelAlarmText},
    {kMdvrCover, "Dvr_cover", FormatChannelAlarmText},
    {kMdvrDoorsOpen, "Dvr_openDoors", FormatNothing},
    {kMdvrPassword, "Dvr_password", FormatNothing},
    {kMdvrEngineStart, "Dvr_startEngine", FormatNothing},
    {kMdvrTemperature, "Dvr_temperature", FormatTemperatureAlarmText},
    {kMdvrDisks, "Dvr_hardDiske", FormatHddAlarmText},
    {kMdvrSpeed, "Dvr_speed", FormatSpeedAlarmText},
    {kMdvrBorder, "", FormatUnknownAlarmText},
    {kMdvrDoors, "Dvr_openDoorr", FormatDoorAlarmText},
    {kMdvrGps, "Dvr_gpsMachine", FormatNothing},
    {kMdvrVoltage, "Dvr_voltage", FormatVoltageAlarmText},
    {kMdvrAcceleration, "Dvr_accelerAtion", FormatGSensorAlarmText},
    {kMdvrUnnamed, "", FormatNothing},
    {kMdvrFence, "Dvr_fence", FormatAreaAlarmText},
    {kMdvrArea, "", FormatAreaAlarmText},
    {kMdvrMotion, "Dvr_move", FormatChannelAlarmText},
    {kMdvrCustom, kNoTypeKey, FormatCustomAlarmText},
};

SAlarmType FindType(int number) {
    const SAlarmType* found = std::ranges::find(kAlarmTypes, number, &SAlarmType::number);
    return found != std::end(kAlarmTypes) ? *found : SAlarmType{number, kNoTypeKey, FormatUnknownAlarmText};
}

}  // namespace

CString GetMdvrAlarmTypeKey(int number) {
    return FindType(number).key;
}

int FindMdvrAlarmTypeKey(int number, CString& key) {
    key = GetMdvrAlarmTypeKey(number);
    if (key == kNoTypeKey) {
        key.Empty();
    }
    return key.IsEmpty() ? -1 : number;
}

int BuildMdvrAlarmMessage(const SMdvrAlarmMessage* message, char* output) {
    const SMdvrAlarmData& alarm = message->data;
    if (alarm.nAlarmType == kMdvrNone) {
        return 0;
    }
    const SAlarmType type = FindType(alarm.nAlarmType);
    SAlarmRecord record;
    record.typeKey = type.key;
    record.time = message->tmAlarm;
    record.open = 1;
    record.recorderId = FieldText(message->szDvrId).Str();
    record.description = type.describe(alarm);
    Diagnostics().Trace(FormatText(
        "CMS_Tarnel: SDK Alarm Data: nAlarmType=%d,nValue1=%d,nValue2=%d,nValue3=%d,nSetValue1=%d,nSetValue2=%d,"
        "nSetValue3=%d,szText=%s,szValue1=%s,szValue2=%s ",
        alarm.nAlarmType, alarm.nValue1, alarm.nValue2, alarm.nValue3, alarm.nSetValue1, alarm.nSetValue2,
        alarm.nSetValue3, FieldText(alarm.szText), FieldText(alarm.szValue1), FieldText(alarm.szValue2)));
    return WriteAlarmRecord(std::move(record), output);
}
