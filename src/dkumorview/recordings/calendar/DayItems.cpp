#include "dkumorview/recordings/calendar/DayItems.h"

#include <algorithm>
#include <cstdlib>

DayItems ToDayItems(const std::vector<SKuSearchDay>& days) {
    DayItems items;
    for (const SKuSearchDay& day : days) {
        if (const SCalendarList_DayItem item{day.nYear, day.nMonth, day.nDay, day.nMarkValue};
            item.GetDate().IsValid()) {
            items.push_back(item);
        }
    }
    return items;
}

std::map<int, std::vector<int>> MonthsByYear(const DayItems& items) {
    std::map<int, std::vector<int>> years;
    for (const SCalendarList_DayItem& item : items) {
        if (!item.GetDate().IsValid()) {
            continue;
        }
        std::vector<int>& months = years[item.nYear];
        if (!std::ranges::binary_search(months, item.nMonth)) {
            months.insert(std::ranges::lower_bound(months, item.nMonth), item.nMonth);
        }
    }
    return years;
}

COleDateTime ChooseShownMonth(const DayItems& items, const COleDateTime& current) {
    const auto distance = [&current](int year, int month) {
        return std::abs((year - current.GetYear()) * 100 + month - current.GetMonth());
    };
    COleDateTime shown = current;
    int nearest = distance(1985, 1);
    for (const SCalendarList_DayItem& item : items) {
        if (item.GetDate().IsValid() && distance(item.nYear, item.nMonth) <= nearest) {
            nearest = distance(item.nYear, item.nMonth);
            shown = FirstOfMonth(item.nYear, item.nMonth);
        }
    }
    return shown;
}

COleDateTime FirstOfMonth(int year, int month) {
    return {year, month, 1, 0, 0, 0};
}

COleDateTime FirstOfCurrentMonth() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return FirstOfMonth(now.GetYear(), now.GetMonth());
}
