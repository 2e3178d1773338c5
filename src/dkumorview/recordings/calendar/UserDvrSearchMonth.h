#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/core/WaitedWorker.h"
#include "dkumorview/include/IUserDvrSearchMonth.h"
#include "dkumorview/recordings/calendar/DayItems.h"
#include "pavlune/ICalendar.h"
#include "pavlune/ThemeDataControls.h"

/// Raises `CThemeEvent_CalendarList` for every click on a day, and posts `kDayMarked` to its parent.
class CUserDvrSearchMonth : public CThemeControlUserImp<CUserDvrSearchMonth>, public IUserDvrSearchMonth {
public:
    void OnTreeDoubleClick(CString, int, int, CString, int) override;
    void SetSearchObject(IRecordingSearch* search) override;
    IThemeElement* GetElement() override { return this; }
    void Reset() override;
    void SearchShownMonth() override;

    int IsDayMarked(int year, int month, int day);
    /// Returns when no worker of the panel uses the search object.
    void WaitForSearch() { m_worker.Wait(); }

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void InitCalendar();
    void SearchMonth(int year, int month, bool keepFoundMonths = false);
    void SearchFoundMonth();
    void ShowResults();
    void ListFoundMonths(const DayItems& items);
    void PassOnClick(CThemeEventMouse& mouse);

    IThemeControlEdit* m_yearBox = nullptr;
    IMFCComboBox* m_monthList = nullptr;
    IMFCComboBox* m_foundMonths = nullptr;
    bool m_keepsFoundMonths = false;
    ICalendar* m_calendar = nullptr;
    IRecordingSearch* m_search = nullptr;
    /// The worker's until it has finished.
    std::vector<SKuSearchDay> m_days;
    CWaitedWorker m_worker;
};
