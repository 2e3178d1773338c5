#pragma once

#include <functional>
#include <map>
#include <span>
#include <stop_token>

#include "dkumorview/include/BlackBoxRecords.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"
#include "dkumorview/recordings/blackbox/BlackBoxResults.h"

/// The categories that a scan can fill, as empty groups, and the words for its hits.
struct SScanVocabulary {
    /// Position i belongs to bit i of the filter's mask. The key of an alarm is its number.
    BlackBoxResultList alarms;
    BlackBoxResultList inputs;
    SSearchBlackBoxResults speed;
    SSearchBlackBoxResults acceleration;
    SSearchBlackBoxResults fence;

    /// From input position, "1" to "9", to its kind, for records that name none.
    std::map<CString, CString> defaultInputs;
    /// What is shown in place of an alarm's text.
    std::map<CString, CString> alarmTexts;
    CString over;
    CString under;
    CString entry;
    CString exit;
};

struct SScanControl {
    /// Read before each record. A scan that was stopped gives what it has found so far.
    std::stop_token stop;
    /// Called when the whole percentage changes.
    std::function<void(int)> onProgress;
};

/// The chosen alarms, the chosen inputs, then speed, acceleration and fence; also the groups without a hit.
/// Records whose time names no moment are passed over.
BlackBoxResultList ScanBlackBox(std::span<const BlackBoxItem> records, std::span<const BlackBoxAlarmRecord> alarms,
                                const SBlackBoxFilter& filter, const SScanVocabulary& vocabulary,
                                const SScanControl& control);
