/*
 * Searches the records and alarms of a period for the moments that a filter asks for, and gathers
 * the hits by category. `ScanBlackBox` first lets `ScanAlarms` file the alarms, then has
 * `CRecordClock` turn record times into seconds and passes the records within the period to
 * `CRecordScan`. That class remembers the previous step, so that a lasting condition does not give
 * a hit for every record. `Finish` has to come last, since an acceleration hit is written only
 * when its step ends. The scan keeps references to the filter and vocabulary and a pointer into
 * the records, so these must outlive it.
 */
#include "dkumorview/recordings/blackbox/BlackBoxScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "dkumorview/recordings/blackbox/Fence.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/text/FUnitChange.h"

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kAlarmNumbers = 12;
/// The group of this number takes every alarm.
constexpr int kAnyAlarm = 0;
/// After this long without a record, whatever was going on counts as new.
constexpr int kGapSeconds = 2;
/// An input that stays active is reported again after this many steps.
constexpr int kInputRepeat = 10;
constexpr std::size_t kKindLength = 2;
/// By set of axes, X being the lowest bit.
constexpr const char* kAxisLabels[] = {"", "X", "Y", "X,Y", "Z", "X,Z", "Y,Z", "X,Y,Z"};

/// Times are compared as whole seconds, which the rounding of day fractions cannot upset.
std::int64_t ToSeconds(const COleDateTime& time) {
    // A day fraction is rarely exact: 43199.9999 becomes 43200, where cutting off would give the
    // second before.
    return std::llround(time.m_dt * kSecondsPerDay);
}

/// Turns the times of records into seconds, consulting the calendar once a day.
class CRecordClock {
public:
    // Gives nothing for an impossible date or time of day. 01:02:03 becomes the midnight of its
    // day plus 3723.
    std::optional<std::int64_t> Read(const SYSTEMTIME& time) {
        if (time.wDay != m_date.wDay || time.wMonth != m_date.wMonth || time.wYear != m_date.wYear) {
            m_date = time;
            const COleDateTime midnight(time.wYear, time.wMonth, time.wDay, 0, 0, 0);
            m_isDate = midnight.IsValid();
            m_midnight = ToSeconds(midnight);
        }
        if (!m_isDate || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59) {
            return std::nullopt;
        }
        return m_midnight + time.wHour * 3600 + time.wMinute * 60 + time.wSecond;
    }

private:
    SYSTEMTIME m_date;
    bool m_isDate = false;
    std::int64_t m_midnight = 0;
};

CString HitText(const COleDateTime& time, const CString& label) {
    return CFChangeType::FAllChangeType(time) + " " + label;
}

void AddHit(SSearchBlackBoxResults& group, const BlackBoxItem& record, const CString& label) {
    const COleDateTime time = ToDateTime(record.time);
    group.items.push_back({record.gpsValid, record.longitude, record.latitude, time, HitText(time, label)});
}

// An axis becomes "ACC-X" and the like, and another sub-type is shown as it is. Only an alarm
// without a sub-type shows its text, or the vocabulary's replacement for it.
CString AlarmLabel(const BlackBoxAlarmRecord& alarm, const std::map<CString, CString>& texts) {
    if (alarm.subType == "X" || alarm.subType == "Y" || alarm.subType == "Z") {
        return "ACC-" + alarm.subType;
    }
    if (!alarm.subType.IsEmpty()) {
        return alarm.subType;
    }
    const auto replacement = texts.find(alarm.text);
    return replacement == texts.end() ? alarm.text : replacement->second;
}

BlackBoxResultList ScanAlarms(std::span<const BlackBoxAlarmRecord> alarms, const SBlackBoxFilter& filter,
                              const SScanVocabulary& vocabulary) {
    BlackBoxResultList groups;
    std::map<int, std::size_t> groupOfNumber;
    for (std::size_t position = 0; position < vocabulary.alarms.size(); ++position) {
        const SSearchBlackBoxResults& kind = vocabulary.alarms[position];
        // A key that is no number gives -1, so its kind is left out, while the kinds after it keep
        // their bits.
        const int number = ParseInt(kind.key).value_or(-1);
        if (IsBitSet(filter.alarmMask, position) && number >= 0 && number < kAlarmNumbers) {
            groupOfNumber.emplace(number, groups.size());
            groups.push_back({kind.colourNumber, "", kind.name});
        }
    }
    // With the switch off, the chosen groups are still returned, without hits.
    if (!filter.alarmSwitch) {
        return groups;
    }
    for (const BlackBoxAlarmRecord& alarm : alarms) {
        const std::int64_t second = ToSeconds(alarm.time);
        if (!alarm.time.IsValid() || second < ToSeconds(filter.start) || second > ToSeconds(filter.end)) {
            continue;
        }
        // An alarm can go into two groups: with 0 and 5 chosen, alarm 5 is listed under both.
        for (const auto& [number, group] : groupOfNumber) {
            if (number == kAnyAlarm || number == alarm.alarmNumber) {
                groups[group].items.push_back(
                    {.time = alarm.time, .text = HitText(alarm.time, AlarmLabel(alarm, vocabulary.alarmTexts))});
            }
        }
    }
    return groups;
}

