/*
 * Tests the configuration window, first with scripted pages and then with the real alarm page. The
 * scripted pages are registered by name, take their answers from one shared array and write each
 * call to one shared log, which the tests compare as a whole string. That fixes the order of
 * checking, saving, cancelling and ending across pages. The last test configures alarms through
 * the window, restarts the library and reads the result back from both the store and the window.
 */
#include <QTabWidget>

#include "kumain/configuration/ConfigurationWindow.h"
#include "pavlune/ThemeControlUserBase.h"
#include "registry/DVRObject.h"
#include "uisupport/UiTest.h"
#include "uisupport/WeekPanel.h"

using testing::ElementsAre;

namespace {

// The defaults describe a page without trouble: enabled, no fault, saved with nothing to apply.
struct SPageScript {
    int isEnabled = 1;
    CString fault;
    int saveResult = kConfigSaved;
};

// The window makes its pages from their names, so a test never holds a page object. It reaches
// them through these globals, where the page's number is the index.
SPageScript g_scripts[3];
CString g_calls;

/// A page that answers as its script says, and notes each call with its number.
template <int N>
class CScriptedPage final : public CDVRObject<CScriptedPage<N>, CThemeControlUserBase>, public IKuMainConfigItem {
public:
    int LoadConfig(IDVRStream*) override { return this->InitElement(); }
    int CreateElement(IThemeElement*) override {
        Note("create");
        m_field = this->CreateChildElement("TextBox");
        m_field->SetName(FormatText("Field%d", N));
        return 1;
    }

    IThemeElement* GetElement() override { return this; }
    CString GetName() override { return FormatText("Page%d", N); }
    CString GetTitle() override { return GetName(); }
    void InitData() override { Note("init"); }
    // An empty fault passes. Otherwise the window gets the message together with the field that it
    // should focus.
    int CheckData(CString& message, IThemeElement*& field) override {
        Note("check");
        message = g_scripts[N].fault;
        field = m_field;
        return message.IsEmpty();
    }
    int SaveData() override {
        Note("save");
        return g_scripts[N].saveResult;
    }
    void CancelData() override { Note("cancel"); }
    void SetMainObject(IKuMainObject*, IKuMainTabContainer*) override { Note("host"); }
    void UnInitData() override { Note("end"); }
    int IsEnabled() override { return g_scripts[N].isEnabled; }

private:
    // Adds the call, the page's number and a space, as in "check1 ".
    static void Note(const char* call) { g_calls += FormatText("%s%d ", call, N); }

    IThemeElement* m_field = nullptr;
};

// The names registered here are those that the tests pass to `Configure`.
IDVRClassObjectImp<CScriptedPage<0>> g_page0("Page0");
IDVRClassObjectImp<CScriptedPage<1>> g_page1("Page1");
IDVRClassObjectImp<CScriptedPage<2>> g_page2("Page2");

}  // namespace

class ConfigurationWindow : public UiTest {
protected:
    ConfigurationWindow() {
        // The globals outlive a test, so both the answers and the log start afresh each time.
        std::ranges::fill(g_scripts, SPageScript());
        g_calls.Empty();
    }

    /// Returns whether the host has something to apply.
    static bool Configure(const std::vector<const char*>& pages, const Script& script) {
        CConfigurationWindow window(pages, nullptr, nullptr);
        RunWindow([&] { window.exec(); }, script);
        // Asked after `exec` has returned, when the pages have had their chance to save.
        return window.HasChangesToApply();
    }

    static QTabWidget& Tabs(Ui& ui) { return dynamic_cast<QTabWidget&>(ui.Find("Pages")); }
};

TEST_F(ConfigurationWindow, ChecksAllPagesThenSavesAllAndSkipsOneThatIsNotEnabled) {
    // The fault would stop the saving if this page were checked, so a successful save proves that
    // it was skipped.
    g_scripts[0] = {0, "never checked"};
    g_scripts[1].saveResult = kConfigSavedToApply;
    EXPECT_TRUE(Configure({"Page0", "NoSuchPage", "Page1", "Page2"}, [](Ui& ui) {
        EXPECT_FALSE(Tabs(ui).isTabEnabled(0));
        EXPECT_EQ(Tabs(ui).currentIndex(), 1);
        ui.Press(Key::kEnter);
    }));
    // The unknown page adds nothing and leaves no gap. The page that is not enabled is still
    // created and ended, but neither checked nor saved. As the whole log is compared, an
    // additional call would fail as well.
    EXPECT_EQ(g_calls, "host0 create0 host1 create1 host2 create2 check1 check2 save1 save2 end0 end1 end2 ");
}

TEST_F(ConfigurationWindow, AFailedCheckShowsItsPageMessageAndFieldAndSavesNothing) {
    // The percent sign shows that the message is displayed as it is and not used as a format.
    g_scripts[1].fault = "100% wrong";
    EXPECT_FALSE(Configure({"Page0", "Page1", "Page2"}, [](Ui& ui) {
        // Drops the calls made while the window opened, so that the log starts with the check.
        g_calls.Empty();
        EXPECT_EQ(ui.ClickForMessage("Ok"), "100% wrong");
        EXPECT_TRUE(ui.IsVisible("Field1"));
        EXPECT_EQ(ui.Focused(), "Field1");
        ui.RequestClose();
    }));
    // Page 2 is not checked once page 1 has failed, but closing still cancels and ends all three.
    EXPECT_EQ(g_calls, "check0 check1 cancel0 cancel1 cancel2 end0 end1 end2 ");
}

