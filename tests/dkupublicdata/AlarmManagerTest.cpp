/*
 * Tests the alarm settings of a user: levels, the level assigned to each alarm, and sub-types with
 * their devices and time plans. Every test starts as the administrator with an extra level,
 * "Urgent". Changes live in memory until they are written to the current user's folder, and
 * logging in or reading brings them back from there. The tests therefore write, restart or log in
 * again, and compare.
 */
#include <gmock/gmock.h>

#include "support/Fakes.h"
#include "support/FreshData.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AlarmSettings : public ::testing::Test {
protected:
    AlarmSettings() {
        LogInAsAdmin();
        SAlarmLevel level;
        level.strSid = "Urgent";
        level.nShowTime = 120;
        level.bPlaySound = 1;
        level.strSoundPath = "/sounds/警报.wav";
        // A late channel, checked after the restart together with its neighbour 38, so that a
        // shift by one would show.
        level.arChannel[39] = 1;
        EXPECT_TRUE(Alarms().AddAlarmLevel(level));
    }

    static CStringArray Levels() {
        CStringArray keys;
        Alarms().GetAlarmLevel(keys);
        return keys;
    }

    static bool Write() { return Alarms().Write(Settings().GetPathUser()); }

    // Built before the constructor's body runs, so the login there already finds it.
    FreshData data;
};

TEST_F(AlarmSettings, SurviveARestartForTheirUserAlone) {
    // A whole day of 86400 seconds, a day without times, times out of order, and a second plan
    // that is entirely empty: all must come back unchanged.
    const std::vector<SChannelTime> plans = {{"s1", {0, 15}, {{{0, 86400, 1}}, {}, {{7201, 9000, 2}, {1, 2, 1}}}}, {}};
    const CString id = Alarms().AddAlarmSub("Dvr_move", "Night", "Urgent", {"D1"}, {});
    // Replaces the single device given above, and the order D2, D1 must be kept.
    EXPECT_TRUE(Alarms().SetAlarmSubIds(id, {"D2", "D1"}, plans));
    EXPECT_TRUE(Alarms().SetAlarmLevel("Dvr_fence", "Urgent"));
    ASSERT_TRUE(Write());
    data.Restart();

    LogInAsOperator("kim");
    // The default level is there without being added, and nothing of the administrator's is seen.
    EXPECT_THAT(Levels(), ElementsAre("Default"));
    LogInAsAdmin();
    ASSERT_THAT(Levels(), ElementsAre("Default", "Urgent"));
    const SAlarmLevel& level = *Alarms().GetAlarmLevelData("Urgent");
    EXPECT_EQ(
        std::tuple(level.nShowTime, level.bPlaySound, level.strSoundPath, level.arChannel[38], level.arChannel[39]),
        std::tuple(120, 1, "/sounds/警报.wav", 0, 1));
    EXPECT_EQ(Alarms().GetAlarmLevel("Dvr_fence"), "Urgent");
    EXPECT_EQ(std::tuple(Alarms().GetAlarmSubName(id), Alarms().GetAlarmSubAlarmMain(id), Alarms().GetAlarmLevel(id)),
              std::tuple("Night", "Dvr_move", "Urgent"));
    CStringArray devices;
    Alarms().GetAlarmSubIds(id, devices);
    EXPECT_THAT(devices, ElementsAre("D2", "D1"));
    EXPECT_EQ(Alarms().GetAlarmTimeCh(id), plans);
}

TEST_F(AlarmSettings, DeletingALevelMovesItsAlarmsToTheDefaultOne) {
    const CString id = Alarms().AddAlarmSub("Dvr_move", "Night", "Urgent", {}, {});
    Alarms().SetAlarmLevel("Dvr_fence", "Urgent");
    // Refused because the key is taken.
    EXPECT_FALSE(Alarms().AddAlarmLevel(*Alarms().GetAlarmLevelData("Urgent")));
    // The default level cannot be deleted, since the alarms of a deleted level move to it.
    EXPECT_FALSE(Alarms().DeleteAlarmLevel(Alarms().GetDefaultLevel()->strSid));

    EXPECT_TRUE(Alarms().DeleteAlarmLevel("Urgent"));
    // A level that no longer exists is refused, and the alarm keeps the default.
    EXPECT_FALSE(Alarms().SetAlarmLevel(id, "Urgent"));
    EXPECT_EQ(Alarms().GetAlarmLevel(id), "Default");
    EXPECT_EQ(Alarms().GetAlarmLevel("Dvr_fence"), "Default");
}

TEST_F(AlarmSettings, SubTypesOfOneNameStayApart) {
    // Has one empty plan, so that there is something to lose when the sub-type is deleted.
    const CString first = Alarms().AddAlarmSub("Dvr_move", "Night", "Urgent", {}, {{}});
    const CString second = Alarms().AddAlarmSub("Dvr_cover", "Night", "Urgent", {}, {});
    EXPECT_FALSE(Alarms().IsAlarmMain(first));
    EXPECT_TRUE(Alarms().DeleteAlarmSub(first));
    EXPECT_THAT(Alarms().GetAlarmTimeCh(first), IsEmpty());
    ASSERT_TRUE(Write());
    EXPECT_TRUE(Alarms().Read(Settings().GetPathUser()));

    CStringArray ids;
    Alarms().GetAlarmSub(ids);
    // The deleted sub-type must not return from the file, while the other one of the same name
    // does.
    EXPECT_THAT(ids, ElementsAre(second));
}

TEST_F(AlarmSettings, AFailedWriteAndADamagedFileAreReported) {
    ASSERT_TRUE(Write());
    {
        // In a block of its own, so that the full disk ends with it.
        FakeSystem system;
        system.diskFull = true;
        EXPECT_FALSE(Write());
    }
    CString text = data.ReadConfig("admin/alarms.json");
    // Exactly one replacement proves that the name was in the file and that it is now damaged.
    ASSERT_EQ(text.Replace("subTypes", "sub"), 1);
    data.WriteConfig("admin/alarms.json", text.Str());
    // Logging in again reads the damaged file, which leaves only the default level.
    LogInAsAdmin();

    EXPECT_THAT(GetDamagedFiles(), ElementsAre(data.ConfigPath("admin/alarms.json")));
    EXPECT_THAT(Levels(), ElementsAre("Default"));
    // Writing is refused after a damaged read. Otherwise the defaults would overwrite what can
    // still be recovered from the file.
    EXPECT_FALSE(Write());
    EXPECT_EQ(data.ReadConfig("admin/alarms.json"), text);
}

}  // namespace
