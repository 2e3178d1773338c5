#pragma once

#include <functional>

#include "dkumorview/include/BlackBoxHost.h"
#include "kumain/playback/BlackBoxDay.h"

/// Fetches what a recorder kept of the day that begins at `midnight`.
using DayReader = std::function<SBlackBoxDay(const CString& deviceKey, const COleDateTime& midnight)>;

/// Holds one day of one recorder; of every other day it knows nothing.
class CDayDataSource final : public IBlackBoxDataSource {
public:
    /// No search may be running.
    void SetDay(const COleDateTime& midnight, SBlackBoxDay day) {
        m_midnight = midnight;
        m_day = std::move(day);
    }
    const SBlackBoxDay& GetDay() const { return m_day; }

    int LoadDay(int year, int month, int day) override { return Holds(year, month, day) && !m_day.records.empty(); }
    const std::vector<SKuSearchFile>* GetRecordingFiles() override { return &m_day.recordings; }
    /// There is only this source, so it needs no number.
    std::int32_t GetSourceValue() override { return 0; }
    void GetRecords(const std::vector<BlackBoxItem>** records) override { *records = &m_day.records; }
    const std::vector<BlackBoxAlarmRecord>* GetAlarmRecords(int, int year, int month, int day) override {
        return Holds(year, month, day) ? &m_day.alarms : &m_noAlarms;
    }

private:
    bool Holds(int year, int month, int day) const { return COleDateTime(year, month, day, 0, 0, 0) == m_midnight; }

    COleDateTime m_midnight;
    SBlackBoxDay m_day;
    const std::vector<BlackBoxAlarmRecord> m_noAlarms = {};
};
