/*
 * Drives the dialog that adds and edits recorders through its window and checks the stored data,
 * the messages, the focus and the order of the store's change notices. A test passes a script to
 * Add or Edit, which set the dialog up, run it modally with that script and return whether it
 * saved. The fixture itself observes the store: it logs the notices, can veto a change beforehand,
 * and can run a hook after a notice to alter the store in the middle of a save.
 */
#include <QWidget>

#include "dkumorview/include/IKuDlgAddDvr.h"
#include "uisupport/UiTest.h"

namespace {

using Fields = std::vector<std::pair<const char*, const char*>>;

// 65535 is the highest port accepted; 65536 is refused in a test below. Blanking one of these
// three fields keeps a fixed recorder from being saved.
const Fields kFixedRecorder = {{"CarId", "Gate"}, {"DvrId", "10.0.0.7"}, {"Port", "65535"}};

// Types in list order and replaces what a field held, so a later entry for the same name wins. The
// tests use this to put a wrong value over a valid form.
void Fill(Ui& ui, const Fields& fields) {
    for (const auto& [name, text] : fields) {
        ui.Type(name, text);
    }
}

// The fields are captured by value, so the script may outlive the list it was made from.
Script Confirming(const Fields& fields) {
    return [fields](Ui& ui) {
        Fill(ui, fields);
        ui.Click("Ok");
    };
}

class AddDeviceDialog : public UiTest, private CKuDataInfoObserver {
protected:
    AddDeviceDialog() { Store().AddObject(this); }

    /// These give `IsSaved`.
    int Add(EDvrMode mode, SDataGroupInfo* group, const Script& script) {
        dialog->SetParam(&Store(), group, mode);
        return Show(script);
    }
    // The mode passed here does not decide the kind of an existing recorder: an edited mobile one
    // is still kDvrTypeMobile after saving.
    int Edit(const CString& key, const Script& script) {
        dialog->SetEditDevice(&Store(), key, kModeFixed);
        return Show(script);
    }

    CRef<IKuDlgAddDvr> dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr");
    /// Each as "kind command key", after a "?" when it came before the change.
    CStringArray notices;
    bool vetoes = false;
    // Runs inside the store's notification, once the notice is logged, so it can act between two
    // steps of one save. AddGroup, AddVehicle and AddDevice leave no notices of their own, as the
    // expected lists show, so a hook that calls them does not set itself off again.
    Action afterNotice = [] {};

private:
    // ShowModal has to give 1 whether the script ends with Ok, Cancel or Escape, so IsSaved is
    // what tells a save from a cancel.
    int Show(const Script& script) {
        RunWindow([&] { EXPECT_EQ(dialog->ShowModal(), 1); }, script);
        return dialog->IsSaved();
    }

    int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) override {
        // In the expected lists kind 1 is a vehicle, 2 a recorder and 3 a channel, while command 0
        // is an addition, 1 a deletion and 2 a change. "1 0 Gate" thus says that vehicle Gate was
        // added.
        notices.push_back(FormatText("%d %d %s", int{type}, int{cmd}, key));
        afterNotice();
        return 1;
    }
    // Returning 0 refuses the change. The notice is logged either way, so a vetoed change shows as
    // a "?" entry with nothing after it.
    int DataChangeBefore(EKuDataType type, EKuDataCmdType cmd, CString key) override {
        notices.push_back(FormatText("? %d %d %s", int{type}, int{cmd}, key));
        return !vetoes;
    }
};

}  // namespace

