#pragma once

#include "dkumorview/devices/push/ThreadEvents.h"
#include "dkupublicdata/services/KuNetDevice.h"

inline constexpr const char* kSetDvrConfigThread = "Thread_SetDvrConfig";

struct SetDvrConfigParam {
    CKuNetDevice* network = nullptr;  ///< null reaches no recorder
    IThemeElement* target = nullptr;
    CStringArray keys;
    CString path;
};

/// Sends the file to one recorder after the other, on a worker thread. Posts an `Event_Thread_Info` for each that can
/// be reached, in the order of the keys, and then one `Event_Thread_End`. It cannot be interrupted.
void SetDvrConfigWorker(const SetDvrConfigParam& param);
