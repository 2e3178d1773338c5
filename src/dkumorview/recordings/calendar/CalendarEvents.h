#pragma once

#include "classlib/OleDateTime.h"
#include "pavlune/ThemeEvents.h"

enum ESearchEventCode : int {
    kSearchFinished = 200,  ///< from a worker to its panel, which may now read the results
    kDayMarked = 201,       ///< from the month panel to the panel around it, once for each day
};

class CThemeEventSearchMonth : public IThemeEvent {
public:
    CThemeEventSearchMonth(int code, int value, IThemeElement* source = nullptr)
        : IThemeEvent("CThemeEventSearchMonth", source), m_code(code), m_value(value) {}

    virtual int GetCode() { return m_code; }
    virtual void SetCode(int code) { m_code = code; }
    virtual int GetValue() { return m_value; }
    virtual void SetValue(int value) { m_value = value; }

private:
    int m_code;
    int m_value;
};

inline void PostSearchEvent(ESearchEventCode code, IThemeElement* target) {
    PostThemeEvent(std::make_unique<CThemeEventSearchMonth>(code, code), target);
}

/// A day was clicked (`kEventClick`) or double-clicked (`kEventDoubleClick`), whether it is marked or not.
class CThemeEvent_CalendarList : public IThemeEvent {
public:
    CThemeEvent_CalendarList(int code, COleDateTime date, IThemeElement* source = nullptr)
        : IThemeEvent("CThemeEvent_CalendarList", source), m_code(code), m_date(date) {}

    virtual int GetCode() { return m_code; }
    virtual void SetCode(int code) { m_code = code; }
    virtual COleDateTime GetDate() { return m_date; }
    virtual void SetDate(COleDateTime date) { m_date = date; }

private:
    int m_code;
    COleDateTime m_date;
};
