#pragma once

#include "dkumorview/include/IKuAlarmAnalysis.h"

/// The work of `IKuAlarmAnalysis::AnalysisMdvr`. Neither pointer is null.
int BuildMdvrAlarmMessage(const SMdvrAlarmMessage* message, char* output);

/// Empty for a type without a key, and "Null" for a number that is no type.
CString GetMdvrAlarmTypeKey(int number);
/// The number and its key; -1 and an empty key when it has none.
int FindMdvrAlarmTypeKey(int number, CString& key);
