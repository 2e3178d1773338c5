#pragma once

#include <vector>

#include "classlib/OleDateTime.h"

// Moments less than half a second apart count as the same here.

/// Both ends belong to the range.
struct TimeRange {
    COleDateTime start;
    COleDateTime end;
};

bool IsTimeInRange(const COleDateTime& time, const TimeRange& range);
/// Sorts the ranges and joins those that touch or overlap.
void MergeTimeRanges(std::vector<TimeRange>& ranges);
/// The first range that holds the time; false, with `found` untouched, when none does.
bool FindTimeRange(TimeRange& found, const COleDateTime& time, const std::vector<TimeRange>& ranges);
