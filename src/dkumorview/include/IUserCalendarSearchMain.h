#pragma once

#include "dkumorview/include/IFSubject.h"
#include "dkumorview/include/IRecordingSearch.h"
#include "registry/IDVRObject.h"

class IThemeElement;

/// How a host follows a calendar search panel.
class IUserCalendarSearchMainObserver : public IFObserver {
public:
    virtual ~IUserCalendarSearchMainObserver() = default;

    /// A marked day was chosen; the click or double click follows.
    virtual void OnDaySelected() = 0;
    /// Asked before the panel acts on a new node or on a day; 0 refuses.
    virtual int OnBeforeChange() = 0;
    virtual void OnDayClick(int year, int month, int day) = 0;
    virtual void OnDayDoubleClick(int year, int month, int day) = 0;
    /// A search has ended. A search by month also reports this once for each day that it marks.
    virtual void OnSearchFinished() = 0;
};

class IUserCalendarSearchMainSubject : public IFSubject {
public:
    virtual ~IUserCalendarSearchMainSubject() = default;

    /// 0 as soon as an observer refuses; those after it are not asked.
    virtual int NotifyBeforeChange() {
        return VisitWhile([](IFObserver& observer) { return static_cast<Observer&>(observer).OnBeforeChange() != 0; });
    }
    virtual void NotifyDaySelected() { Notify(&Observer::OnDaySelected); }
    virtual void NotifyDayClick(int year, int month, int day) { Notify(&Observer::OnDayClick, year, month, day); }
    virtual void NotifyDayDoubleClick(int year, int month, int day) {
        Notify(&Observer::OnDayDoubleClick, year, month, day);
    }
    virtual void NotifySearchFinished() { Notify(&Observer::OnSearchFinished); }

private:
    using Observer = IUserCalendarSearchMainObserver;
};

/// Finds the days on which a source holds recordings and lets the user pick one. Registered as
/// "UserCalendarSearchMain" and, for the device family that is never searched by month, "UserCalendarSearchMainWOB".
class IUserCalendarSearchMain : public virtual IDVRInterface {
public:
    /// Not owned; it has to outlive the panel or be replaced first. Without one nothing is searched.
    virtual void SetSearchObject(IRecordingSearch* search) = 0;
    /// As `IFSubject::Attach`.
    virtual int AddObserver(IUserCalendarSearchMainObserver* observer) = 0;
    /// Clears the marks.
    virtual void Reset() = 0;
    /// Searches the record of that `EKuNodeKind` and key, if the user has the playback right. Returns when the search
    /// has ended or, in a host without a wait window, when it has started.
    virtual void SetNode(int kind, CString key, int option) = 0;
    virtual IThemeElement* GetElement() = 0;

    /// Reports a click on the day, marked or not, and shows it.
    virtual void SetDate(int /*year*/, int /*month*/, int /*day*/) {}
    /// Marks days that the host has found itself, and shows the first. No observer is told.
    virtual void SetSearchDays(const std::vector<SKuSearchDay>& /*days*/) {}
    /// Only shows the day.
    virtual void SetCalendarDate(int /*year*/, int /*month*/, int /*day*/) {}

    /// As `IFSubject::Detach`.
    virtual int RemoveObserver(IUserCalendarSearchMainObserver* observer) = 0;
};
