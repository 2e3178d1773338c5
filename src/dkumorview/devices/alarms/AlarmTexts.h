#pragma once

#include <vector>

#include "dkupublicdata/alarms/AlarmRecords.h"

/// The translated name of a main alarm type.
CString AlarmTypeName(const CString& id);
/// The level's name; the one that the default level is shipped with is translated.
CString AlarmLevelName(const SAlarmLevel& level);

/// The channels of a text such as "3,1,40", counted from 0, in the text's order. Each piece is the number it begins
/// with; one that is not from 1 to `count` is ignored.
std::vector<int> ParseChannels(const CString& text, int count);
CString FormatChannels(const std::vector<int>& channels);
