/*
 * Holds the rules that the alarm dialogs share about time plans: whether users may edit them,
 * which types name channels, and what a default plan covers.
 */
#include "dkumorview/devices/alarms/AlarmPlans.h"

#include <algorithm>

#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"

bool AreTimePlansOffered() {
    return CDataEnvironment::GetData()->GetIniData("Alarm", "AlarmChannelTime", 1) != 0;
}

bool IsPerChannelType(const CString& typeId) {
    return typeId == "Dvr_noSignal" || typeId == "Dvr_cover" || typeId == "Dvr_move";
}

int PlanChannelCount(const CStringArray& deviceKeys) {
    constexpr int kWithoutDevices = 32;
    int count = deviceKeys.empty() ? kWithoutDevices : 0;
    for (const CString& key : deviceKeys) {
        // A key that is no longer in the store is skipped, so keys that are all unknown give 0,
        // not 32.
        if (const SDataDeviceInfo* device = CKuDataInfo::GetData()->Devices().GetData(key)) {
            count = std::max(count, device->nChannelCount);
        }
    }
    return std::min(count, kMaxChannelCount);
}

SChannelTime WholeWeekPlan(int channelCount) {
    SChannelTime plan;
    for (int channel = 0; channel < channelCount; ++channel) {
        plan.vecChannel.push_back(channel);
    }
    // Each day gets a single section from its first second to its last.
    plan.vecWeek.assign(kDaysPerWeek, {RecordSection{0, kSecondsPerDay}});
    return plan;
}
