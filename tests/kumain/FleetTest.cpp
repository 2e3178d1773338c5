/*
 * Drives the fleet commands of the main window from its menus, its context menu and the windows
 * that they open. Each test works on the seeded sample fleet, chooses a command, answers its
 * windows with scripts and then checks the tree, the store, the log or the recorders' folders.
 * Tests about lasting changes close the host in an inner block and call `data.Restart()`, so that
 * they read what was written and not what was still in memory.
 */
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "hostsupport/ShownHost.h"
#include "kumain/log/LogFile.h"
#include "kumain/sample/SampleRecorders.h"
#include "pavlune/qt/Convert.h"

using namespace std::string_literals;
using testing::ElementsAre;

class FleetCommands : public UiTest {
protected:
    static void EditFirstChannelGroup(ShownHost& host, const Script& script) {
        QMenu* groups = host.Root()->findChild<QAction*>("FleetMenu_EditGroup")->menu();
        // Shown once and hidden again before its first action is read, so that anything done to
        // the menu on showing has taken place.
        groups->popup({});
        groups->hide();
        RunWindow([&] { groups->actions().at(0)->trigger(); }, script);
    }

    /// Closes the rows of the top level, which show their counts.
    static void CloseGroups(ShownHost& host) {
        for (const CString& row : host.Rows("Fleet/Tree")) {
            // Group rows end in a count, as "South Depot (9)" does, while vehicle rows such as
            // "Bus 102" do not. Closing the groups hides whatever is below them.
            if (row.Str().ends_with(")")) {
                host.Expand("Fleet/Tree", row, false);
            }
        }
    }

    static Script Naming(const CString& name) {
        // The name is captured by value, because the script runs after this call has returned.
        return [=](Ui& ui) {
            ui.Type("ChGroup", name);
            ui.Press(Key::kEnter);
        };
    }
};

TEST_F(FleetCommands, TenVehiclesMoveToAnotherGroupAndStayThere) {
    {
        ShownHost host;
        host.Select(kNodeGroup, kSampleGroup);
        host.Choose("FleetMenu_Batch", [](Ui& ui) {
            for (const CString& row : ui.Rows("GroupDvr")) {
                ui.Tick("GroupDvr", row);
            }
            ui.Pick("Group", "South Depot");
            ui.Click("Ok");
        });
        // The depot starts with 9 vehicles, and the 10 of the sample group join them.
        EXPECT_THAT(host.Rows("Fleet/Tree"), testing::Contains("South Depot (19)"));
    }
    data.Restart();
    EXPECT_EQ(Store().Vehicles().GetData("Bus 110")->pParent->strSid, "South Depot");
}

TEST_F(FleetCommands, ChangingSeveralRecordersSaysOnItselfWhatItWaitsFor) {
    ShownHost host;
    auto* command = host.Root()->findChild<QAction*>("FleetMenu_Batch");
    // Sends the menu the event that a resting pointer would cause, and returns the text then on
    // show. `command` must be in the menu that is passed, since its place there gives the
    // position.
    const auto tipOn = [&](QMenu& menu) {
        const QPoint middle = menu.actionGeometry(command).center();
        QHelpEvent hover(QEvent::ToolTip, middle, menu.mapToGlobal(middle));
        QCoreApplication::sendEvent(&menu, &hover);
        const CString tip = FromQt(QToolTip::text());
        QToolTip::hideText();
        // Qt hides a tip with a delay. Without the wait, the next reading could still find this
        // text where none is expected.
        WaitUntil([] { return QToolTip::text().isEmpty(); });
        return tip;
    };
    auto* menu = qobject_cast<QMenu*>(command->associatedObjects().value(0));
    ASSERT_NE(menu, nullptr);
    menu->popup({});
    // Nothing is selected at first.
    EXPECT_FALSE(host.Offers("FleetMenu_Batch"));
    EXPECT_EQ(tipOn(*menu), Text("FleetMenu_BatchUnavailable"));
    EXPECT_EQ(FromQt(command->statusTip()), Text("FleetMenu_BatchUnavailable"));
    menu->hide();

    // Beside the rows, which leave room once the groups are closed.
    CloseGroups(host);
    CString contextTip;
    // A context menu holds up the call that opens it until it closes. The timer therefore fires
    // within the menu's own event loop, reads the tip and closes the menu, so that `sendEvent` can
    // return.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            contextTip = tipOn(*popup);
            popup->close();
        }
    });
    QWidget* rows = dynamic_cast<QAbstractScrollArea&>(host.Find("Fleet/Tree")).viewport();
    // Five pixels from the left and bottom edges of the view, which is below the last row now that
    // the groups are closed.
    const QPoint beside(5, rows->height() - 5);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, beside, rows->mapToGlobal(beside));
    QCoreApplication::sendEvent(rows, &rightClick);
    EXPECT_EQ(contextTip, Text("FleetMenu_BatchUnavailable"));

    host.Select(kNodeVehicle, kSampleBus);
    EXPECT_TRUE(host.Offers("FleetMenu_Batch"));
    menu->popup({});
    // Once the command can be used there is nothing to wait for, so both the tip and the status
    // text must be gone.
    EXPECT_EQ(tipOn(*menu), "");
    EXPECT_EQ(FromQt(command->statusTip()), "");
    menu->hide();
}

