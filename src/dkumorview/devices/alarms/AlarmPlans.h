#pragma once

#include "dkupublicdata/alarms/AlarmRecords.h"

/// The setting [Alarm] AlarmChannelTime: users edit time plans, and give levels to sub-types only.
bool AreTimePlansOffered();
/// Whether the plans of a main alarm type name channels.
bool IsPerChannelType(const CString& typeId);
/// The most channels that one of these devices has; 32 without any key.
int PlanChannelCount(const CStringArray& deviceKeys);
/// Every day around the clock, on the first `channelCount` channels.
SChannelTime WholeWeekPlan(int channelCount);
