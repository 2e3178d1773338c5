/*
 * Checks the window that edits the time plans of an alarm. `Edit` hands it a list of plans and 8
 * channels, lets a script act as the user and reads the list back after Ok. `Plan` builds a plan
 * with one section on one day, as input or as the expected outcome.
 */
#include "dkumorview/devices/alarms/AlarmPlans.h"
#include "dkumorview/devices/alarms/DlgAlarmTimeSel.h"
#include "uisupport/UiTest.h"
#include "uisupport/WeekPanel.h"

using testing::ElementsAre;

class AlarmTimeDialog : public UiTest {
protected:
    static std::vector<SChannelTime> Edit(std::vector<SChannelTime> plans, bool isPerChannel, const Script& script) {
        CDlgAlarmTimeSel dialog;
        dialog.SetChannelTime(&plans, isPerChannel, 8);
        RunWindow([&] { EXPECT_EQ(dialog.ShowModal(), 1); }, script);
        dialog.GetChannelTime(&plans);
        return plans;
    }

    static SChannelTime Plan(std::vector<int> channels, int day, RecordSection section) {
        SChannelTime plan;
        plan.vecChannel = std::move(channels);
        plan.vecWeek.resize(kDaysPerWeek);
        plan.vecWeek[day] = {section};
        return plan;
    }
};

TEST_F(AlarmTimeDialog, KeepsEachPlanAndItsNumberWhileOthersComeAndGo) {
    // Channels count from 0 here and from 1 in the window, so 0 and 7 show as rows 1 and 8.
    const SChannelTime untouched = Plan({0, 7}, 6, {61, 86399, 3});
    // Channel 20 lies beyond the 8 on offer, and the script never picks this plan, so it must come
    // back whole.
    SChannelTime unseen = Plan({20}, 0, Hours(1, 2));
    unseen.szName[0] = 'x';
    const auto plans = Edit({untouched, WholeWeekPlan(8), unseen}, true, [](Ui& ui) {
        ui.Pick("comb_idx", "1");
        ui.Click("del");
        EXPECT_THAT(ui.TickedRows("ch_sel"), ElementsAre("1", "8"));
        ui.Click("add");
        // The new plan gets 3 and not the freed 1, so the others keep their numbers.
        EXPECT_THAT(ui.Items("comb_idx"), ElementsAre("0", "2", "3"));
        ui.Tick("ch_sel", "3");
        DragOverWeek(ui.Reach("week_plan"), {{1, 8}, {1, 12}});
        ui.Pick("comb_idx", "0");
        ui.Click("Ok");
    });
    EXPECT_THAT(plans, ElementsAre(untouched, unseen, Plan({2}, 1, Hours(8, 12))));
}

TEST_F(AlarmTimeDialog, NeedsOnePlan) {
    const auto plans = Edit({WholeWeekPlan(8)}, true, [](Ui& ui) {
        ui.Click("del");
        // No plan is left, so a further delete must do nothing.
        ui.Click("del");
        EXPECT_FALSE(ui.IsEnabled("week_plan") || ui.IsEnabled("ch_sel"));
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("DevAlarm_ONE_PLAN"));
        ui.Click("add");
        ui.Tick("ch_sel", "1");
        DragOverWeek(ui.Reach("week_plan"), {{0, 0}, {0, 6}});
        ui.Click("Ok");
    });
    EXPECT_THAT(plans, ElementsAre(Plan({0}, 0, Hours(0, 6))));
}

TEST_F(AlarmTimeDialog, AShortPlanWithoutChannelsTakesNoDaysFromTheOneShownBefore) {
    SChannelTime mondayOnly = Plan({4}, 0, Hours(3, 4));
    // One day in place of seven: the other six must come out empty and not take over the days of
    // plan 0. Channel 4 is dropped, as these plans are not per channel.
    mondayOnly.vecWeek.resize(1);
    const auto plans = Edit({WholeWeekPlan(0), mondayOnly}, false, [](Ui& ui) {
        ui.Pick("comb_idx", "1");
        EXPECT_FALSE(ui.IsVisible("tb_channel"));
        ui.Click("Ok");
    });
    EXPECT_THAT(plans, ElementsAre(WholeWeekPlan(0), Plan({}, 0, Hours(3, 4))));
}