TEST_F(AddDeviceDialog, AddsAFixedRecorderToThePreselectedGroupAndShowsItAgain) {
    SDataGroupInfo* north = AddGroup("North");
    AddGroup("South");
    Fields fields = kFixedRecorder;
    fields.insert(fields.end(), {{"ChannelCount", "64"}, {"ServerIP", "10.0.0.1"}, {"User", "op"}, {"Key", "密码"}});
    EXPECT_EQ(1, Add(kModeFixed, north, [&](Ui& ui) {
                  EXPECT_EQ(ui.Items("Group"), (CStringArray{"South", "North"}));
                  EXPECT_EQ(ui.Text("ChannelCount"), "4");
                  EXPECT_EQ(ui.Text("CodeType"), Text("Sys_Default"));
                  EXPECT_FALSE(ui.IsVisible("DvrType"));
                  ui.Pick("CodeType", Text("Sys_SubCode"));
                  Confirming(fields)(ui);
              }));
    // The vehicle has to exist before the recorder that hangs on it. Additions ask no observer
    // beforehand, hence no "?" entries.
    EXPECT_EQ(notices, (CStringArray{"1 0 Gate", "2 0 10.0.0.7"}));

    SDataCarInfo vehicle;
    SDataDeviceInfo device;
    dialog->GetData(&vehicle, &device);
    EXPECT_EQ(vehicle.pParent, north);
    // The copy's parent points at the vehicle inside the store, not at the local one filled beside
    // it.
    EXPECT_EQ(device.pParent, Store().Vehicles().GetData("Gate"));
    EXPECT_EQ(std::tie(device.nDvrType, device.strDvrId, device.nCodeType),
              std::tuple(kDvrTypeFixed, "10.0.0.7", kCodeTypeSub));
    EXPECT_EQ(0, Edit("10.0.0.7", [&](Ui& ui) {
                  EXPECT_EQ(ui.Title(), Text("Sys_EditDvr"));
                  // The group and stream were picked from lists, not typed, so they join the
                  // expected fields only now, under the texts the dialog shows for them.
                  fields.insert(fields.end(), {{"Group", "North"}, {"CodeType", "Sub stream"}});
                  for (const auto& [name, text] : fields) {
                      EXPECT_EQ(ui.Text(name), text);
                  }
                  ui.Press(Key::kEscape);
              }));
}

