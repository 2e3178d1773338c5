#pragma once

#include <list>

#include "classlib/Color.h"
#include "dkupublicdata/alarms/AlarmRecords.h"
#include "registry/IDVRObject.h"

/// The week panel, "UserRecordTimePanel": the sections of seven days, from 0 for Monday to 6 for Sunday.
/// Any other day has no sections and takes none.
class IUserRecordTimePanel : public virtual IDVRInterface {
public:
    /// Exactly what was set, unless the user has changed that day. The sections that the user draws have the type 1.
    virtual std::list<RecordSection> GetDaySections(int day) = 0;
    virtual void SetDaySections(int day, std::list<RecordSection> sections) = 0;
    virtual void EnablePanel(int enable) = 0;
    virtual void SetSectionColor(COLORREF color) = 0;
};
