/*
 * Times a scan of one generated day of black box records, with alarm, input, speed, acceleration
 * and fence filters on, against a loop that merely reads the time and acceleration of the same
 * records. Day builds the records once, on first use, and both benchmarks share them, so making
 * them stays outside the timed loops. The thresholds in MakeFilter fit the values that MakeDay
 * plants at fixed seconds of a period, so the two have to change together, along with the expected
 * range of hits.
 */
#include "dkumorview/recordings/blackbox/BlackBoxScan.h"

#include <cmath>
#include <numbers>

#include "Comparison.h"

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kRecordsPerSecond = 10;
constexpr int kFenceCorners = 64;
/// In each period there is one hit of each of the five categories, the fence's twice.
constexpr int kPeriodSeconds = 260;
// A day of 86,400 seconds holds 332 whole periods of 260, and six hits in each make 1,992. The
// range leaves room for the last period, which is cut off after 80 seconds.
constexpr std::size_t kFewestHits = 1900;
constexpr std::size_t kMostHits = 2100;

const COleDateTime kMidnight(2024, 3, 5, 0, 0, 0);

struct SDay {
    std::vector<BlackBoxItem> records;
    std::vector<BlackBoxAlarmRecord> alarms;
};

SDay MakeDay() {
    SDay day;
    for (int second = 0; second < kSecondsPerDay; ++second) {
        const COleDateTime time = kMidnight + COleDateTimeSpan(0, 0, 0, second);
        const int phase = second % kPeriodSeconds;
        BlackBoxItem record;
        record.time = ToSystemTime(time);
        record.gpsValid = record.hasAcceleration = 1;
        // Longitude runs from 0 to just under 2 in each period. At latitude 0.3 the track leaves
        // the fence, a circle of radius 1, near longitude 0.95, about second 124, and is back
        // inside when the phase returns to 0.
        record.longitude = 2.0 * phase / kPeriodSeconds;
        record.latitude = 0.3;
        record.speed = phase == 20 ? 80 : 40;
        record.accX = phase == 40 ? 0.6F : 0.1F;
        record.inputState[0] = phase != 60;
        // Ten equal records for each second make 864,000 in the day.
        day.records.insert(day.records.end(), kRecordsPerSecond, record);
        if (phase == 80) {
            day.alarms.push_back({"CH1", 1, "", time});
        }
    }
    return day;
}

const SDay& Day() {
    static const SDay day = MakeDay();
    return day;
}

SBlackBoxFilter MakeFilter() {
    SBlackBoxFilter filter;
    filter.start = kMidnight;
    filter.end = kMidnight + COleDateTimeSpan(0, 23, 59, 59);
    filter.alarmSwitch = filter.inputSwitch = filter.speedSwitch = filter.accelerationSwitch = true;
    filter.alarmMask = filter.inputMask = 1;
    filter.overSpeedCheck = filter.underSpeedCheck = filter.accXCheck = filter.accYCheck = filter.accZCheck = true;
    filter.overSpeedValue = 60;
    filter.accXValue = filter.accYValue = filter.accZValue = 0.5F;
    filter.fenceSwitch = filter.gpsEntry = filter.gpsExit = true;
    for (int corner = 0; corner < kFenceCorners; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / kFenceCorners;
        filter.fence.push_back({std::cos(angle), std::sin(angle)});
    }
    return filter;
}

void Scan(benchmark::State& state) {
    const SDay& day = Day();
    const SBlackBoxFilter filter = MakeFilter();
    SScanVocabulary vocabulary;
    vocabulary.alarms = {{1, "1", "Video loss"}};
    vocabulary.inputs = {{1, "HN", "Horn"}};
    vocabulary.defaultInputs = {{"1", "HN"}};
    for ([[maybe_unused]] auto iteration : state) {
        std::size_t hits = 0;
        for (const auto& group : ScanBlackBox(day.records, day.alarms, filter, vocabulary, {{}, [](int) {}})) {
            hits += group.items.size();
        }
        if (hits < kFewestHits || hits > kMostHits) {
            return state.SkipWithError("the scan did not find the day's hits");
        }
    }
}

void ReadTimeAndAcceleration(benchmark::State& state) {
    const SDay& day = Day();
    for ([[maybe_unused]] auto iteration : state) {
        int seconds = 0;
        float force = 0;
        for (const BlackBoxItem& record : day.records) {
            // A record adds at most 23 + 59 + 59 = 141, so the sum over the day stays well within
            // an int.
            seconds += record.time.wHour + record.time.wMinute + record.time.wSecond;
            force += record.accX + record.accY + record.accZ;
        }
        benchmark::DoNotOptimize(seconds);
        benchmark::DoNotOptimize(force);
    }
}

const bool kRegistered = Compare("blackbox-scan", 3.0, Scan, ReadTimeAndAcceleration);

}  // namespace
