/*
 * Plays a user at the black box search dialog and at the colour settings, then checks the filter
 * and the settings file that result. Run shows the dialog on the shared filter while a script
 * operates it, and gives 1 after a search and 0 after cancelling. Saved reads the settings file
 * back, so a test can tell whether a step wrote to it. What one Run stores is what the next one in
 * the same test opens with, so the order of runs matters.
 */
#include "BlackBoxData.h"
#include "classlib/File.h"
#include "dkumorview/include/IUserColorConfigPanel.h"
#include "dkumorview/recordings/blackbox/DlgColorConfig.h"
#include "dkumorview/recordings/blackbox/KuDlgSearchBlackBoxConfig.h"
#include "uisupport/CalendarUi.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;

class SearchDialog : public UiTest {
protected:
    // Every test starts from the template's settings and a filter of one hour, which the dialog
    // shows as 08:00:00 to 09:00:00 on 5 March 2024.
    SearchDialog() {
        settings.RefreshFromTemplate();
        filter.start = At(0);
        filter.end = At(3600);
    }

    int Run(const Script& script) {
        // Show gives 0 or 1 in these tests, so a -1 coming back means that it never returned a
        // result.
        int result = -1;
        RunWindow([&] { result = CKuDlgSearchBlackBoxConfig().Show(&filter, 0, 0, 1); }, script);
        return result;
    }

    // The suffix picks a neighbouring file such as the ".bak" copy. A file that cannot be read
    // counts as empty text.
    std::string Saved(const CString& suffix = {}) {
        return CFile::ReadAll(settings.GetPathName() + suffix).value_or("");
    }

    CBlackBoxSettings settings;
    SBlackBoxFilter filter;
};

TEST_F(SearchDialog, AnotherVersionOfTheSettingsIsReplacedOnlyOnceItHasBeenKept) {
    const std::string shipped = Saved();
    // The version still matches the template here, so refreshing must keep the user's own area.
    settings.SetData("GPS", "Depot", "(1,2);");
    settings.RefreshFromTemplate();
    EXPECT_EQ(LoadMapAreas(settings).size(), 1U);

    settings.SetData("Config", "Version", "1.00");
    const std::string own = Saved();
    // A folder under the backup's name makes it impossible to keep the old file, and the refresh
    // must then leave the settings as they are.
    ASSERT_TRUE(CFile::CreateFolder(settings.GetPathName() + ".bak"));
    settings.RefreshFromTemplate();
    EXPECT_EQ(Saved(), own);

    // std::remove also deletes an empty folder, which clears the way for the backup. The next
    // refresh may then replace the file.
    std::remove((settings.GetPathName() + ".bak").GetString());
    settings.RefreshFromTemplate();
    EXPECT_EQ(Saved(), shipped);
    EXPECT_EQ(Saved(".bak"), own);
}

