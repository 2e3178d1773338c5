/*
 * Makes display names for alarm types and levels, and converts channel lists to text and back.
 * Text counts channels from 1, lists from 0.
 */
#include "dkumorview/devices/alarms/AlarmTexts.h"

#include <sstream>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Numbers.h"
#include "dkupublicdata/alarms/AlarmManager.h"

CString AlarmTypeName(const CString& id) {
    return GetThemeText("AlarmType_" + id);
}

CString AlarmLevelName(const SAlarmLevel& level) {
    return level.strName == CAlarmManager::kDefaultLevelKey ? GetThemeText("Sys_Default") : level.strName;
}

std::vector<int> ParseChannels(const CString& text, int count) {
    std::vector<int> channels;
    std::istringstream pieces(text.Str());
    for (std::string piece; std::getline(pieces, piece, ',');) {
        // With a count of 32, "3,1,40" gives 2 and 0; 40 is dropped. Duplicates are kept.
        if (const int number = LeadingInt(piece); number >= 1 && number <= count) {
            channels.push_back(number - 1);
        }
    }
    return channels;
}

CString FormatChannels(const std::vector<int>& channels) {
    CString text;
    for (const int channel : channels) {
        // The list 2, 0 gives "3,1", which `ParseChannels` reads back.
        text += FormatText(text.IsEmpty() ? "%d" : ",%d", channel + 1);
    }
    return text;
}
