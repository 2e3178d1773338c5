/*
 * Invents recordings by calculation, with nothing stored but the selected device key. A search
 * uses that key to decide which days exist, and a train record is worked out from the moment and
 * the device key alone.
 */
#include "kumain/sample/SampleRecordings.h"

#include <algorithm>

#include "classlib/System.h"

// Gives 0 for keys that start with MR3, such as MR3031, or contain a dot.
int CSampleRecordingSearch::SupportsDaySearch(int /*option*/) {
    const CString key = GetSource();
    return key.Left(3) != "MR3" && key.Find(".") < 0;
}

int CSampleRecordingSearch::SelectDevice(SDataBaseInfo* record, int /*option*/) {
    const std::lock_guard lock(m_mutex);
    m_deviceKey = record->strSid;
    return 1;
}

CString CSampleRecordingSearch::GetSource() {
    const std::lock_guard lock(m_mutex);
    return m_deviceKey;
}

void CSampleRecordingSearch::SearchDays(std::vector<SKuSearchDay>* days, int year, int month) {
    constexpr int kSearchMilliseconds = 500;
    constexpr int kDaysKept = 700;
    // Copied before the wait, so the lock is not held during it and a device selected meanwhile
    // does not alter this search.
    const CString source = GetSource();
    System().Sleep(kSearchMilliseconds);

    const COleDateTime today = COleDateTime::GetCurrentTime();
    for (int age = kDaysKept; age >= 0; --age) {
        const COleDateTime day = today - COleDateTimeSpan(age);
        // The hash of key and date keeps about two days in five; today passes without it.
        const bool wasInService = age == 0 || std::hash<CString>()(source + day.Format("%Y%m%d")) % 5 < 2;
        if (wasInService && (year == kAnyDate || (day.GetYear() == year && day.GetMonth() == month))) {
            days->push_back({day.GetYear(), day.GetMonth(), day.GetDay()});
        }
    }
}

CString MakeSampleTrainRecord(const CString& deviceKey, const COleDateTime& moment) {
    constexpr int kLegSeconds = 1200;
    constexpr int kLegMetres = 24'000;
    constexpr int kStations = 4;
    constexpr int kTopSpeed = 112;
    constexpr int kForwardTraction = 20;
    constexpr int kForwardBraking = 12;
    /// The cab signal in each tenth of a leg.
    constexpr int kSignals[] = {6, 1, 1, 1, 7, 2, 8, 3, 4, 5};

    // Example: 08:10:00 is second 29400, so 24 legs are done and the station is 0, with 600
    // seconds gone and 600 left. The speed is min(300, 200, 112) = 112 and the position 12000
    // metres.
    const int seconds = (moment.GetHour() * 60 + moment.GetMinute()) * 60 + moment.GetSecond();
    // A day holds 72 legs, a multiple of 4, so the round goes on without a jump at midnight.
    const int station = seconds / kLegSeconds % kStations;
    const int elapsed = seconds % kLegSeconds;
    const int remaining = kLegSeconds - elapsed;
    const int speed = std::min({elapsed / 2, remaining / 3, kTopSpeed});
    // True from 335 seconds before the stop, where 335 / 3 gives 111.
    const bool isBraking = remaining / 3 < kTopSpeed;
    const int metres = station * kLegMetres + elapsed * (kLegMetres / kLegSeconds);

    // The key TR4105 gives trainline K105 and trainnum 4105.
    return FormatText("playtime=%s;trainline=K%s;traintype=901;trainnum=%s;drivercode=%d;routenum=900;stationnum=%d;",
                      moment.Format("%Y%m%d%H%M%S"), deviceKey.Right(3), deviceKey.Right(4),
                      moment.GetHour() < 14 ? 9000001 : 9000002, station + 1) +
           FormatText("speed=%d;speedlimit=120;enginespeed=%d;pipe=%d;ctrainstate=%d;mailstone=%d;", speed,
                      isBraking ? 430 : 430 + 5 * speed, isBraking ? 520 : 600,
                      isBraking ? kForwardBraking : kForwardTraction, metres) +
           FormatText("signallight=%d;signalmachcode=%d;machtype=%d;traincount=4;length=9.6;weight=228",
                      kSignals[elapsed * std::ssize(kSignals) / kLegSeconds], 101 + metres / 2000, isBraking ? 3 : 4);
}
