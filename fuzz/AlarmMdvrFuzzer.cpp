// The input is the binary alarm message of a mobile recorder; what it lacks is zero.

#include "AlarmRecordCheck.h"
#include "dkumorview/devices/alarmanalysis/KuAlarmAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SMdvrAlarmMessage message;
    std::copy_n(data, std::min(size, sizeof message), reinterpret_cast<std::uint8_t*>(&message));
    CheckAlarmRecord([&](char* output) { return CKuAlarmAnalysis().AnalysisMdvr(&message, output); });
    return 0;
}
