#pragma once

#include <map>
#include <vector>

#include "dkumorview/include/IRecordingSearch.h"

/// A marked day.
struct SCalendarList_DayItem {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nMarkValue = 0;

    COleDateTime GetDate() const { return {nYear, nMonth, nDay, 0, 0, 0}; }
};

static_assert(sizeof(SCalendarList_DayItem) == 16);

using DayItems = std::vector<SCalendarList_DayItem>;

/// In the order reported, without the impossible dates.
DayItems ToDayItems(const std::vector<SKuSearchDay>& days);

/// The months of each year that have an item, ascending and each once.
std::map<int, std::vector<int>> MonthsByYear(const DayItems& items);

/// The first day of the item month nearest to `current`, with years counting for more than any months; the last
/// of equally near items wins. `current` itself when none is as near as January 1985.
COleDateTime ChooseShownMonth(const DayItems& items, const COleDateTime& current);

COleDateTime FirstOfMonth(int year, int month);
COleDateTime FirstOfCurrentMonth();