/// Follows the records in steps of a second. The first record of a step is tested for everything, the others only for
/// acceleration.
class CRecordScan {
public:
    CRecordScan(const SBlackBoxFilter& filter, const SScanVocabulary& vocabulary)
        : m_filter(filter), m_vocabulary(vocabulary) {
        for (std::size_t position = 0; position < kBlackBoxInputCount; ++position) {
            if (position < vocabulary.inputs.size() && IsBitSet(filter.inputMask, position)) {
                m_inputs.push_back(vocabulary.inputs[position]);
            }
        }
    }

    /// True when the record is the first of its step.
    bool Take(const BlackBoxItem& record, std::int64_t second) {
        // A later second closes the open step before anything of the new record is noted. From
        // second 10 to 11 the scan goes on; from 10 to 12 a second is missing, which counts as a
        // gap.
        if (second > m_second) {
            EndStep(second - m_second >= kGapSeconds);
        }
        // Stands before the return below, so that a short peak in a later record of the second is
        // caught too. X and Z together give 1 | 4 = 5.
        if (record.hasAcceleration && m_filter.accelerationSwitch) {
            m_axes |= Reaches(m_filter.accXCheck, record.accX, m_filter.accXValue) |
                      Reaches(m_filter.accYCheck, record.accY, m_filter.accYValue) << 1 |
                      Reaches(m_filter.accZCheck, record.accZ, m_filter.accZValue) << 2;
        }
        if (second == m_second) {
            return false;
        }
        if (m_filter.inputSwitch) {
            TestInputs(record);
        }
        if (record.gpsValid && m_filter.speedSwitch) {
            TestSpeed(record);
        }
        if (record.gpsValid && m_filter.fenceSwitch) {
            TestFence(record);
        }
        m_second = second;
        m_stepRecord = &record;
        return true;
    }

    // Ends the last step, which no later record will close. The groups are moved out, so this may
    // be called only once.
    void Finish(BlackBoxResultList& groups) {
        EndStep(true);
        std::ranges::move(m_inputs, std::back_inserter(groups));
        for (SSearchBlackBoxResults* group : {&m_speed, &m_acceleration, &m_fence}) {
            groups.push_back(std::move(*group));
        }
    }

private:
    static unsigned Reaches(bool checked, float value, float threshold) {
        return checked && std::abs(value) >= std::abs(threshold) ? 1 : 0;
    }

    void EndStep(bool gapFollows) {
        // A hit is written when the set of axes changes: X, X, then X,Y in successive steps give
        // two hits. It carries the step's first record, even if a later one reached the threshold.
        if (m_axes != 0 && m_axes != m_previousAxes) {
            AddHit(m_acceleration, *m_stepRecord, kAxisLabels[m_axes]);
        }
        m_previousAxes = gapFollows ? 0 : m_axes;
        m_axes = 0;
        if (gapFollows) {
            // After a gap the position counts as outside, so a first record inside the fence is an
            // entry, and one outside is no exit.
            m_wasInside = false;
            m_activeSteps = {};
        }
    }

    CString GetInputKind(const BlackBoxItem& record, int position) const {
        // The first kind decides for the whole record whether it names its inputs. `strnlen` stops
        // after two characters, so a kind needs no terminator.
        if (record.inputKinds[0][0] != 0) {
            const char* kind = record.inputKinds[position];
            return std::string(kind, strnlen(kind, kKindLength));
        }
        const auto wired = m_vocabulary.defaultInputs.find(std::to_string(position + 1));
        return wired == m_vocabulary.defaultInputs.end() ? CString() : wired->second.Left(kKindLength);
    }

    void MapInputs(const BlackBoxItem& record) {
        for (int position = 0; position < kBlackBoxInputCount; ++position) {
            const auto group = std::ranges::find(m_inputs, GetInputKind(record, position),
                                                 [](const auto& input) { return input.key.Left(kKindLength); });
            m_groupOfInput[position] = group == m_inputs.end() ? nullptr : &*group;
        }
    }

