#pragma once

#include "classlib/OleDateTime.h"

/// Numbers and dates as text, the same in every language. A moment that is not valid gives the empty text.
class CFChangeType {
public:
    static CString FAllChangeType(int number) { return std::to_string(number); }
    static CString FAllChangeType(const COleDateTime& moment) { return moment.Format("%Y-%m-%d %H:%M:%S"); }
    static CString FAllChangeTypeDay(const COleDateTime& moment) { return moment.Format("%Y-%m-%d"); }
    static CString FAllChangeTypeMonth(const COleDateTime& moment) { return moment.Format("%Y-%m"); }
    static CString FAllChangeTypeTime(const COleDateTime& moment) { return moment.Format("%H:%M:%S"); }
};