TEST_F(SearchDialog, FillsTheFilterAndRemembersTheConditions) {
    // The dialog has to hand this value back unchanged, as checked after the search.
    filter.dataSourceValue = 7;
    EXPECT_EQ(1, Run([](Ui& ui) {
                  EXPECT_EQ(ui.Text("StartDate") + " " + ui.Text("EndTime"), "03-05-2024 09:00:00");
                  // The end date starts on 5 March. Moving the start past it drags the end along,
                  // so both show 7 March after the second pick.
                  for (const char* day : {"2024-03-06", "2024-03-07"}) {
                      ui.DropDown("StartDate");
                      ClickDay(ui, "Filter_StartCalendar", day);
                  }
                  EXPECT_EQ(ui.Text("StartDate") + " " + ui.Text("EndDate"), "03-07-2024 03-07-2024");
                  // Start and end are now the same second, two days (2 * 86400 s) after At(0). A
                  // range of no length is accepted.
                  ui.Type("EndTime", "08:00:00");
                  // The largest speed that is accepted; 65536 is refused in the next test.
                  ui.Type("OverSpeedValue", "65535");
                  EXPECT_FALSE(ui.IsEnabled("UnderSpeedValue"));
                  ui.Check("UnderSpeedCheck");
                  // The unit may be typed along with the number, and only 12 reaches the filter.
                  ui.Type("UnderSpeedValue", "12 km/h");
                  ui.Type("ACC_YValue", "-0.25");
                  // The other five alarms are ticked already, so this one completes the set and
                  // ticks the box for all. Unticking number 2 then clears bit 2, which gives the
                  // mask 0b111011.
                  ui.Check("AlarmCheck0");
                  EXPECT_TRUE(ui.IsChecked("SelectAllAlarms"));
                  ui.Check("AlarmCheck2", false);
                  EXPECT_FALSE(ui.IsChecked("SelectAllAlarms") || ui.IsVisible("InputCheck6"));
                  ui.Check("SelectAllInputs");
                  // Switching the inputs off disables their boxes but keeps the ticks, so the mask
                  // stays 0b111111.
                  ui.Check("InputSwitch", false);
                  EXPECT_FALSE(ui.IsEnabled("InputCheck0") || ui.IsEnabled("SelectAllInputs"));
                  ui.Click("Search");
              }));
    EXPECT_TRUE(filter.start == At(2 * 86400) && filter.end == filter.start && filter.dataSourceValue == 7);
    EXPECT_TRUE(filter.underSpeedCheck && filter.underSpeedValue == 12 && filter.overSpeedValue == 65535);
    EXPECT_TRUE(filter.accYCheck && filter.accYValue == -0.25F && !filter.accZCheck);
    EXPECT_TRUE(filter.alarmSwitch && filter.alarmMask == 0b111011 && !filter.inputSwitch &&
                filter.inputMask == 0b111111);

    EXPECT_EQ(0, Run([](Ui& ui) {
                  EXPECT_EQ(ui.Text("UnderSpeedValue"), "12 km/h");
                  EXPECT_TRUE(ui.IsEnabled("UnderSpeedValue") && ui.IsChecked("SelectAllInputs"));
                  EXPECT_FALSE(ui.IsChecked("AlarmCheck2") || ui.IsEnabled("InputCheck0"));
                  ui.Click("Cancel");
              }));
}

TEST_F(SearchDialog, RefusesBadInputAndAFailedSaveAndChangesNothing) {
    const CString wrong = Text("Sys_DataWrong");
    const CString speedOrder = FormatText(Text("SearchBlackBox_Tip3"), Text("Sys_OverSpeed"), Text("Sys_LowSpeed"));
    // Each row breaks one rule: an hour past 23, missing seconds, a speed outside 0 to 65535, an
    // over-speed limit of 5 that conflicts with the low one, and a start one second after the end
    // at 09:00:00.
    const std::tuple<const char*, const char*, CString> cases[] = {
        {"StartTime", "24:00:00", wrong},    {"EndTime", "9:00", wrong},
        {"OverSpeedValue", "65536", wrong},  {"OverSpeedValue", "-1", wrong},
        {"OverSpeedValue", "5", speedOrder}, {"StartTime", "09:00:01", Text("SerachBlackBox_Tip1")}};
    const std::string before = Saved();
    EXPECT_EQ(0, Run([&](Ui& ui) {
                  for (const auto& [field, typed, message] : cases) {
                      // The valid text is put back after each attempt, so that the next row can
                      // fail only through its own field.
                      const CString sound = ui.Text(field);
                      ui.Type(field, typed);
                      EXPECT_THAT(ui.ClickForMessage("Search").Str(), testing::StartsWith(message.Str())) << typed;
                      EXPECT_EQ(ui.Focused(), field);
                      ui.Type(field, sound);
                  }
                  // All fields are valid now, so only the save can fail. The dialog stays open
                  // after the message and has to be closed with Escape.
                  system.diskFull = true;
                  EXPECT_EQ(ui.ClickForMessage("Search"), Text("Sys_OperationFaild"));
                  ui.Press(Key::kEscape);
              }));
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(filter.speedSwitch);
}

