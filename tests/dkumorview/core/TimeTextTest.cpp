/*
 * Checks that WithTimeText keeps the date and takes over a time of the exact shape hh:mm:ss,
 * ignoring blanks around it, and gives nullopt for other text or a date that does not exist.
 */
#include <gtest/gtest.h>

#include "dkumorview/core/TimeText.h"

TEST(TimeText, OnlyAWellFormedTimeOfDayReplacesThatOfTheDate) {
    const COleDateTime day(2024, 5, 3, 17, 45, 10);
    EXPECT_EQ(WithTimeText(day, " 08:30:09\t"), COleDateTime(2024, 5, 3, 8, 30, 9));
    EXPECT_EQ(WithTimeText(day, "23:59:59"), COleDateTime(2024, 5, 3, 23, 59, 59));
    for (const char* text : {"", "8:30:00", "08:30", "08:60:00", "08:30:60", "24:00:00", "30:00:00", "08-30-00",
                             "08:30:000", "-1:30:00", "0a:30:00", "08：30：00"}) {
        EXPECT_EQ(WithTimeText(day, text), std::nullopt) << text;
    }
    EXPECT_EQ(WithTimeText({2023, 2, 29, 0, 0, 0}, "08:30:00"), std::nullopt);
}
