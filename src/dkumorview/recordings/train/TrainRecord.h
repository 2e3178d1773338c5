#pragma once

#include <array>
#include <optional>

#include "dkupublicdata/settings/FIniFile.h"

struct STrainRow {
    const char* element;
    const char* caption;  ///< the railway's own term, the same in every language
};

inline constexpr auto kTrainRows = std::to_array<STrainRow>({
    {"PlayTime", "时间"},
    {"TrainNum", "机车号"},
    {"TrainLine", "车次"},
    {"DriverCode", "司机"},
    {"Station", "车站"},
    {"TrainCount", "辆数"},
    {"Length", "计长"},
    {"Weight", "总重"},
    {"Status", "工况"},
    {"Speed", "速度"},
    {"SpeedLimit", "限速"},
    {"Pipe", "管压"},
    {"MailStone", "公里标"},
    {"SignalMachCode", "信号机编号"},
    {"MachType", "信号机"},
    {"RouteNum", "区段"},
    {"EngineSpeed", "柴油机转速"},
});

struct STrainDisplay {
    std::array<CString, kTrainRows.size()> values;
    /// Nothing when the record does not tell.
    std::optional<int> signal;
};

/// Turns the records of a journey into what the overlay shows. A code without an entry in the name files stays as it
/// is; a record without a speed, speed limit or length repeats the last one.
class CTrainRecordReader {
public:
    /// The name files are in the folder "Data" of this folder, which ends with a separator.
    explicit CTrainRecordReader(const CString& programFolder);

    STrainDisplay Read(const CString& record);

private:
    CString m_lastSpeed;
    CString m_lastSpeedLimit;
    CString m_lastLength;
    CFIniFile m_stations;
    CFIniFile m_vehicleTypes;
    CFIniFile m_drivers;
};
