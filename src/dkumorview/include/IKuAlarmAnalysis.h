#pragma once

#include <cstddef>
#include <cstdint>

#include "classlib/OleDateTime.h"
#include "registry/IDVRObject.h"

/// The size of the buffer that takes an alarm record and its terminating zero.
inline constexpr std::size_t kAlarmRecordCapacity = 8192;

enum EMdvrAlarmType : std::int32_t {
    kMdvrNone = 0,
    kMdvrSource = 1,
    kMdvrEmergency = 2,
    kMdvrShake = 3,
    kMdvrNoSignal = 4,
    kMdvrCover = 5,
    kMdvrDoorsOpen = 6,
    kMdvrPassword = 7,
    kMdvrEngineStart = 8,
    kMdvrTemperature = 9,
    kMdvrDisks = 10,
    kMdvrSpeed = 11,
    kMdvrBorder = 12,
    kMdvrDoors = 13,
    kMdvrGps = 14,
    kMdvrVoltage = 15,
    kMdvrAcceleration = 16,
    kMdvrUnnamed = 17,
    kMdvrFence = 18,
    kMdvrArea = 19,
    kMdvrMotion = 20,
    kMdvrCustom = 99,
};

/// What the values and limits mean depends on the type. A text ends at a zero byte or with its field.
struct SMdvrAlarmData {
    std::int32_t nAlarmType = kMdvrNone;
    std::int32_t nValue1 = 0;
    std::int32_t nValue2 = 0;
    std::int32_t nValue3 = 0;
    std::int32_t nSetValue1 = 0;
    std::int32_t nSetValue2 = 0;
    std::int32_t nSetValue3 = 0;
    char szText[100] = {};
    char szValue1[100] = {};
    char szValue2[100] = {};
};

/// The alarm message of a mobile recorder.
struct SMdvrAlarmMessage {
    char szDvrId[40] = {};
    COleDateTime tmAlarm;
    std::uint8_t arReserved[28] = {};
    SMdvrAlarmData data;
};

static_assert(offsetof(SMdvrAlarmMessage, tmAlarm) == 40 && offsetof(SMdvrAlarmMessage, data) == 80);
static_assert(offsetof(SMdvrAlarmData, szText) == 28 && offsetof(SMdvrAlarmData, szValue2) == 228);

/// Turns recorders' alarm messages into alarm records. Registered as "CKuAlarmAnalysis"; usable on any thread.
///
/// A record is one line of JSON with "AlarmType" (a key), "Time", "SubType", "Open", "DvrID", "Info" (a description in
/// the user's language) and, for some types, "Channel". `output` holds `kAlarmRecordCapacity` bytes. The result is 1,
/// or 0 with `output` untouched when the message is malformed, has an impossible time or gives too long a record.
/// A recorder's texts are GBK or UTF-8: where both readings of a text are valid, the more plausible one is taken, and
/// GBK when neither is.
class IKuAlarmAnalysis : public virtual IDVRInterface {
public:
    /// For the JSON message of a fixed recorder.
    virtual int Analysis(const char* message, char* output) = 0;
    /// Also 0 for the type `kMdvrNone`, which is not reported.
    virtual int AnalysisMdvr(const SMdvrAlarmMessage* message, char* output) = 0;
};
