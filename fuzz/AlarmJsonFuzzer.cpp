// The input is the JSON alarm message of a fixed recorder.

#include "AlarmRecordCheck.h"
#include "dkumorview/devices/alarmanalysis/KuAlarmAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message(data, data + size);
    CheckAlarmRecord([&](char* output) { return CKuAlarmAnalysis().Analysis(message.c_str(), output); });
    return 0;
}
