#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/recordings/calendar/DayItems.h"
#include "pavlune/ThemeDataControls.h"

/// Lets the user jump to one of the months that hold recordings.
class CKuDlgSelectYearMonth : public CThemeWindow<CKuDlgSelectYearMonth> {
public:
    /// The two variables hold the month to start on. 1 when they have been given the chosen one, otherwise 0.
    virtual int Show(const DayItems& items, int* year, int* month);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void OnYearList(int row);
    void OnMonthList(int code, int row);
    void FillMonths();
    bool Commit();

    struct SYear {
        int year;
        std::vector<int> months;  ///< one for each row of the month list
    };

    /// One for each row of the year list.
    std::vector<SYear> m_years;
    int* m_year = nullptr;
    int* m_month = nullptr;
    /// What a click beside the rows goes back to.
    int m_yearRow = -1;
    int m_monthRow = -1;
    CListCtrl* m_yearList = nullptr;
    CListCtrl* m_monthList = nullptr;
};
