#pragma once

#include <array>
#include <list>
#include <vector>

#include "dkupublicdata/records/DataRecords.h"

inline constexpr int kDaysPerWeek = 7;
inline constexpr int kSecondsPerDay = 86400;

/// What the client does when an alarm of this level arrives. The flags are 0 or 1.
struct SAlarmLevel : SDataBaseInfo {
    CString strLevelParam;
    std::int32_t nLevelParam1 = 0;
    std::int32_t nShowTime = 10;  ///< in seconds
    std::int32_t nLevelParam2 = 0;
    std::int32_t bOpenVideo = 0;
    std::int32_t bPopVideo = 0;
    std::int32_t bSaveVideo = 0;
    std::int32_t bLockCar = 0;
    std::int32_t bPlaySound = 0;
    CString strSoundPath;
    std::array<std::uint8_t, kMaxChannelCount> arChannel{};  ///< 1 for each channel of the level, counted from 0
    std::int32_t nLevelParam3 = 0;
};

/// A stretch of a day, in seconds after midnight.
struct RecordSection {
    int nStart = 0;
    int nEnd = 0;
    int nType = 1;

    bool operator==(const RecordSection&) const = default;
};

/// A time plan: when in the week an alarm counts, and on which channels.
struct SChannelTime {
    char szName[256] = {};
    std::vector<int> vecChannel;                    ///< counted from 0; empty for a type that is not per channel
    std::vector<std::list<RecordSection>> vecWeek;  ///< the sections of each day

    bool operator==(const SChannelTime&) const = default;
};

/// An alarm of the user's making: a main type on some devices at some times.
struct SAlarmSub {
    CString id;
    CString mainType;
    CString name;
    CStringArray deviceKeys;
    std::vector<SChannelTime> plans;
};