    void TestInputs(const BlackBoxItem& record) {
        // The first record settles the group of each input for the whole scan. `Take` sets
        // `m_stepRecord` only after the tests, so it is still null here.
        if (!m_stepRecord) {
            MapInputs(record);
        }
        for (int position = 0; position < kBlackBoxInputCount; ++position) {
            int& steps = m_activeSteps[position];
            // Counts the successive steps in which the input is active, so hits fall on the 1st,
            // 11th and 21st of them. An inactive step starts the count again.
            if (!m_groupOfInput[position] || record.inputState[position] != record.inputActiveState[position]) {
                steps = 0;
            } else if (steps++ % kInputRepeat == 0) {
                AddHit(*m_groupOfInput[position], record, "");
            }
        }
    }

    void TestSpeed(const BlackBoxItem& record) {
        int speed = record.speed;
        if (record.speedUnit != m_filter.speedUnit) {
            speed = static_cast<int>(std::lround(CFUnitChange::ChangeDataSpeedDouble(
                speed, static_cast<EUnitSpeed>(record.speedUnit), static_cast<EUnitSpeed>(m_filter.speedUnit))));
        }
        // A limit is reached at its own value, and only the step that reaches it gives a hit. With
        // an upper limit of 80, the speeds 79, 80, 85, 70, 81 give hits at 80 and 81.
        const bool isOver = speed >= m_filter.overSpeedValue;
        const bool isUnder = speed <= m_filter.underSpeedValue;
        if (m_filter.overSpeedCheck && isOver && !m_wasOver) {
            AddHit(m_speed, record, m_vocabulary.over);
        }
        if (m_filter.underSpeedCheck && isUnder && !m_wasUnder) {
            AddHit(m_speed, record, m_vocabulary.under);
        }
        m_wasOver = isOver;
        m_wasUnder = isUnder;
    }

    void TestFence(const BlackBoxItem& record) {
        const bool inside = IsPointInPolygon(record.longitude, record.latitude, &m_filter.fence);
        // The side is remembered below even when its direction is not checked, so that an
        // unreported exit still allows the next entry.
        if (inside != m_wasInside && (inside ? m_filter.gpsEntry : m_filter.gpsExit)) {
            AddHit(m_fence, record, inside ? m_vocabulary.entry : m_vocabulary.exit);
        }
        m_wasInside = inside;
    }

    const SBlackBoxFilter& m_filter;
    const SScanVocabulary& m_vocabulary;
    // Must not grow after the constructor, as `m_groupOfInput` points into it.
    BlackBoxResultList m_inputs;
    SSearchBlackBoxResults m_speed = m_vocabulary.speed;
    SSearchBlackBoxResults m_acceleration = m_vocabulary.acceleration;
    SSearchBlackBoxResults m_fence = m_vocabulary.fence;

    /// Long before the first record, so that it begins a step.
    std::int64_t m_second = ToSeconds(m_filter.start) - kGapSeconds;
    const BlackBoxItem* m_stepRecord = nullptr;
    unsigned m_axes = 0;
    unsigned m_previousAxes = 0;
    bool m_wasOver = false;
    bool m_wasUnder = false;
    bool m_wasInside = false;
    std::array<SSearchBlackBoxResults*, kBlackBoxInputCount> m_groupOfInput = {};
    std::array<int, kBlackBoxInputCount> m_activeSteps = {};
};

}  // namespace

BlackBoxResultList ScanBlackBox(std::span<const BlackBoxItem> records, std::span<const BlackBoxAlarmRecord> alarms,
                                const SBlackBoxFilter& filter, const SScanVocabulary& vocabulary,
                                const SScanControl& control) {
    BlackBoxResultList groups = ScanAlarms(alarms, filter, vocabulary);
    const std::int64_t first = ToSeconds(filter.start);
    const std::int64_t last = ToSeconds(filter.end);
    CRecordScan scan(filter, vocabulary);
    CRecordClock clock;
    int reported = 0;
    for (std::size_t index = 0; index < records.size() && !control.stop.stop_requested(); ++index) {
        const std::optional<std::int64_t> second = clock.Read(records[index].time);
        if (!second || *second < first || *second > last || !scan.Take(records[index], *second)) {
            continue;
        }
        // Only a record that begins a step reports. Of 200 records, index 2 gives 1 and reports 2;
        // index 199 gives 99 and reports 100.
        if (const auto percent = static_cast<int>(index * 100 / records.size()); percent != reported) {
            reported = percent;
            control.onProgress(percent + 1);
        }
    }
    // Needed after a stop too, since the input, speed, acceleration and fence groups are added
    // only here.
    scan.Finish(groups);
    return groups;
}