// Several cases carry two faults to pin the order of the checks: channel count and server address
// come before the vehicle's name, then the recorder's id, then the port, and last the search for
// keys already taken. With both keys taken, the vehicle's is reported first.
TEST_F(AddDeviceDialog, ReportsTheFirstWrongFieldAndStoresNothing) {
    AddDevice("10.0.0.9", AddVehicle("Taken"));
    const CString badCount = Text("Sys_DataInt") + "\n" + Text("Sys_ChannelCount") + "\n1 - 64";
    const auto both = [](const char* problem, const char* label) { return Text(problem) + " " + Text(label); };
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits. A taken vehicle
    // name expects the focus on "ServerIP", where the script put it, so that message must not move
    // it; a taken recorder id must move it to "DvrId".
    const struct {
        EDvrMode mode;
        Fields wrong;
        CString message;
        const char* focus;
    } cases[] = {
        {kModeFixed, {{"ChannelCount", "0"}, {"CarId", ""}}, badCount, "ChannelCount"},
        {kModeFixed, {{"ChannelCount", "65"}}, badCount, "ChannelCount"},
        {kModeMobile, {{"ChannelCount", "4294967297"}}, badCount, "ChannelCount"},
        {kModeMobile,
         {{"ServerIP", "10.0.0"}, {"CarId", ""}},
         Text("Sys_DataWrong") + "\n  " + Text("Sys_GtIp"),
         "ServerIP"},
        {kModeFixed, {{"CarId", ""}, {"DvrId", ""}}, both("Sys_CannotNull", "Sys_IdCar"), "CarId"},
        {kModeFixed, {{"DvrId", ""}, {"Port", ""}}, both("Sys_CannotNull", "Sys_Ip"), "DvrId"},
        {kModeMobile, {{"DvrId", ""}}, both("Sys_CannotNull", "Sys_Id"), "DvrId"},
        {kModeFixed, {{"DvrId", "   .   .   .   "}, {"Port", ""}}, both("Sys_DataWrong", "Sys_Ip"), "DvrId"},
        {kModeFixed, {{"Port", ""}, {"CarId", "Taken"}}, both("Sys_CannotNull", "Sys_Port"), "Port"},
        {kModeFixed, {{"Port", "65536"}}, both("Sys_DataWrong", "Sys_Port"), "Port"},
        {kModeFixed, {{"Port", "-1"}}, both("Sys_DataWrong", "Sys_Port"), "Port"},
        {kModeFixed,
         {{"CarId", "Taken"}, {"DvrId", "10.0.0.9"}},
         both("Sys_OperationFaild", "Sys_NameExists"),
         "ServerIP"},
        {kModeMobile, {{"CarId", "Taken"}}, both("Sys_OperationFaild", "Sys_CarIdExists"), "ServerIP"},
        {kModeFixed, {{"DvrId", "10.0.0.9"}}, both("Sys_OperationFaild", "Sys_IpExists"), "DvrId"},
        {kModeMobile, {{"DvrId", "10.0.0.9"}}, both("Sys_OperationFaild", "Sys_IdExists"), "DvrId"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        EXPECT_EQ(0, Add(test.mode, nullptr, [&](Ui& ui) {
                      Fill(ui, test.mode == kModeFixed ? kFixedRecorder : Fields{{"CarId", "Bus"}, {"DvrId", "D1"}});
                      // This is the text of an address field with nothing in it. It counts as no
                      // server address and is accepted here, while the same text as a fixed
                      // recorder's id is wrong.
                      ui.Type("ServerIP", "   .   .   .   ");
                      Fill(ui, test.wrong);
                      ui.Find("ServerIP").setFocus();
                      // Enter opens a message box that blocks until it is closed, so a nested
                      // RunWindow with its own script has to answer it.
                      RunWindow([&] { ui.Press(Key::kEnter); },
                                [&](Ui& box) {
                                    EXPECT_EQ(box.Text("Text"), test.message);
                                    box.Click("Ok");
                                });
                      EXPECT_EQ(ui.Focused(), test.focus);
                      ui.Click("Cancel");
                  }));
    }
    EXPECT_EQ(notices, CStringArray());
    EXPECT_EQ(Store().Vehicles().GetCount(), 1);
}

// Although kModeFixed is passed, the dialog opens in its mobile form, with an id label and no port
// or key. Picking the kind already shown keeps the typed count of 8; changing the kind sets it
// back to 4.
TEST_F(AddDeviceDialog, OffersBothKindsWhenTheSettingSaysSo) {
    Settings().SetIniDataUser("System", "DvrType", kDvrKindChosen);
    Add(kModeFixed, nullptr, [&](Ui& ui) {
        EXPECT_EQ(ui.Text("IdDvr"), Text("Sys_Id"));
        EXPECT_FALSE(ui.IsVisible("Port") || ui.IsVisible("Key"));
        ui.Type("ChannelCount", "8");
        ui.Pick("DvrType", Text("DvrType_Mdvr"));
        EXPECT_EQ(ui.Text("ChannelCount"), "8");

        ui.Pick("DvrType", Text("DvrType_Dvr"));
        EXPECT_EQ(ui.Text("ChannelCount"), "4");
        EXPECT_EQ(ui.Text("IdCar") + ui.Text("IdDvr"), Text("Sys_Name") + Text("Sys_Ip"));
        EXPECT_EQ(ui.Find("DvrId").accessibleName().toStdString(), Text("Sys_Ip").Str());
        Confirming(kFixedRecorder)(ui);
    });
    const SDataDeviceInfo* device = Store().Devices().GetData("10.0.0.7");
    ASSERT_TRUE(device);
    EXPECT_EQ(std::tie(device->nDvrType, device->nCodeType), std::tuple(kDvrTypeFixed, kCodeTypeDefault));
    // With no group chosen the vehicle is stored without a parent.
    EXPECT_EQ(device->pParent->pParent, nullptr);
}

TEST_F(AddDeviceDialog, EditsInPlaceWhileBothKeysStay) {
    SDataDeviceInfo* device = AddDevice("A", AddVehicle("Bus", AddGroup("North")));
    SDataGroupInfo* south = AddGroup("South");
    EXPECT_EQ(1, Edit("A", [](Ui& ui) {
                  ui.Pick("Group", "South");
                  Confirming({{"ChannelCount", "1"}})(ui);
              }));
    // With both keys unchanged, a single question about the recorder covers the save; then the
    // vehicle changes, since it is the one that holds the group, and the recorder after it.
    EXPECT_EQ(notices, (CStringArray{"? 2 2 A", "1 2 Bus", "2 2 A"}));
    // The pointer from before the edit is still used here, so the save has to update the stored
    // object instead of replacing it.
    EXPECT_EQ(std::tie(device->nChannelCount, device->nDvrType), std::tuple(1, kDvrTypeMobile));
    EXPECT_EQ(device->pParent->pParent, south);
}

TEST_F(AddDeviceDialog, ChangingKeysKeepsWhatIsNotEditedAndTheVehiclesOtherRecorders) {
    SDataGroupInfo* automatic = Store().Groups().GetData(kGroupAutoKey);
    SDataCarInfo* bus = AddVehicle("Bus", automatic);
    bus->nCarParam2 = 22;
    const SDataDeviceInfo* rear = AddDevice("Rear", bus);
    SDataDeviceInfo* front = AddDevice("A", bus, 8);
    front->strName = "Front";
    front->arChannelName[1].strChannelName = "Door";
    front->arDevParam[99] = 7;
    AddGroup("North");

    EXPECT_EQ(1, Edit("A", [](Ui& ui) {
                  // The automatic group is not shown as a choice, so the field is empty. Saving
                  // must still keep the vehicle in it, which the check of its parent confirms.
                  EXPECT_EQ(ui.Text("Group"), "");
                  Confirming({{"CarId", "Coach"}, {"DvrId", "B"}, {"ChannelCount", "6"}})(ui);
              }));
    // A new key means deleting and adding again: A and Bus go, Coach comes, and Rear is moved over
    // to it. Channels count from 0, so going from 8 to 6 drops A_7 and A_6 before B is added.
    EXPECT_EQ(notices,
              (CStringArray{"? 2 1 A", "2 1 A", "1 1 Bus", "1 0 Coach", "2 2 Rear", "3 1 A_7", "3 1 A_6", "2 0 B"}));
    // The objects stored under the old keys are gone, so both are looked up again. Rear kept its
    // key, and its old pointer stays in use.
    front = Store().Devices().GetData("B");
    bus = Store().Vehicles().GetData("Coach");
    ASSERT_TRUE(front && bus);
    EXPECT_EQ(CDataDeviceInfo::GetName(front), "Coach(Front)");
    EXPECT_EQ(CDataDeviceInfo::GetChannelName(front, 1), "Door");
    EXPECT_EQ(std::tie(front->strDvrId, front->arDevParam[99], bus->nCarParam2), std::tuple("B", 7, 22));
    EXPECT_EQ(bus->pParent, automatic);
    EXPECT_EQ(rear->pParent, bus);
    EXPECT_EQ(bus->pDevice, rear);
    EXPECT_EQ(Store().Devices().GetCount() + Store().Vehicles().GetCount(), 3);

    // Writing and restarting shows that the new links were saved, not just set in memory. Pointers
    // from before the restart must not be used after it.
    ASSERT_TRUE(Store().WriteData());
    data.Restart();
    rear = Store().Devices().GetData("Rear");
    ASSERT_TRUE(rear && rear->pParent);
    EXPECT_EQ(rear->pParent->strSid, "Coach");
    // Deleting the vehicle has to clear the parent of both recorders, which it can do only if both
    // were linked to it again on loading.
    Store().Vehicles().DeleteData("Coach");
    EXPECT_EQ(rear->pParent, nullptr);
    EXPECT_EQ(Store().Devices().GetData("B")->pParent, nullptr);
}

TEST_F(AddDeviceDialog, AVetoChangesNothingAndKeepsTheDialogOpen) {
    const SDataDeviceInfo* device = AddDevice("A", AddVehicle("Bus"));
    vetoes = true;
    EXPECT_EQ(0, Edit("A", [](Ui& ui) {
                  // Keeping key A asks about a change ("? 2 2 A"), while key B asks about a
                  // deletion ("? 2 1 A"). Refusing either must leave the same object in place with
                  // its 4 channels.
                  for (const char* key : {"A", "B"}) {
                      Fill(ui, {{"DvrId", key}, {"ChannelCount", "2"}});
                      EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
                  }
                  ui.Click("Cancel");
              }));
    EXPECT_EQ(notices, (CStringArray{"? 2 2 A", "? 2 1 A"}));
    ASSERT_EQ(Store().Devices().GetData("A"), device);
    EXPECT_EQ(device->nChannelCount, 4);
}

TEST_F(AddDeviceDialog, ReportsAKeyThatIsTakenWhileItSaves) {
    // D1 is still free when the dialog checks its fields. The hook takes it on the first notice of
    // the save, so the later attempt to add the recorder is what fails.
    afterNotice = [] { AddDevice("D1", nullptr); };
    EXPECT_EQ(0, Add(kModeMobile, nullptr, [](Ui& ui) {
                  Fill(ui, {{"CarId", "Bus"}, {"DvrId", "D1"}});
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild") + " " + Text("Sys_IdExists"));
              }));
}

// Changing keys deletes the old objects before the new ones exist, so a refusal halfway has to be
// undone. In the first case Coach is taken once Bus is deleted: Bus and A are added again and Rear
// is linked back. In the second, Coach is already stored when B turns out to be taken, so Coach
// has to be deleted first.
TEST_F(AddDeviceDialog, AKeyChangeThatTheStoreRefusesPutsEverythingBackAndLetsTheUserTryAgain) {
    const struct {
        const char* takenAfter;  ///< the notice after which someone else takes the new key
        Action take;
        const char* reason;
        CStringArray notices;
    } cases[] = {
        {"1 1 Bus",
         [] { AddVehicle("Coach"); },
         "Sys_CarIdExists",
         {"? 2 1 A", "2 1 A", "1 1 Bus", "1 0 Bus", "2 0 A", "2 2 Rear"}},
        {"1 0 Coach",
         [] { AddDevice("B", nullptr); },
         "Sys_IdExists",
         {"? 2 1 A", "2 1 A", "1 1 Bus", "1 0 Coach", "2 2 Rear", "1 1 Coach", "1 0 Bus", "2 0 A", "2 2 Rear"}},
    };
    SDataGroupInfo* north = AddGroup("North");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reason);
        // The previous case leaves objects behind, such as the Coach or B that the hook added,
        // which would make the first check of the fields fail.
        Store().Devices().Delete();
        Store().Vehicles().Delete();
        notices.clear();
        SDataCarInfo* bus = AddVehicle("Bus", north);
        bus->nCarParam2 = 22;
        AddDevice("Rear", bus);
        AddDevice("A", bus, 6)->strName = "Front";
        afterNotice = [&] {
            if (notices.back() == test.takenAfter) {
                test.take();
            }
        };

        EXPECT_EQ(1, Edit("A", [&](Ui& ui) {
                      Fill(ui, {{"CarId", "Coach"}, {"DvrId", "B"}, {"ChannelCount", "5"}});
                      EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild") + " " + Text(test.reason));
                      // The retry deletes Bus again and so repeats the notice "1 1 Bus"; a hook
                      // still active would step in a second time.
                      afterNotice = [] {};
                      EXPECT_EQ(notices, test.notices);

                      // The rollback added these under their old keys as new objects, so the
                      // earlier pointers are stale. The count must be the stored 6, not the 5 that
                      // was typed.
                      bus = Store().Vehicles().GetData("Bus");
                      const SDataDeviceInfo* front = Store().Devices().GetData("A");
                      const SDataDeviceInfo* rear = Store().Devices().GetData("Rear");
                      ASSERT_TRUE(bus && front && rear);
                      EXPECT_EQ(std::tie(bus->pParent, bus->pDevice, bus->nCarParam2), std::tuple(north, rear, 22));
                      EXPECT_EQ(std::tie(front->pParent, rear->pParent), std::tie(bus, bus));
                      EXPECT_EQ(std::tie(front->strName, front->nChannelCount), std::tuple("Front", 6));

                      // The dialog must go on editing the restored A, so that a second try with
                      // free keys succeeds and takes Rear along to Van.
                      Fill(ui, {{"CarId", "Van"}, {"DvrId", "C"}});
                      ui.Click("Ok");
                  }));
        const SDataCarInfo* van = Store().Vehicles().GetData("Van");
        ASSERT_TRUE(van && Store().Devices().GetData("C"));
        EXPECT_EQ(Store().Devices().GetData("C")->pParent, van);
        EXPECT_EQ(Store().Devices().GetData("Rear")->pParent, van);
        EXPECT_EQ(Store().Vehicles().GetData("Bus"), nullptr);
        Store().Vehicles().DeleteData("Van");
        EXPECT_EQ(Store().Devices().GetData("Rear")->pParent, nullptr);
    }
}

// Edit with a key that the store lacks logs a failed assertion, then turns the dialog into one
// that adds.
TEST_F(AddDeviceDialog, AnUnknownKeyIsReportedAndAddsInstead) {
    EXPECT_EQ(1, Edit("Gone", [](Ui& ui) {
                  EXPECT_EQ(ui.Title(), Text("Sys_AddDvr"));
                  Confirming(kFixedRecorder)(ui);
              }));
    EXPECT_THAT(warnings.Take(), testing::HasSubstr("assertion failed"));
}