TEST_F(FleetCommands, TheContextMenuJudgesEachCommandForTheRowPointedAtAndRunsItThere) {
    ShownHost host;
    struct {
        // Always something other than the row pointed at. The offered commands and the opened
        // window thus show which of the two was used.
        SFleetNode selected;
        std::optional<CString> pointed;  ///< none for the empty area below the rows
        CStringArray offered;
        const char* chosen;
        /// On the window that the command opens, which it closes.
        std::function<void(Ui&)> check;
    } cases[] = {
        {{kNodeDevice, kSampleBusRecorder},
         "South Depot (9)",
         {"Host_AddRecorder", "Host_Remove", "FleetMenu_Rename", "FleetMenu_Batch", "FleetMenu_Pick"},
         "FleetMenu_Rename",
         [](Ui& ui) {
             EXPECT_EQ(ui.Title(), Text("Fleet_RenameGroup"));
             EXPECT_EQ(ui.Text("ChGroup"), "South Depot");
             ui.Click("Cancel");
         }},
        {{kNodeGroup, kSampleGroup},
         "Bus 102",
         {"Host_AddRecorder", "Host_EditRecorder", "Host_Remove", "Recordings_Search", "FleetMenu_Assign",
          "FleetMenu_Rename", "FleetMenu_Batch", "FleetMenu_Pick"},
         "Host_EditRecorder",
         [](Ui& ui) {
             EXPECT_EQ(ui.Text("DvrId"), "MR1102");
             ui.Click("Cancel");
         }},
        {{kNodeVehicle, kSampleBus},
         "Airport Line (5)",
         {"Host_AddRecorder", "Host_Remove", "FleetMenu_Rename", "FleetMenu_Batch", "FleetMenu_Pick"},
         "Host_Remove",
         [](Ui& box) {
             EXPECT_THAT(box.Text("qt_msgbox_label").Str(), testing::HasSubstr("“Airport Line”"));
             // Cancelling keeps the group, which the cases after this one still expect in the
             // tree.
             box.Root()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
         }},
        {{kNodeDevice, kSampleBusRecorder},
         std::nullopt,
         {"Host_AddRecorder", "FleetMenu_Pick"},
         "Host_AddRecorder",
         [](Ui& ui) {
             // The texts are joined, so both the vehicle and the recorder must be blank: the
             // selected recorder must not be filled in.
             EXPECT_EQ(ui.Text("CarId") + ui.Text("DvrId"), "");
             ui.Click("Cancel");
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.chosen);
        host.Select(test.selected.kind, test.selected.key);
        if (!test.pointed) {
            // The selected recorder goes out of sight, and the rows leave room below them.
            CloseGroups(host);
        }
        // The first click only lists what is offered. The second, below, opens the menu again and
        // chooses from it.
        EXPECT_EQ(
            test.pointed ? host.RightClickRow("Fleet/Tree", *test.pointed) : host.RightClickBesideRows("Fleet/Tree"),
            test.offered);
        RunWindow(
            [&] {
                test.pointed ? host.RightClickRow("Fleet/Tree", *test.pointed, test.chosen)
                             : host.RightClickBesideRows("Fleet/Tree", test.chosen);
            },
            test.check);
        // The click moves the selection to the row pointed at, and a click on the empty area
        // clears it.
        EXPECT_EQ(host.SelectedRow("Fleet/Tree"), test.pointed.value_or(""));
    }
}

TEST_F(FleetCommands, AReorderedChannelGroupAndItsPatrolAreThereAfterARestart) {
    {
        ShownHost host;
        // There is no channel group to edit yet. The command becomes available once the first has
        // been made.
        EXPECT_FALSE(host.Offers("FleetMenu_EditGroup"));
        host.Choose("FleetMenu_NewGroup", [](Ui& ui) {
            ui.Type("ChannelGroupName", "First bus");
            ui.ClickRow("Tree", kSampleBus);
            ui.Click("Add");
            ui.Click("Ok");
        });
        EXPECT_TRUE(host.Offers("FleetMenu_EditGroup"));
        EditFirstChannelGroup(host, [](Ui& ui) {
            // Rows count from 0, so this moves the second channel to the top. After the restart
            // the first item must therefore be channel 1 of the recorder, which also counts from
            // 0.
            ui.ClickRow("ChannelGroup", 1);
            ui.Click("MoveUp");
            ui.Click("Ok");
        });
        host.Choose("FleetMenu_Patrols", [](Ui& list) {
            list.ClickForWindow("Add", [](Ui& ui) {
                ui.DoubleClickRow("ChannelGroupList", "First bus");
                ui.Type("PatrolSchemeName", "Round");
                ui.Click("Ok");
            });
            list.ClickForMessage("Ok");
        });
        host.Choose("FleetMenu_Patrols", [](Ui& list) {
            list.ClickRow("PatrolSchemeList", "Round");
            // The deletion is cancelled along with the window, so the patrol must still be there.
            list.Click("Delete");
            list.Click("Cancel");
        });
        EXPECT_EQ(Store().Patrols().GetCount(), 1);
    }
    data.Restart();
    ASSERT_EQ(Store().Patrols().GetCount(), 1);
    // Looks the group up by the key that the patrol stores, which shows that the link between the
    // two came through the restart.
    const auto* group = Store().ChannelGroups().GetData(Store().Patrols().GetDataEx("Round")->GetChannelGroup(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->pItems->GetDataByIndex(0)->strSid, MakeChannelKey(kSampleBusRecorder, 1));
}

TEST_F(FleetCommands, TheFirstChannelGroupIsSavedThoughItsChannelsAreCancelled) {
    ShownHost host;
    host.Select(kNodeVehicle, kSampleBus);
    // The first window names the new group and the second would assign its channels. Cancelling
    // the second must not undo the first.
    RunWindows([&] { host.Choose("FleetMenu_Assign"); }, {Naming("Ramps"), [](Ui& ui) { ui.Click("Cancel"); }});
    // It is written in the background.
    WaitUntil([&] { return data.ReadStore().find("Ramps") != std::string::npos; });
}

TEST_F(FleetCommands, RenamingKeepsTheKeyAndRefusesABlankName) {
    {
        ShownHost host;
        host.Select(kNodeGroup, kSampleGroup);
        host.Choose("FleetMenu_Rename", Naming("Harbour"));
        // Still selected under its new name, with its 10 vehicles.
        EXPECT_EQ(host.SelectedRow("Fleet/Tree"), "Harbour (10)");

        host.Select(kNodeVehicle, kSampleBus);
        CString message;
        // The blank name brings up the message, after which the name is asked for again, so the
        // third script can succeed within the same command.
        RunWindows([&] { host.Choose("FleetMenu_Rename"); },
                   {Naming(" "), ReadMessage(message), Naming("Old Faithful")});
        EXPECT_EQ(message, Text("Sys_CannotNull") + " " + Text("Sys_Name"));
    }
    data.Restart();
    // Found by the old key: only the displayed name has changed.
    EXPECT_EQ(Store().Groups().GetData(kSampleGroup)->strName, "Harbour");
    EXPECT_EQ(Store().Vehicles().GetData(kSampleBus)->strName, "Old Faithful");
}

TEST_F(FleetCommands, ThePickerOffersTheSelectedGroupAndRevealsThePick) {
    ShownHost host;
    host.Select(kNodeGroup, "Regional Rail");
    // Row 0 is the train recorder only because the picker starts from the selected group.
    host.Choose("FleetMenu_Pick", [](Ui& ui) { ui.DoubleClickRow("DeviceList", 0); });
    EXPECT_EQ(host.Host().Window().GetSelectedNode(), (SFleetNode{kNodeDevice, kSampleTrainRecorder}));
}

TEST_F(FleetCommands, APushDeliversTheFileAndLogsEachSuccess) {
    data.WriteConfig("depot.cfg", "fps=25");
    desktop.choice = data.ConfigPath("depot.cfg");
    ShownHost host;
    host.Choose("FleetMenu_Push", [](Ui& ui) {
        // One recorder for each outcome: the first accepts the file, the second refuses it, and
        // the third fails with an error that has its own text.
        for (const char* bus : {kSampleBus, "Bus 104", "Bus 107"}) {
            ui.Tick("Tree", bus);
        }
        ui.Click("Add");
        ui.Click("SetConfigFile");
        ui.Click("Start");
        EXPECT_THAT(ui.Rows("List"), ElementsAre("Bus 101(MR1101) | " + Text("Sys_OperationOk"),
                                                 "Bus 104(MR1104) | " + Text("Sys_OperationFaild"),
                                                 "Bus 107(MR1107) | " + Text("DvrErr_5")));
        ui.Click("Exit");
    });
    EXPECT_EQ(CFile::ReadAll(CSampleRecorders::GetFolder(kSampleBusRecorder) + "depot.cfg"), "fps=25");
    EXPECT_FALSE(CFile::Exists(CSampleRecorders::GetFolder(kSampleRefusingRecorder) + "depot.cfg"));
    // The newest entry belongs to Bus 101 although two more recorders follow it in the list, so
    // their failed pushes have not been logged.
    const SLogEntry last = ReadLogEntries(Settings().GetPathUser() + kLogFileName, 1).at(0);
    EXPECT_EQ(last.operation + " " + last.recorder, "DvrConfig Bus 101(MR1101)");
}

TEST_F(FleetCommands, APushedNameLeadsNowhereOutsideTheRecordersFolder) {
    const CString planted = "..\\..\\users.json";
    data.WriteConfig(planted, "[]");
    desktop.choice = data.ConfigPath(planted);
    // Kept from before the push, to show afterwards that the client's own file of that name is
    // unchanged.
    const std::string users = data.ReadConfig("users.json");
    ShownHost host;
    host.Choose("FleetMenu_Push", [](Ui& ui) {
        ui.Tick("Tree", kSampleBus);
        ui.Click("Add");
        ui.Click("SetConfigFile");
        ui.Click("Start");
        EXPECT_THAT(ui.Rows("List"), ElementsAre("Bus 101(MR1101) | " + Text("Sys_OperationOk")));
        ui.Click("Exit");
    });
    const CString folder = CSampleRecorders::GetFolder(kSampleBusRecorder);
    EXPECT_EQ(CFile::ReadAll(folder + "users.json"), "[]");

    // Names that the transport of another client may hand on.
    CSampleRecorders recorders;
    const DvrHandle recorder = recorders.GetHandle(kSampleBusRecorder);
    // The `s` suffix makes a string of three characters with a null in the middle; a plain literal
    // would be cut to "a". The other names have separators, mean a folder, or are empty, and all
    // must be refused with the same code.
    for (const CString& name : {planted, CString("a/b"), CString(".."), CString("."), CString(), CString("a\0b"s)}) {
        EXPECT_EQ(recorders.SendConfigFile(recorder, name, "{}"), kSampleBadNameCode) << name;
    }
    // Still only the file from the push above, so no refused name has left anything behind.
    EXPECT_EQ(CFile::ListFolder(folder), CStringArray{"users.json"});
    EXPECT_EQ(CFile::ReadAll(folder + "users.json"), "[]");
    EXPECT_EQ(data.ReadConfig("users.json"), users);
    // "a/b" must not have created its folder either.
    EXPECT_FALSE(CFile::Exists(data.ConfigPath("recorders.sample/a")));
}

TEST_F(FleetCommands, APushNeedsTheRightToConfigure) {
    LogInAsOperator("guard");
    ShownHost host;
    // `Choose` stops the script when a command is not on offer, so the push stays in the menus for
    // this user and answers with a message.
    EXPECT_EQ(MessageOf([&] { host.Choose("FleetMenu_Push"); }), Text("Sys_NoPermission"));
}