TEST_F(ConfigurationWindow, StaysOpenOnAPageThatCouldNotSaveAndStillAppliesWhatWasSaved) {
    g_scripts[0].saveResult = kConfigSavedToApply;
    g_scripts[1].saveResult = kConfigNotSaved;
    EXPECT_TRUE(Configure({"Page0", "Page1"}, [](Ui& ui) {
        ui.Click("Ok");
        EXPECT_TRUE(ui.IsVisible("Field1"));
        // Page 0 has been saved already, so cancelling now must still report something to apply.
        ui.Click("Cancel");
    }));
}

TEST_F(ConfigurationWindow, ALevelAndASubTypeWithTwoPlansSurviveARestart) {
    SDataGroupInfo* depot = AddGroup("Depot");
    for (const CString number : {"1", "2", "3"}) {
        AddDevice("D" + number, AddVehicle("Bus" + number, depot));
    }
    ASSERT_TRUE(Store().WriteData());
    LogInAsAdmin();
    // The file that `SetSoundPath` gets; it is read back below as the level's sound.
    desktop.choice = "/sounds/horn.wav";

    const Script addLevel = [](Ui& ui) {
        ui.Type("AlarmName", "紧急");
        ui.Check("IsPlaySound");
        ui.Click("SetSoundPath");
        ui.Check("IsOpenVideo");
        ui.Check("SpecifiedChannel");
        ui.ClickForWindow("SetChannel", [](Ui& picker) {
            // Ticked as 4 and then 2, but expected below as "2,4": the order of ticking does not
            // matter.
            picker.Tick("ChannelList", "4");
            picker.Tick("ChannelList", "2");
            picker.Click("Ok");
        });
        ui.Click("Ok");
    };
    const Script addSubType = [](Ui& ui) {
        ui.Pick("AlarmType", Text("AlarmType_Dvr_move"));
        ui.Type("AlarmSubTypeName", "Night");
        ui.Tick("StationTree", "Depot");
        ui.ClickForWindow("adv", [](Ui& plans) {
            // The corners are day and hour. The drag takes 6 to 22 out of all seven days, which
            // leaves 0 to 6 and 22 to 24.
            DragOverWeek(plans.Reach("week_plan"), {{0, 6}, {6, 22}});
            plans.Click("add");
            plans.Tick("ch_sel", "3");
            // In the added plan the drag covers day 6 alone, and there it puts the hours 6 to 22
            // in.
            DragOverWeek(plans.Reach("week_plan"), {{6, 6}, {6, 22}});
            plans.Click("Ok");
        });
        ui.Click("Ok");
    };
    Configure({"UserDlgConfigAlarm"}, [&](Ui& ui) {
        ui.ClickForWindow("AddAlarmLevel", addLevel);
        ui.ClickForWindow("AddAlarmType", addSubType);
        ui.ClickRow("AlarmLevel", "紧急");
        ui.ClickRow("List", "Night");
        // Moves the chosen sub type to the chosen level, so both rows have to be selected first.
        ui.Click("MoveTo");
        ui.Click("Ok");
    });

    data.Restart();
    LogInAsAdmin();
    CStringArray ids, devices;
    Alarms().GetAlarmSub(ids);
    Alarms().GetAlarmSubIds(ids.at(0), devices);
    // Only the group was ticked, yet the recorders of its three vehicles are stored one by one.
    EXPECT_THAT(devices, ElementsAre("D1", "D2", "D3"));
    const std::vector<SChannelTime> plans = Alarms().GetAlarmTimeCh(ids[0]);
    ASSERT_EQ(plans.size(), 2U);
    EXPECT_EQ(plans[0].vecWeek, std::vector(7, std::list{Hours(0, 6), Hours(22, 24)}));
    // Channels are stored from 0, so the one ticked as "3" is 2 here.
    EXPECT_THAT(plans[1].vecChannel, ElementsAre(2));
    EXPECT_THAT(plans[1].vecWeek.at(6), ElementsAre(Hours(6, 22)));

    Configure({"UserDlgConfigAlarm"}, [](Ui& ui) {
        EXPECT_THAT(ui.Rows("List"), ElementsAre("Night | 紧急"));
        ui.ClickRow("AlarmLevel", "紧急");
        ui.ClickForWindow("ModifyAlarmLevel", [](Ui& level) {
            EXPECT_TRUE(level.IsChecked("IsPlaySound"));
            EXPECT_EQ(level.Text("SoundPath"), "/sounds/horn.wav");
            EXPECT_EQ(level.Text("OpenChannel"), "2,4");
            level.Click("Cancel");
        });
        ui.ClickRow("AlarmLevel", "紧急");
        // Deleting a level keeps the sub types that used it; they fall back to the default level.
        ui.Click("DeleteAlarmLevel");
        EXPECT_THAT(ui.Rows("List"), ElementsAre("Night | " + Text("Sys_Default")));
        ui.Click("Ok");
    });
}
