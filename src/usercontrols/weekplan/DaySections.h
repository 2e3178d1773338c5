#pragma once

#include <list>

#include "dkupublicdata/alarms/AlarmRecords.h"

// Editing the sections of one day. Times are seconds after midnight; an empty stretch changes nothing.

using DaySections = std::list<RecordSection>;

/// Adds a section, merged with all that it overlaps or touches, and puts the day in order of time.
void DrawSection(DaySections& day, int start, int end);
/// Cuts the stretch out of the sections, which otherwise stay as they are.
void EraseSection(DaySections& day, int start, int end);
bool IsInSection(const DaySections& day, int time);
/// Such as "08:00–12:00, 14:30:15–24:00".
CString DescribeSections(const DaySections& day);