TEST_F(SearchDialog, OffersThePickedAreasAndSearchesTheSelectedOne) {
    settings.SetData("GPS", "C", "(3,3);");
    settings.SetData("GPS", "A", "(1,1);");
    settings.SetData("GPS", "B", FormatAreaText(kUnitSquare));
    // Gone has no area. Only C is listed, so the unknown name ends the list and A behind it is
    // dropped although it exists.
    settings.SetData("GPSList", "List", "C;Gone;A");
    settings.SetData("Switch", "Fence", 1);
    Run([&](Ui& ui) {
        EXPECT_THAT(ui.Rows("GPSList"), ElementsAre("C"));
        // Cancel comes first: its ticks must be forgotten, so the second picker opens with C alone
        // ticked again.
        for (const char* answer : {"Cancel", "Ok"}) {
            ui.ClickForWindow("Add", [&](Ui& picker) {
                EXPECT_THAT(picker.TickedRows("CheckButtonList"), ElementsAre("C"));
                picker.Tick("CheckButtonList", "B");
                picker.Tick("CheckButtonList", "A");
                picker.Click(answer);
            });
        }
        EXPECT_THAT(ui.Rows("GPSList"), ElementsAre("A", "B", "C"));
        // Removing A leaves no row selected, so the second click has nothing to remove and B and C
        // stay.
        ui.Click("Remove");
        ui.Click("Remove");
        ui.ClickRow("GPSList", "B");
        // A click on the empty space must not undo the selection of B, whose square becomes the
        // fence.
        ui.ClickBesideRows("GPSList");
        ui.Click("Search");
    });
    EXPECT_EQ(filter.fence, kUnitSquare);
    EXPECT_EQ(settings.GetDataString("GPSList", "List", ""), "B;C;");

    Run([](Ui& ui) {
        ui.Click("Remove");
        ui.Click("Search");
    });
    EXPECT_TRUE(filter.fence.empty());
    // Remove only shortens the list of picked areas; the three areas themselves stay in the
    // settings.
    EXPECT_EQ(LoadMapAreas(settings).size(), 3U);
}

TEST_F(SearchDialog, ColoursAreSavedOnlyByOk) {
    settings.Edit([](CIniDocument& document) {
        document.RemoveSection("InputString");
        for (const char* kind : {"AA", "BB", "CC"}) {
            document.Set("InputString", kind, CString("Kind ") + kind);
        }
    });
    for (const char* answer : {"Cancel", "Ok"}) {
        // Number 6 is the blue shown below. Finding it again in the second round proves that
        // Cancel saved nothing.
        EXPECT_EQ(settings.GetColorNumber("GPS"), 6);
        RunWindow([] { CDlgColorConfig().Show(); },
                  [&](Ui& ui) {
                      EXPECT_EQ(ui.Text("GPS") + ui.Text("ComboBox2") + ui.Text("Text2"), "BlueRedKind CC");
                      EXPECT_FALSE(ui.IsVisible("DockPanel3") || ui.IsVisible("StackPanel2"));
                      ui.Pick("GPS", "Yellow");
                      ui.Pick("ComboBox2", "Green");
                      // A failed save keeps the dialog and its picks, so Ok can succeed once there
                      // is room again.
                      system.diskFull = true;
                      EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
                      system.diskFull = false;
                      ui.Click(answer);
                  });
    }
    EXPECT_EQ(settings.GetColor(settings.GetColorNumber("GPS")), RGB(255, 255, 0));
    EXPECT_EQ(settings.GetColor(settings.GetColorNumber("CC")), RGB(96, 187, 70));
}

TEST_F(SearchDialog, TheColourPanelHasSixRowsAndTheTemplatesPalette) {
    ShownPanel ui("UserColorConfigPanel");
    auto& panel = ui.As<IUserColorConfigPanel>();
    for (const int row : {0, 1, 2, 3, 4, 5}) {
        EXPECT_FALSE(ui.IsVisible(FormatText("ComboBox%d", row)));
        EXPECT_EQ(panel.AddRow("Row"), row);
        // A new row becomes visible only after the pending events have run.
        ProcessEvents();
        EXPECT_TRUE(ui.IsVisible(FormatText("ComboBox%d", row)));
    }
    EXPECT_EQ(panel.AddRow("Seventh"), -1);

    COLORREF color = 1;
    // Row 0 has no colour chosen yet, and row 6 and position 8 each lie one past the end.
    EXPECT_FALSE(panel.GetRowColor(0, &color) || panel.SelectRowIndex(6, 0) || panel.SelectRowIndex(0, 8));
    for (int position = 0; position < 8; ++position) {
        EXPECT_TRUE(panel.SelectRowIndex(5, position) && panel.GetRowColor(5, &color));
        // Positions count from 0 and colour numbers from 1, so position 5 is colour number 6.
        EXPECT_EQ(color, settings.GetColor(position + 1));
    }
    // A COLORREF holds blue, green, red from the high byte down: 0x46BB60 is RGB(96, 187, 70), the
    // palette's green. A colour outside the palette is refused and the earlier choice stays.
    EXPECT_TRUE(panel.SelectRowColor(1, 0x46BB60));
    EXPECT_FALSE(panel.SelectRowColor(1, 0x123456));
    EXPECT_EQ(ui.Text("ComboBox1"), "Green");
}
