/*
 * Lets tests write places and spans of a week in hours, and lets a failed expectation print a
 * section readably.
 */
#pragma once

#include <ostream>

#include "dkupublicdata/alarms/AlarmRecords.h"
#include "uisupport/Ui.h"

struct WeekPoint {
    int day;
    double hour;
};

enum class DragWith { kLeftButton, kRightButton };

/// Drags the mouse over a week panel through all these points.
void DragOverWeek(QWidget& panel, const std::vector<WeekPoint>& path, DragWith button = DragWith::kLeftButton);

// Sections count in seconds: Hours(8.5, 12) runs from 30600 to 43200.
inline RecordSection Hours(double start, double end) {
    return {static_cast<int>(start * 3600), static_cast<int>(end * 3600)};
}

inline void PrintTo(const RecordSection& section, std::ostream* stream) {
    *stream << section.nStart << '-' << section.nEnd << " of type " << section.nType;
}
