/*
 * Checks COleDateTime against known numbers: its day count, the carry of added seconds into a new
 * year, and the answers of a moment that cannot exist.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "classlib/OleDateTime.h"

TEST(DateTime, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(COleDateTime().Format("%Y-%m-%d"), "1899-12-30");
    const COleDateTime noon(2024, 2, 29, 12, 0, 0);
    EXPECT_EQ(noon.m_dt + 0, 45351.5);
    EXPECT_EQ(noon.GetDayOfWeek(), 5);
    // 1709208000 / 86400 is 19782.5 days from 1970, which itself begins on day 25569: together
    // 45351.5 again.
    EXPECT_EQ(COleDateTime::FromUnixSeconds(1709208000), noon);
}

TEST(DateTime, SecondsAddUpToExactlyTheNextDay) {
    COleDateTime time(2024, 12, 31, 0, 0, 0);
    // A second has no exact binary fraction of a day, so rounding errors that pile up would show
    // as a wrong second here.
    for (int second = 0; second < 86400; ++second) {
        ASSERT_EQ(time.GetHour() * 3600 + time.GetMinute() * 60 + time.GetSecond(), second);
        time = time + COleDateTimeSpan(0, 0, 0, 1);
    }
    EXPECT_EQ(time.Format("%y%m%d %H:%M:%S"), "250101 00:00:00");
    EXPECT_EQ(time, COleDateTime(2025, 1, 1, 0, 0, 0));
}

TEST(DateTime, ImpossibleMomentsAreNotValid) {
    for (const COleDateTime& time : {COleDateTime(2023, 2, 29, 0, 0, 0), COleDateTime(2023, 257, 1, 0, 0, 0),
                                     COleDateTime(2023, 1, 1, 24, 0, 0), COleDateTime(1e300), COleDateTime(NAN)}) {
        EXPECT_EQ(time.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(time.GetYear(), -1);
        EXPECT_EQ(time.Format("%Y"), "");
    }
}
