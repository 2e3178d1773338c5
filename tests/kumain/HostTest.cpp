/*
 * Drives the main window as a user would: a command is chosen, a Script fills in or answers the
 * window that it raises, and the result is read from the widgets, from Store() or from the store
 * file. A host made with EHostData::kReal starts without sample data, and one made without an
 * argument shows the sample fleet. Tests about what lasts close the host, call data.Restart() and
 * look again. Saving happens in the background, so the tests wait for the file or the failure
 * message instead of checking at once. The last test needs no host and shows the wait window
 * alone.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dkumorview/include/IKuDlgWait.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/users/Login.h"
#include "hostsupport/ShownHost.h"
#include "support/Fakes.h"
#include "support/HeldDatabase.h"
#include "uisupport/Application.h"

using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class MainWindow : public UiTest {
protected:
    // The script runs only after this call has returned, when the dialog is up, so both strings
    // are captured by value. Adding and editing use the same two fields, which lets one script
    // serve both commands.
    static Script Filling(const CString& vehicle, const CString& recorder) {
        return [=](Ui& ui) {
            ui.Type("CarId", vehicle);
            ui.Type("DvrId", recorder);
            ui.Click("Ok");
        };
    }

    // Finds the button by its standard role and not by its label, so the answer does not depend on
    // the language. The window must contain a button box that has this button, as neither lookup
    // is checked for null.
    static Script Answering(QDialogButtonBox::StandardButton answer) {
        return [=](Ui& box) { box.Root()->findChild<QDialogButtonBox*>()->button(answer)->click(); };
    }

    /// Adds "Bus 7" with the recorder "D7" and returns the message that tells how it failed to be saved.
    static CString AddRecorderThatIsNotSaved(ShownHost& host) {
        // Filled by the second script while RunWindows is still running, hence captured by
        // reference. The caller has to make saving fail beforehand, or no message comes to fill
        // it.
        CString message;
        // The recorder is written in the background, which tells of the failure soon after.
        RunWindows(
            [&] {
                host.Choose("Host_AddRecorder");
                // Keeps the action going until the message has been read. Without the wait the
                // action could end before the background save had failed, leaving the second
                // script without a window.
                WaitUntil([&] { return !message.IsEmpty(); });
            },
            {Filling("Bus 7", "D7"), ReadMessage(message)});
        return message;
    }
};

TEST_F(MainWindow, WithoutSampleDataStartsEmptyAndKeepsWhatIsAddedAndEdited) {
    {
        ShownHost host(EHostData::kReal);
        EXPECT_THAT(host.Title().Str(), Not(HasSubstr("sample")));
        EXPECT_EQ(Store().Devices().GetCount(), 0);
        // Nothing is selected in an empty fleet, so there is no recorder to edit, while adding
        // needs no selection.
        EXPECT_FALSE(host.Offers("Host_EditRecorder"));
        EXPECT_TRUE(host.Offers("Host_AddFixedRecorder"));

        host.Choose("Host_AddRecorder", Filling("Bus 7", "D7"));
        // The added vehicle becomes the selected row, which is what the edit command below acts
        // on.
        EXPECT_THAT(host.SelectedRow("Fleet/Tree").Str(), HasSubstr("Bus 7"));
        host.Choose("Host_EditRecorder", Filling("Bus 8", "D7"));
        EXPECT_THAT(host.SelectedRow("Fleet/Tree").Str(), HasSubstr("Bus 8"));
        EXPECT_THAT(host.Rows("Alarms"), IsEmpty());
        // The recorder is in the fleet, yet without sample data it has neither alarms nor a
        // handle.
        EXPECT_EQ(host.Host().Recorders().GetDvrHanndle("D7"), nullptr);
    }
    // The block above has destroyed the window, so the name below comes from what was saved. It
    // joins vehicle and recorder as "Bus 8(D7)", which proves that the edit was kept and not just
    // the addition.
    data.Restart();
    EXPECT_EQ(CDataDeviceInfo::GetName(Store().Devices().GetData("D7")), "Bus 8(D7)");
}

TEST_F(MainWindow, SeedsTheSampleFleetOnceAndAddsToTheSelectedGroup) {
    {
        ShownHost host;
        EXPECT_THAT(host.Title().Str(), HasSubstr("sample data"));
        // A channel is selected, not a group: the new train must still land in the group that
        // holds the channel's vehicle.
        host.Select(kNodeChannel, MakeChannelKey(kSampleTrainRecorder, 2));
        host.Choose("Host_AddRecorder", Filling("Train Z1", "TZ1"));
        host.Select(kNodeVehicle, kSampleBus);
        // Renaming leaves nothing under the key kSampleBus. That key is the tell-tale below: if
        // the second start seeded the fleet again, the lookup would find the bus.
        host.Choose("Host_EditRecorder", Filling("Renamed", "R1"));
    }
    data.Restart();
    ShownHost host;
    EXPECT_EQ(Store().Vehicles().GetData(kSampleBus), nullptr);
    EXPECT_EQ(Store().Vehicles().GetData("Train Z1")->pParent, Store().Vehicles().GetData(kSampleTrain)->pParent);
}

TEST_F(MainWindow, SavesAChangeThatIsAnnouncedOutsideACommand) {
    ShownHost host(EHostData::kReal);
    AddDevice("D1", AddVehicle("Tram 1"));
    // The device was put into the store directly, without a command of the window. This
    // announcement is what prompts the host to save.
    Store().DataChange(kDataDevice, kCmdAdd, "D1");
    WaitUntil([&] { return data.ReadStore().find("Tram 1") != std::string::npos; });
    host.Select(kNodeDevice, "D1");
}

TEST_F(MainWindow, SaysWhenASaveFailsAndDoesNotQuitOverItUnasked) {
    ShownHost host(EHostData::kReal);
    // Set before the recorder is added, because the save begins as soon as the store changes.
    system.diskFull = true;
    EXPECT_THAT(AddRecorderThatIsNotSaved(host).Str(), HasSubstr(Text("Sys_OperationFaild").Str()));
    EXPECT_TRUE(host.IsVisible("Unsaved"));

    // Cancel answers the question about the unsaved change and must keep the window open; Discard,
    // next, lets it close.
    host.Choose("Host_Quit", Answering(QDialogButtonBox::Cancel));
    EXPECT_TRUE(host.IsOpen());
    host.Choose("Host_Quit", Answering(QDialogButtonBox::Discard));
    EXPECT_FALSE(host.IsOpen());

    // The host object outlives its closed window, so it can be shown and quit again. Discard wrote
    // nothing but left "Bus 7" in memory, and with room on the disk the second quit saves it
    // without asking.
    host.Root()->show();
    system.diskFull = false;
    host.Choose("Host_Quit");
    EXPECT_THAT(data.ReadStore(), HasSubstr("Bus 7"));
}

TEST_F(MainWindow, SaysThatAStoreThatMayOnlyBeReadCannotBeSaved) {
    ShownHost host(EHostData::kReal);
    const CString store = data.ConfigPath(CKuDataInfo::kFileName);
    MarkUnwritable(store);
    system.diskFull = true;
    // The whole text is compared: the general failure, the reason on the next line, then the path
    // of the store after an empty line.
    EXPECT_EQ(AddRecorderThatIsNotSaved(host),
              Text("Sys_OperationFaild") + "\n" + Text("Host_FilesReadOnly") + "\n\n" + store);
    // The host is destroyed at the end of the test, after this line, and so no longer meets a full
    // disk on its way out.
    system.diskFull = false;
}

TEST_F(MainWindow, AUserWithoutTheRightToQuitStaysUntilTheDesktopSessionEnds) {
    // The pointer is kept so that the right can be granted and withdrawn while the same host stays
    // open.
    CDataUserPermission* guard = LogInAsOperator("guard");
    ShownHost host(EHostData::kReal);
    // A key press reaches the window's shortcut only while the window is active and the focus is
    // inside it.
    host.Root()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.Root()));
    host.Find("Fleet/Tree").setFocus();
    // The key first, while the window is active.
    const Action ways[] = {
        [&] { QTest::keyClick(&host.Find("Fleet/Tree"), Qt::Key_Q, Qt::ControlModifier); },
        [&] { host.Choose("Host_Quit"); },
        [&] { host.RequestClose(); },
    };
    // Shortcut, command and close request must be refused alike, since a check in just one of them
    // would leave another way out.
    for (const Action& quit : ways) {
        EXPECT_EQ(MessageOf(quit), Text("Sys_NoPermission"));
        EXPECT_TRUE(host.IsOpen());
    }
    // The change applies to the user who is already logged in; no new login is needed before
    // quitting works.
    ASSERT_TRUE(guard->SetPermission(kQuitRight, 1, ""));
    host.Choose("Host_Quit");
    EXPECT_FALSE(host.IsOpen());

    host.Root()->show();
    ASSERT_TRUE(guard->SetPermission(kQuitRight, 0, ""));
    {
        // A session end that the user calls off, rather than lose what cannot be saved, leaves the dialog open. The
        // disk is full before the change, whose save the host begins at once and tells of its failure soon after.
        FakeSystem system;
        // This is the block's own object, which hides the fixture's system and ends with the
        // block. The full disk therefore ends there too, and the session end at the bottom can
        // save.
        system.diskFull = true;
        AddDevice("D1", AddVehicle("Tram 1"));
        CString failure;
        RunWindows(
            [&] {
                Store().DataChange(kDataDevice, kCmdAdd, "D1");
                WaitUntil([&] { return !failure.IsEmpty(); });
            },
            {ReadMessage(failure)});
        EXPECT_THAT(failure.Str(), HasSubstr(Text("Sys_OperationFaild").Str()));
        // The session ends while a dialog is open. Cancelling the question about the unsaved
        // change must leave both the dialog and the host as they were.
        host.Choose("Host_AddRecorder", [](Ui& dialog) {
            RunWindow(EndDesktopSession, Answering(QDialogButtonBox::Cancel));
            EXPECT_TRUE(dialog.IsOpen());
            dialog.Click("Cancel");
        });
        ASSERT_TRUE(host.IsOpen());
        host.Root()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.Root()));
        host.Find("Fleet/Tree").setFocus();
        // A session end that was called off must not leave permission to quit behind, so the three
        // ways are refused once more.
        for (const Action& quit : ways) {
            EXPECT_EQ(MessageOf(quit), Text("Sys_NoPermission"));
            EXPECT_TRUE(host.IsOpen());
        }
    }
    // The right is still withdrawn here, yet the end of the session closes the window. "Tram 1"
    // was added while the disk was full, so finding it in the file shows that the pending change
    // was written on the way out.
    EndDesktopSession();
    EXPECT_FALSE(host.IsOpen());
    EXPECT_THAT(data.ReadStore(), HasSubstr("Tram 1"));
}

TEST_F(MainWindow, OnADamagedStoreOffersNoChangeToTheFleetAndQuitsWithoutAsking) {
    data.WriteConfig(CKuDataInfo::kFileName, "not a database");
    data.Restart();
    ShownHost host(EHostData::kReal);
    // An unreadable fleet must not pass for an empty one, so one notice is expected and the other
    // is not.
    EXPECT_EQ(host.Text("FleetUnread"), Text("Host_FleetDamaged"));
    EXPECT_FALSE(host.IsVisible("FleetEmpty"));
    for (const char* command : {"Host_AddRecorder", "FleetMenu_NewGroup"}) {
        EXPECT_FALSE(host.Offers(command)) << command;
    }
    // No script is given to answer a question, as there is no change to save. The file must also
    // keep its content, because writing an empty fleet over it would destroy what might still be
    // recovered.
    host.Choose("Host_Quit");
    EXPECT_FALSE(host.IsOpen());
    EXPECT_EQ(data.ReadConfig(CKuDataInfo::kFileName), "not a database");
    warnings.Take();
}

TEST_F(MainWindow, AStoreThatAnotherProgramHoldsIsNamedWithItAndReadWhenTriedAgain) {
    AddVehicle("Bus");
    // Puts one vehicle into the file, so that the later count of 1 can only come from reading it.
    ASSERT_TRUE(Store().WriteData());
    // The other program holds none of the client's files.
    CloseDataLibrary();
    // Takes hold of the file before the restart, so that the client already finds it held on its
    // first read.
    HeldDatabase other(data.ConfigPath(CKuDataInfo::kFileName));
    data.Restart();
    ShownHost host(EHostData::kReal);
    EXPECT_THAT(host.Text("FleetUnread").Str(), HasSubstr(FormatText(" (process %d)", other.GetProcess()).Str()));
    EXPECT_TRUE(host.IsVisible("TryAgain"));
    EXPECT_FALSE(host.Offers("Host_AddRecorder"));
    // Trying again while the file is still held changes nothing; the same button succeeds once the
    // holder has let go.
    host.Click("TryAgain");
    EXPECT_TRUE(host.IsVisible("FleetUnread"));

    other.LetGo();
    host.Click("TryAgain");
    EXPECT_FALSE(host.IsVisible("FleetUnread"));
    EXPECT_FALSE(host.IsVisible("TryAgain"));
    EXPECT_EQ(Store().Vehicles().GetCount(), 1);
    EXPECT_TRUE(host.Offers("Host_AddRecorder"));
    host.Choose("Host_AddRecorder", Filling("Bus 7", "D7"));
    EXPECT_TRUE(Store().WriteData());
    // One vehicle read from the file and one added make 2: the retry neither lost the stored one
    // nor blocked later saves.
    EXPECT_EQ(Store().Vehicles().GetCount(), 2);
    warnings.Take();
}

TEST_F(MainWindow, CanBeNeitherReadNorUsedNorClosedWhileLocked) {
    ShownHost host;
    // A separate top-level window, to show that locking hides the other windows of the program as
    // well.
    QWidget other;
    other.show();
    // The checks run inside the script because they hold only while the lock window is up.
    host.Choose("Host_Lock", [&](Ui& lock) {
        for (const char* part : {"Fleet", "Pages", "LoggedIn"}) {
            EXPECT_FALSE(host.IsVisible(part)) << part;
        }
        EXPECT_FALSE(other.isVisible());
        EXPECT_FALSE(host.Root()->isEnabled());
        host.RequestClose();
        EXPECT_TRUE(host.IsOpen());
        lock.Click("Unlock");
    });
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(host.IsVisible("Fleet") && host.IsEnabled("Fleet"));
}

TEST_F(MainWindow, ListsAlarmsOfBothKindsForTheSelectionAndInTheUsersUnits) {
    ShownHost host;
    // Matches on the text that CString::Str gives, so that substring matchers can be applied to
    // whole rows.
    const auto mentioning = [](const char* text) { return testing::Property(&CString::Str, HasSubstr(text)); };
    EXPECT_THAT(host.Rows("Alarms"), Contains(mentioning(kSampleFixedRecorder)));
    EXPECT_THAT(host.Rows("Alarms"), Contains(mentioning("km/h")));

    Settings().SetIniDataUser("Unit", "Speed", 1);
    // The setting alone does not reach an open window; this call makes it show the speeds in the
    // new unit.
    host.Host().NotifySettingsChanged();
    EXPECT_THAT(host.Rows("Alarms"), Contains(mentioning("mph")));

    host.Check("OnlySelected");
    host.Select(kNodeGroup, Store().Vehicles().GetData(kSampleTrain)->pParent->strSid);
    // Each is satisfied by an empty list, so the list must also be shown to have rows.
    EXPECT_THAT(host.Rows("Alarms"), testing::AllOf(Not(IsEmpty()), Each(mentioning("Train"))));
    host.ClickRow("Fleet/Tree", kSampleBus);
    EXPECT_THAT(host.Rows("Alarms"), testing::AllOf(Not(IsEmpty()), Each(mentioning(kSampleBus))));
}

TEST_F(MainWindow, ListsTheSampleRecordersTextsInTheLanguageOfTheInterface) {
    UseLanguage("zh");
    ShownHost host;
    CString alarms;
    for (const CString& row : host.Rows("Alarms")) {
        // Rows are joined into one text so that a single search covers them all.
        alarms += row + "\n";
    }
    for (const char* english : {"call button", "not recording", "Help point"}) {
        EXPECT_THAT(alarms.Str(), Not(HasSubstr(english)));
    }
    for (const char* key : {"Sample_CallButton", "Sample_NotRecording"}) {
        EXPECT_THAT(alarms.Str(), HasSubstr(Text(key).Str()));
    }
}

TEST_F(MainWindow, KeepsTheOperationLogAcrossRestartsAndATornLine) {
    // Both entries get the same time, so their order in the list has to come from their order in
    // the log.
    system.now = COleDateTime(2024, 3, 5, 7, 4, 9);
    for (const char* text : {"first", "second"}) {
        {
            ShownHost host;
            Store().GetOperationLog()->AddLog("Test", Store().Devices().GetData(kSampleBusRecorder), text, -1);
        }
        // Appends a line that breaks off in the middle and has no line end. The entry of the
        // second round must still start on a line of its own, or it would be lost in the fragment.
        data.WriteConfig("admin/operations.jsonl", data.ReadConfig("admin/operations.jsonl") + "\n{\"operation\":\"To");
        data.Restart();
    }
    ShownHost host;
    host.OpenPage("Host_Log");
    // The two torn lines give no rows, and the later entry comes first.
    EXPECT_EQ(host.Rows("Operations"), (CStringArray{"2024-03-05 07:04:09 | Test | Bus 101(MR1101) | second",
                                                     "2024-03-05 07:04:09 | Test | Bus 101(MR1101) | first"}));
}

TEST_F(MainWindow, OnlyItsOwnerClosesTheWaitWindow) {
    const auto wait = CreateThemeWindow<IKuDlgWait>("CKuDlgWait");
    const Script tryToClose = [&](Ui& ui) {
        EXPECT_EQ(ui.Text("Text"), "Searching");
        ui.Press(Key::kEscape);
        ui.RequestClose();
        EXPECT_TRUE(ui.IsOpen());
        // Neither Escape nor a close request has ended the wait by now; this call by its owner
        // does.
        wait->CloseWait();
    };
    RunWindows([&] { wait->ShowWait("Searching", ""); }, {tryToClose}, true);
}
