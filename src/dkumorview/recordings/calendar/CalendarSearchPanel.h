#pragma once

#include <optional>

#include "dkumorview/core/WaitedWorker.h"
#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "dkumorview/recordings/calendar/CalendarEvents.h"
#include "dkumorview/recordings/calendar/CalendarList2.h"

/// What the two calendar search panels share: finding the record, the right, the search for all days and the reports
/// to the observers.
class CCalendarSearchPanel : public virtual CThemeControlUserBase,
                             public IUserCalendarSearchMain,
                             public IUserCalendarSearchMainSubject {
public:
    void SetSearchObject(IRecordingSearch* search) override;
    int AddObserver(IUserCalendarSearchMainObserver* observer) override { return Attach(observer); }
    void Reset() override;
    void SetNode(int kind, CString key, int option) override;
    IThemeElement* GetElement() override { return this; }
    void SetDate(int year, int month, int day) override;
    void SetSearchDays(const std::vector<SKuSearchDay>& days) override;
    void SetCalendarDate(int year, int month, int day) override;
    int RemoveObserver(IUserCalendarSearchMainObserver* observer) override { return Detach(observer); }

protected:
    /// Called on the worker thread with the number of each step.
    using StepTrace = void (*)(int step);

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    /// For a vehicle, its device. Of the two tables of `kNodeFolderItem` only the first is searched.
    virtual SDataBaseInfo* FindRecord(int kind, const CString& key);
    /// The user has the right, there is a search object, and `SearchAllDays` is not running.
    virtual void Search(SDataBaseInfo& record, int option) = 0;
    virtual void OnSearchEvent(int code);
    /// `SearchAllDays` has ended and its days are marked.
    virtual void OnDaysFound(bool foundAny) = 0;
    virtual bool IsDayMarked(IThemeElement* child, const COleDateTime& day);

    IRecordingSearch* GetSearchObject() const { return m_search; }
    /// The search object's answer; nothing for a kind of record that is no source.
    std::optional<int> SelectSource(SDataBaseInfo& record, int option);
    void SearchAllDays(StepTrace trace = [](int) {});

private:
    int OnDayEvent(CThemeEvent_CalendarList& event);

    ICalendarList* m_calendarList = nullptr;
    IRecordingSearch* m_search = nullptr;
    /// The worker's until it has finished.
    DayItems m_marks;
    CWaitedWorker m_worker;
};
