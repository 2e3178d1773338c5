#include "dkumorview/recordings/calendar/KuDlgSelectYearMonth.h"

#include "pavlune/ICalendar.h"

namespace {

void SetUpList(CListCtrl& list, const char* headingKey) {
    constexpr int kColumnWidth = 125;
    list.ModifyStyle(0, kListSingleSelection);
    list.InsertColumn(0, GetThemeText(headingKey), kColumnWidth);
}

/// -1 when the value is not there.
template <class Rows, class Projection = std::identity>
int RowOf(const Rows& rows, int value, Projection projection = {}) {
    const auto found = std::ranges::find(rows, value, projection);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

}  // namespace

int CKuDlgSelectYearMonth::Show(const DayItems& items, int* year, int* month) {
    m_years.clear();
    for (const auto& [number, months] : MonthsByYear(items)) {
        m_years.push_back({number, months});
    }
    m_year = year;
    m_month = month;
    return year && month ? RunModal("Ku_DlgSelectYearMonth.xaml") : kCancelled;
}

int CKuDlgSelectYearMonth::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_yearList = FindElementAs<CListCtrl>(this, "YearList");
    m_monthList = FindElementAs<CListCtrl>(this, "MonthList");
    if (!m_yearList || !m_monthList) {
        Close();
        return 0;
    }
    SetUpList(*m_yearList, "Sys_Year");
    SetUpList(*m_monthList, "Sys_Month");
    for (const SYear& entry : m_years) {
        m_yearList->InsertItem(m_yearList->GetItemCount(), FormatText("%d", entry.year));
    }
    m_yearRow = RowOf(m_years, *m_year, &SYear::year);
    m_monthRow = -1;
    if (m_yearRow >= 0) {
        m_yearList->SelectRow(m_yearRow);
        m_monthRow = RowOf(m_years[m_yearRow].months, *m_month);
        FillMonths();
    }
    UpdateLayout();
    return created;
}

int CKuDlgSelectYearMonth::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    auto* list = dynamic_cast<CThemeEvent_ListCtrl*>(event);
    if (source == "Cancel" || (source == "Ok" && m_years.empty())) {
        CloseWith(kCancelled);
    } else if (source == "Ok") {
        if (!Commit()) {
            ShowThemeMessageBox(GetThemeText("SelectYearMonth_Tip1"));
        }
    } else if (list && source == "YearList") {
        OnYearList(list->GetRow());
    } else if (list && source == "MonthList") {
        OnMonthList(list->GetCode(), list->GetRow());
    } else {
        return 0;
    }
    return 1;
}

void CKuDlgSelectYearMonth::OnYearList(int row) {
    if (row < 0) {
        m_yearList->SelectRow(m_yearRow);
        return;
    }
    m_yearRow = row;
    m_monthRow = 0;
    FillMonths();
}

void CKuDlgSelectYearMonth::OnMonthList(int code, int row) {
    if (row < 0) {
        m_monthList->SelectRow(m_monthRow);
    } else if (code == kEventDoubleClick) {
        Commit();
    }
}

void CKuDlgSelectYearMonth::FillMonths() {
    const CStringArray names = GetMonthNames();
    m_monthList->DeleteAllItems();
    for (const int month : m_years[m_yearRow].months) {
        m_monthList->InsertItem(m_monthList->GetItemCount(), names[month - 1]);
    }
    m_monthList->SelectRow(m_monthRow);
}

bool CKuDlgSelectYearMonth::Commit() {
    const int monthRow = m_monthList->GetSelectedRow();
    if (m_yearRow < 0 || monthRow < 0) {
        return false;
    }
    *m_year = m_years[m_yearRow].year;
    *m_month = m_years[m_yearRow].months[monthRow];
    CloseWith(kConfirmed);
    return true;
}
