#pragma once

#include <variant>
#include <vector>

#include "dkumorview/include/IKuAlarmAnalysis.h"

/// What a recorder sends: the JSON text of a fixed one or the record of a mobile one.
using AlarmMessage = std::variant<CString, SMdvrAlarmMessage>;

/// Made-up messages of the hours before `now`, from the recorders that were added to the store last. A recorder always
/// sends the same ones.
std::vector<AlarmMessage> MakeSampleAlarms(const COleDateTime& now);
