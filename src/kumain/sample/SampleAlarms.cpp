#include "kumain/sample/SampleAlarms.h"

#include <algorithm>
#include <random>

#include <QJsonDocument>
#include <QJsonObject>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr int kMostSenders = 60;
constexpr int kAlarmsPerRecorder = 2;
constexpr int kSecondsCovered = 6 * 3600;

// The texts that the recorders send are keys of texts in the interface's language, as a recorder set up in it sends.
constexpr const char* kFixedAlarms[] = {
    R"({"ALARMTYPE":0,"CHANNELMASK":15,"CHANNEL":4})",  R"({"ALARMTYPE":2,"CHANNELMASK":15,"CHANNEL":3})",
    R"({"ALARMTYPE":3,"STORAGETYPE":0,"ERRORCODE":0})", R"({"ALARMTYPE":4,"SNO":1,"ALARMNAME":"Sample_HelpPoint"})",
    R"({"ALARMTYPE":5,"SNO":0,"CHANNEL":1})",           R"({"ALARMTYPE":8,"REP":[{"I":0,"S":6},{"I":1,"S":8}]})",
};

constexpr SMdvrAlarmData kMobileAlarms[] = {
    {.nAlarmType = kMdvrSpeed, .nValue1 = 74, .nValue2 = 18, .nSetValue2 = 60},
    {.nAlarmType = kMdvrSpeed, .nValue1 = 91, .nValue2 = 42, .nSetValue2 = 80},
    {.nAlarmType = kMdvrSource, .nValue1 = 2, .szText = "Sample_CallButton"},
    {.nAlarmType = kMdvrNoSignal, .nValue1 = 0b1000},
    {.nAlarmType = kMdvrCover, .nValue1 = 0b0010},
    {.nAlarmType = kMdvrTemperature, .nValue1 = 1, .nValue2 = 10850, .nSetValue1 = 6000, .nSetValue2 = 10500},
    {.nAlarmType = kMdvrDisks, .nValue1 = 0b1000, .szText = "Sample_NotRecording"},
    {.nAlarmType = kMdvrDoors, .nValue1 = 1},
    {.nAlarmType = kMdvrVoltage, .nValue1 = 209, .nSetValue1 = 220, .nSetValue2 = 290},
    {.nAlarmType = kMdvrAcceleration, .nSetValue1 = 0x8007, .nSetValue2 = 5},
    {.nAlarmType = kMdvrFence, .nValue1 = kMdvrBorder},
    {.nAlarmType = kMdvrEmergency},
};

CString MakeFixedMessage(const CString& key, const COleDateTime& time, std::size_t choice) {
    QJsonObject alarm = QJsonDocument::fromJson(kFixedAlarms[choice % std::size(kFixedAlarms)]).object();
    if (alarm.contains("ALARMNAME")) {
        alarm["ALARMNAME"] = ToQt(GetThemeText(FromQt(alarm["ALARMNAME"].toString())));
    }
    alarm["CMDTYPE"] = 1;
    alarm["CURRENTTIME"] = (time - COleDateTime::FromUnixSeconds(0)).GetTotalSeconds();
    return QJsonDocument(QJsonObject{{"DVRID", ToQt(key)}, {"PARAM", alarm}}).toJson().toStdString();
}

SMdvrAlarmMessage MakeMobileMessage(const CString& key, const COleDateTime& time, std::size_t choice) {
    SMdvrAlarmMessage message;
    key.Str().copy(message.szDvrId, sizeof message.szDvrId);
    message.tmAlarm = time;
    message.data = kMobileAlarms[choice % std::size(kMobileAlarms)];
    if (message.data.szText[0] != '\0') {
        const std::string text = GetThemeText(message.data.szText).Str();
        std::ranges::fill(message.data.szText, '\0');
        text.copy(message.data.szText, sizeof message.data.szText - 1);
    }
    return message;
}

}  // namespace

std::vector<AlarmMessage> MakeSampleAlarms(const COleDateTime& now) {
    const CDataDeviceInfo& devices = CKuDataInfo::GetData()->Devices();
    std::vector<AlarmMessage> messages;
    for (int index = std::max(0, devices.GetCount() - kMostSenders); index < devices.GetCount(); ++index) {
        const SDataDeviceInfo& device = *devices.GetDataByIndex(index);
        std::minstd_rand random(std::hash<CString>()(device.strSid));
        for (int alarm = 0; alarm < kAlarmsPerRecorder; ++alarm) {
            const COleDateTime time = now - COleDateTimeSpan(0, 0, 0, static_cast<int>(random() % kSecondsCovered));
            if (device.nDvrType == kDvrTypeFixed) {
                messages.emplace_back(MakeFixedMessage(device.strSid, time, random()));
            } else {
                messages.emplace_back(MakeMobileMessage(device.strSid, time, random()));
            }
        }
    }
    return messages;
}
