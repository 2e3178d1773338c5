/*
 * Runs the black box scan over made-up records and alarms and checks the hits, then tests the
 * polygon and time range functions by themselves. The `BlackBoxScan` fixture sets a window of one
 * hour; a test switches on the searches it needs, adds records by the second and calls `Hits`,
 * which scans anew and flattens the groups into short strings. Records and filter stay in place
 * between calls, so a test can change one thing and scan again.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "BlackBoxData.h"
#include "dkumorview/recordings/blackbox/BlackBoxScan.h"
#include "dkumorview/recordings/blackbox/Fence.h"
#include "dkumorview/recordings/blackbox/TimeRanges.h"
#include "dkupublicdata/text/FUnitChange.h"

using testing::ElementsAre;
using testing::IsEmpty;

class BlackBoxScan : public testing::Test {
protected:
    BlackBoxScan() {
        filter.start = At(0);
        filter.end = At(3600);
        vocabulary.speed.name = "Speed";
        vocabulary.acceleration.name = "Acc";
        vocabulary.fence.name = "GPS";
        vocabulary.over = "Over";
        vocabulary.under = "Under";
        vocabulary.entry = "In";
        vocabulary.exit = "Out";
    }

    BlackBoxResultList Scan() {
        std::stop_source stop;
        // The callback keeps each percentage and can ask for a stop while the scan runs; a
        // `stopAtPercent` of -1 leaves it running to the end.
        return ScanBlackBox(records, alarms, filter, vocabulary, {stop.get_token(), [&](int percent) {
                                                                      progress.push_back(percent);
                                                                      if (percent == stopAtPercent) {
                                                                          stop.request_stop();
                                                                      }
                                                                  }});
    }

    /// Each as "group second label".
    CStringArray Hits() {
        CStringArray hits;
        for (const SSearchBlackBoxResults& group : Scan()) {
            for (const SSearchBlackBoxTreeNodeData& hit : group.items) {
                // Date, time and the blank behind them take 20 characters, so the label starts at
                // 20. If it is empty, `Trim` removes the blank left over.
                EXPECT_EQ(hit.text.Left(20), hit.time.Format("%Y-%m-%d %H:%M:%S "));
                const double second = (hit.time - At(0)).GetTotalSeconds();
                hits.push_back(FormatText("%s %.0f %s", group.name, second, hit.text.Mid(20)).Trim());
            }
        }
        return hits;
    }

    // The reference holds only until the next `Add`, which may move the records.
    BlackBoxItem& Add(int second) { return records.emplace_back(RecordAt(second)); }

    void WatchSpeed(int over, int under) {
        filter.speedSwitch = filter.overSpeedCheck = filter.underSpeedCheck = true;
        filter.overSpeedValue = over;
        filter.underSpeedValue = under;
    }

    std::vector<BlackBoxItem> records;
    std::vector<BlackBoxAlarmRecord> alarms;
    SBlackBoxFilter filter;
    SScanVocabulary vocabulary;
    int stopAtPercent = -1;
    std::vector<int> progress;
};

TEST_F(BlackBoxScan, ReportsEachCrossingOfASpeedLimitOnce) {
    WatchSpeed(60, 10);
    // Reaching the limit counts, and it counts again only after the speed has left it: 60 is a hit
    // at second 2, 62 is not, and 63 at second 5 is one because 20 came between.
    records = RecordsWithSpeeds({70, 50, 60, 62, 20, 63, 10, 5, 11, 0});
    EXPECT_THAT(Hits(), ElementsAre("Speed 0 Over", "Speed 2 Over", "Speed 5 Over", "Speed 6 Under", "Speed 9 Under"));

    // Neither a record without a fix nor the second one of a second counts.
    records[4].gpsValid = 0;
    // With the 20 ignored, 63 continues the excess that 60 began. The 11 now shares second 7 with
    // the 5 and is passed over, so the 0 at second 9 is no new hit either.
    records[8].time = records[7].time;
    EXPECT_THAT(Hits(), ElementsAre("Speed 0 Over", "Speed 2 Over", "Speed 6 Under"));

    filter.overSpeedCheck = false;
    EXPECT_THAT(Hits(), ElementsAre("Speed 6 Under"));
    filter.speedSwitch = false;
    EXPECT_THAT(Hits(), IsEmpty());
}

TEST_F(BlackBoxScan, RoundsSpeedsInTheUnitOfTheLimits) {
    WatchSpeed(60, 0);
    filter.speedUnit = kSpeedMph;
    // Taken as km/h, 95 is 59.03 mph and rounds to 59, while 96 is 59.65 and rounds to the limit
    // of 60.
    records = RecordsWithSpeeds({95, 96});
    EXPECT_THAT(Hits(), ElementsAre("Speed 1 Over"));
}

TEST_F(BlackBoxScan, ReportsTheAxesOfASecondWhenTheyChangeOrFollowAGap) {
    filter.accelerationSwitch = filter.accXCheck = filter.accYCheck = true;
    filter.accXValue = 1;
    filter.accYValue = -0.5;
    // Records of one second give one hit, placed where the first of them was. Signs do not matter:
    // -1 reaches the limit 1, and 0.5 the limit -0.5. Second 1 exceeds on the same axis as second
    // 0 and adds nothing, while second 6 repeats the axis of second 4 but follows a gap.
    Add(0).longitude = 77;
    Add(0).accX = -1;
    Add(1).accX = 2;
    Add(2).accX = 1;
    Add(2).accY = 0.5;
    Add(3).accZ = 9;
    Add(4).accY = 1;
    Add(6).accY = 1;
    Add(7).accX = 5;
    records.back().hasAcceleration = 0;
    Add(8).accX = 1;
    EXPECT_THAT(Hits(), ElementsAre("Acc 0 X", "Acc 2 X,Y", "Acc 4 Y", "Acc 6 Y", "Acc 8 X"));
    EXPECT_EQ(Scan().at(1).items.at(0).longitude, 77);

    Add(9).accX = 1;
    EXPECT_EQ(Hits().back(), "Acc 8 X");
}

TEST_F(BlackBoxScan, ReportsAnActiveInputEveryTenthSecondAndAfterAGap) {
    vocabulary.inputs = {{1, "I1xx", "One"}, {1, "I2yy", "Two"}, {1, "I3", "Unchosen"}};
    // The first two characters decide the kind, so I2zz makes input 1 a `Two`. Input 2 has no
    // kind, and the kind of input 3 is not in the mask.
    vocabulary.defaultInputs = {{"1", "I2zz"}, {"2", ""}, {"3", "I3"}};
    filter.inputSwitch = true;
    filter.inputMask = 0b011;
    for (int second = 0; second < 28; ++second) {
        if (second != 23) {
            BlackBoxItem& record = Add(second);
            record.inputState[0] = second != 25;
            record.inputState[1] = second == 5;
            record.inputState[2] = 1;
        }
    }
    // Hits come 10 seconds apart while the input stays active. The missing second 23 and the
    // inactive second 25 each start a new run, at 24 and 26.
    EXPECT_THAT(Hits(), ElementsAre("Two 0", "Two 10", "Two 20", "Two 24", "Two 26"));

    // Each input takes four bytes. The kinds in the first record go before the defaults and hold
    // for the later records too, so input 2 now shows its single active second, 5.
    std::memcpy(records[0].inputKinds, "I1abI2\0\0I3", 10);
    EXPECT_THAT(Hits(), ElementsAre("One 0", "One 10", "One 20", "One 24", "One 26", "Two 5"));
}

TEST_F(BlackBoxScan, ReportsCrossingTheFence) {
    filter.fenceSwitch = filter.gpsEntry = filter.gpsExit = true;
    filter.fence = kUnitSquare;
    Add(0);
    Add(1).longitude = 0.5;
    Add(2).gpsValid = 0;
    Add(3).longitude = 0.5;
    Add(5).longitude = 0.5;
    Add(6);
    // The record without a fix changes nothing, so second 3 is no new entry. Second 4 is missing,
    // so 5 counts as entering again although no exit was seen.
    EXPECT_THAT(Hits(), ElementsAre("GPS 1 In", "GPS 5 In", "GPS 6 Out"));
    filter.gpsEntry = false;
    EXPECT_THAT(Hits(), ElementsAre("GPS 6 Out"));
}

TEST_F(BlackBoxScan, SortsAlarmsIntoTheChosenGroups) {
    vocabulary.alarms = {{1, "0", "Any"}, {1, "1", "Unchosen"}, {1, "3", "Three"}, {1, "12", "High"}, {1, "x", "Odd"}};
    vocabulary.alarms.resize(32, {1, "x", "Filler"});
    vocabulary.alarms.push_back({1, "1", "Beyond the mask"});
    vocabulary.alarmTexts = {{"2", "RD"}};
    filter.alarmSwitch = true;
    filter.alarmMask = ~0b10U;
    // Both ends of the window belong to it: 0 and 3600 are in, -1 and 3601 are out. The alarm with
    // code 3 lands in its own group and in `Any`, the one with code 1 only in `Any`, as the mask
    // leaves its group out.
    alarms = {{"early", 3, "", At(-1)}, {"2", 0, "", At(0)},        {"2", 3, "Y", At(1)},
              {"text", 1, "", At(2)},   {"2", 12, "sub", At(3600)}, {"late", 3, "", At(3601)}};
    EXPECT_THAT(Hits(), ElementsAre("Any 0 RD", "Any 1 ACC-Y", "Any 2 text", "Any 3600 sub", "Three 1 ACC-Y"));
    EXPECT_EQ(Scan().size(), 2U + 3U);
}

TEST_F(BlackBoxScan, KeepsToWholeSecondsOfTheWindowAndPassesOverImpossibleTimes) {
    WatchSpeed(60, 10);
    records = RecordsWithSpeeds({70, 0, 70, 0, 70, 0});
    records[2].time.wMonth = 13;
    records[3].time.wSecond = 60;
    filter.start = At(1.001);
    filter.end = At(3.999);
    // The window widens to seconds 1 to 4. The records at 2 and 3 have impossible times, so the 70
    // at second 4 comes straight after the 0 at second 1.
    EXPECT_THAT(Hits(), ElementsAre("Speed 1 Under", "Speed 4 Over"));
}

TEST_F(BlackBoxScan, ReportsEachPercentOnceAndStopsWhenAsked) {
    records = RecordsWithSpeeds(std::vector(1000, 30));
    Scan();
    // The reports run from 2 to 100, which makes 99.
    EXPECT_EQ(progress.size(), 99U);
    EXPECT_EQ(progress.back(), 100);

    progress.clear();
    stopAtPercent = 4;
    Scan();
    EXPECT_THAT(progress, ElementsAre(2, 3, 4));
}

TEST(Fence, HoldsItsLeftAndLowerEdges) {
    const std::pair<SGpsPoint, bool> cases[] = {{{0.5, 0.5}, true}, {{1.5, 0.5}, false}, {{-1, 0.5}, false},
                                                {{0, 0.5}, true},   {{1, 0.5}, false},   {{0.5, 1}, false},
                                                {{0.5, 0}, true}};
    // An area without points and one of two points enclose nothing, and must not disturb the
    // answer for the square.
    const MapAreas areas = {{"empty", {}}, {"line", {{2, 0}, {2, 1}}}, {"square", kUnitSquare}};
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(IsPointInAnyArea(point.longitude, point.latitude, &areas), inside) << FormatAreaText({point});
    }
}

TEST(Fence, FollowsSlantedEdges) {
    // At longitude 11 the edges lie at latitudes 9 and 11, so 9.1 and 10.9 are inside, 8.9 and
    // 11.1 outside.
    const std::vector<SGpsPoint> diamond = {{10, 8}, {12, 10}, {10, 12}, {8, 10}};
    // Just inside and just outside each edge, then the left and the right corner.
    const std::pair<SGpsPoint, bool> cases[] = {
        {{11, 9.1}, true},  {{11, 8.9}, false}, {{11, 10.9}, true}, {{11, 11.1}, false}, {{9, 10.9}, true},
        {{9, 11.1}, false}, {{9, 9.1}, true},   {{9, 8.9}, false},  {{8, 10}, true},     {{12, 10}, false}};
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(IsPointInPolygon(point.longitude, point.latitude, &diamond), inside) << FormatAreaText({point});
    }
}

TEST(Fence, IsReadUpToAFault) {
    const std::vector<SGpsPoint> two = {{10.5, -20.25}, {3, 4}};
    // Both `;` and `,` may part the pairs. An unclosed pair, a single number or a `nan` ends the
    // reading: the pairs before it are kept, and the (6,7) behind it is not read.
    for (const char* text : {"(10.5,-20.25);(3,4);", "(10.5,-20.25),(3,4)", "(10.5,-20.25);(3,4);(5,6",
                             "(10.5,-20.25);(3,4);(5);(6,7);", "(10.5,-20.25);(3,4);(nan,1);"}) {
        EXPECT_EQ(ParseAreaText(text), two) << text;
    }
}

TEST(RecordingRanges, AreSortedAndJoinedWhereTheyTouch) {
    // Times count in whole seconds, so 100.4 becomes 100 and joins the range that ends there. The
    // range from 310 to 320 lies within a longer one and must not shorten it.
    std::vector<TimeRange> ranges = {{At(300), At(400)}, {At(100.4), At(200)}, {At(0), At(100)}, {At(310), At(320)}};
    MergeTimeRanges(ranges);
    TimeRange found;
    // 200.6 rounds to 201, just past the end, while 200.4 rounds to 200 and is found.
    EXPECT_FALSE(FindTimeRange(found, At(200.6), ranges));
    ASSERT_TRUE(FindTimeRange(found, At(200.4), ranges));
    EXPECT_TRUE(found.start == At(0) && found.end == At(200));
    ASSERT_TRUE(FindTimeRange(found, At(315), ranges));
    EXPECT_TRUE(found.start == At(300) && found.end == At(400));
}
