/*
 * Drives the alarm settings page through its lists and buttons and checks the alarm configuration
 * behind it. The fixture fills that configuration before a test opens the page, so the rows come
 * from known data: one extra level, a main type set to it, and two sub types of the same name.
 * Each test then compares the rows, or `Alarms()` itself, with what should follow.
 */
#include "dkumorview/include/IKuMainConfigItem.h"
#include "registry/ClassFactory.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;

class AlarmPage : public UiTest {
protected:
    AlarmPage() {
        LogInAsAdmin();
        SAlarmLevel level;
        level.strSid = level.strName = "Urgent";
        Alarms().AddAlarmLevel(level);
        Alarms().SetAlarmLevel("Dvr_exigencyb", "Urgent");
        // No device called Gone is added here, which the last step of
        // `ActsOnTheSelectedRowAndOnNoOther` relies on. The empty level of the second sub type is
        // shown as Default.
        Alarms().AddAlarmSub("Dvr_move", "Night", "Urgent", {"Gone"}, {});
        Alarms().AddAlarmSub("Dvr_move", "Night", "", {"Gone"}, {});
    }
};

TEST_F(AlarmPage, HoldsTheLockForAsLongAsItLives) {
    {
        const ShownPanel page("UserDlgConfigAlarm");
        EXPECT_EQ(page.Element().GetName(), "AlarmConfig");
        // Creating a second object of the same class must not cost the page its lock.
        CreateObject<IKuMainConfigItem>("UserDlgConfigAlarm");
        EXPECT_TRUE(Alarms().IsLocked());
    }
    EXPECT_FALSE(Alarms().IsLocked());
}

TEST_F(AlarmPage, DeletingALevelMovesListedAndUnlistedAlarmsToTheDefaultOne) {
    ShownPanel page("UserDlgConfigAlarm");
    EXPECT_THAT(page.Rows("List"), ElementsAre("Night | Urgent", "Night | Default"));
    page.ClickRow("AlarmLevel", "Default");
    EXPECT_FALSE(page.IsEnabled("DeleteAlarmLevel"));
    page.ClickRow("AlarmLevel", "Urgent");
    page.Click("DeleteAlarmLevel");
    EXPECT_THAT(page.Rows("AlarmLevel"), ElementsAre("Default"));
    EXPECT_THAT(page.Rows("List"), ElementsAre("Night | Default", "Night | Default"));
    // This main type has no row in the list, so only the configuration shows that it moved too.
    EXPECT_EQ(Alarms().GetAlarmLevel("Dvr_exigencyb"), Alarms().GetDefaultLevel()->strSid);
}

TEST_F(AlarmPage, ListsMainTypesWithoutTimePlansAndOnlyLetsThemMove) {
    Settings().SetIniDataUser("Alarm", "AlarmChannelTime", 0);
    ShownPanel page("UserDlgConfigAlarm");
    const CStringArray rows = page.Rows("List");
    // The two extra rows are the sub types from the fixture, which come after the main types.
    ASSERT_EQ(rows.size(), kDvrAlarmTypeKeys.size() + 2);
    EXPECT_EQ(rows[1], Text("AlarmType_Dvr_exigencyb") + " | Urgent");
    EXPECT_EQ(rows.back(), "Night | Default");

    page.ClickRow("List", Text("AlarmType_Dvr_speed"));
    EXPECT_FALSE(page.IsEnabled("ModifyAlarmType") || page.IsEnabled("DeleteAlarmType"));
    page.ClickRow("AlarmLevel", "Urgent");
    page.Click("MoveTo");
    EXPECT_THAT(page.Rows("List"), testing::Contains(Text("AlarmType_Dvr_speed") + " | Urgent"));
    page.ClickRow("List", "Night");
    EXPECT_TRUE(page.IsEnabled("ModifyAlarmType") && page.IsEnabled("DeleteAlarmType"));
}

TEST_F(AlarmPage, ActsOnTheSelectedRowAndOnNoOther) {
    ShownPanel page("UserDlgConfigAlarm");
    // Nothing is selected yet, so these clicks must leave levels and sub types as they are.
    for (const char* button :
         {"ModifyAlarmLevel", "DeleteAlarmLevel", "MoveTo", "ModifyAlarmType", "DeleteAlarmType"}) {
        page.Click(button);
    }
    RunWindow([&] { page.DoubleClickRow("AlarmLevel", "Urgent"); },
              [](Ui& level) {
                  EXPECT_EQ(level.Text("AlarmName"), "Urgent");
                  level.Click("Cancel");
              });
    // Both rows are called Night, so the row is picked by its index.
    page.ClickRow("List", 1);
    page.Click("DeleteAlarmType");
    EXPECT_THAT(page.Rows("List"), ElementsAre("Night | Urgent"));
    page.ClickRow("List", 0);
    // The one device of this sub type does not exist, so the sub type is reported and deleted
    // instead of being opened.
    EXPECT_EQ(page.ClickForMessage("ModifyAlarmType"), Text("DevAlarm_NO_DEV"));
    EXPECT_THAT(page.Rows("List"), ElementsAre());
}

TEST_F(AlarmPage, SaysSoWhenItCannotSave) {
    const ShownPanel page("UserDlgConfigAlarm");
    system.diskFull = true;
    EXPECT_EQ(MessageOf([&] { EXPECT_EQ(page.As<IKuMainConfigItem>().SaveData(), kConfigNotSaved); }),
              Text("Sys_OperationFaild"));
    system.diskFull = false;
    EXPECT_EQ(page.As<IKuMainConfigItem>().SaveData(), kConfigSaved);
}
