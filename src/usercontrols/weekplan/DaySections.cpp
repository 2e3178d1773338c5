/*
 * Edits and describes the list of sections that makes up a day. Drawing melts sections together
 * and sorts them, erasing cuts them and keeps their order, and the text lists them as they stand.
 */
#include "usercontrols/weekplan/DaySections.h"

#include <algorithm>

namespace {

// Seconds are shown only when there are some: 28800 gives 08:00 and 52215 gives 14:30:15.
CString TimeText(int time) {
    const CString text = FormatText("%02d:%02d", time / 3600, time / 60 % 60);
    return time % 60 == 0 ? text : text + FormatText(":%02d", time % 60);
}

}  // namespace

void DrawSection(DaySections& day, int start, int end) {
    if (start >= end) {
        return;
    }
    const auto meets = [&](const RecordSection& section) { return section.nStart <= end && start <= section.nEnd; };
    // The search starts over after each merge, as the wider stretch may now meet a section passed
    // before. Drawing 10:00–12:00 between 08:00–10:00 and 12:00–14:00 takes in both and leaves
    // 08:00–14:00.
    for (auto met = std::ranges::find_if(day, meets); met != day.end(); met = std::ranges::find_if(day, meets)) {
        start = std::min(start, met->nStart);
        end = std::max(end, met->nEnd);
        day.erase(met);
    }
    day.push_back({start, end});
    day.sort([](const RecordSection& left, const RecordSection& right) { return left.nStart < right.nStart; });
}

void EraseSection(DaySections& day, int start, int end) {
    if (start >= end) {
        return;
    }
    DaySections rest;
    for (const RecordSection& section : day) {
        // A section can leave a piece on either side: 08:00–18:00 without 12:00–13:00 becomes
        // 08:00–12:00 and 13:00–18:00. One wholly inside the stretch leaves none.
        if (section.nStart < start) {
            rest.push_back({section.nStart, std::min(section.nEnd, start), section.nType});
        }
        if (section.nEnd > end) {
            rest.push_back({std::max(section.nStart, end), section.nEnd, section.nType});
        }
    }
    day = std::move(rest);
}

bool IsInSection(const DaySections& day, int time) {
    // The end is not part of the section, so 24:00 is in no section.
    return std::ranges::any_of(
        day, [time](const RecordSection& section) { return section.nStart <= time && time < section.nEnd; });
}

CString DescribeSections(const DaySections& day) {
    CString text;
    for (const RecordSection& section : day) {
        text += (text.IsEmpty() ? "" : ", ") + TimeText(section.nStart) + "–" + TimeText(section.nEnd);
    }
    return text;
}
