#include <latch>

#include "dkumorview/devices/push/KuDlgSetDvrConfig.h"
#include "dkupublicdata/services/KuNetDevice.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// No host is there, so these pushes run without a wait window.
class ConfigPush : public UiTest, public IRecorderTransport, public IKuOperationLog {
protected:
    static constexpr int kOffline = -1;

    ConfigPush() {
        SetDvrConfigFilePath.Empty();
        Store().SetOperationLog(this);
        data.WriteConfig("bus.cfg", "fps=25");
        desktop.choice = data.ConfigPath("bus.cfg");
    }

    /// Every recorder has the same display name.
    void AddRecorder(const CString& key, int answer) {
        SDataCarInfo* vehicle = AddVehicle(key, depot);
        AddDevice(key, vehicle)->strName = vehicle->strName = "Bus";
        answers[key] = answer;
    }

    void Show(const Script& script) {
        RunWindow([&] { dialog->ShowModal(&network); },
                  [&](Ui& ui) {
                      script(ui);
                      WaitForEnd(ui);
                      ui.Click("Exit");
                  });
    }

    static void AddAll(Ui& ui) {
        ui.Tick("Tree", FormatText("Depot (%d)", Store().Vehicles().GetCount()));
        ui.Click("Add");
    }

    static void WaitForEnd(Ui& ui) {
        WaitUntil([&] { return ui.IsEnabled("Exit"); });
    }

    static CStringArray Push(Ui& ui) {
        ui.Click("Start");
        WaitForEnd(ui);
        return ui.Rows("List");
    }

    static CString RowOf(const CString& stateKey) { return "Bus | " + Text(stateKey); }

    DvrHandle GetHandle(const CString& key) override {
        if (key == "Slow") {
            slowRecorder.wait();
        }
        return answers.at(key) == kOffline ? nullptr : &answers.at(key);
    }
    int SendConfigFile(DvrHandle recorder, const CString& name, std::string_view contents) override {
        sent.push_back(name + ":" + CString(contents));
        return *static_cast<int*>(recorder);
    }
    void RestartVideoService() override {}
    void AddLog(const CString& operation, const SDataDeviceInfo* device, const CString& text, int channel) override {
        log.push_back(FormatText("%s %s %s %d", operation, device->strSid, text, channel));
    }
    void AddRefusedLogin(const SLogin&) override {}

    SDataGroupInfo* depot = AddGroup("Depot");
    std::map<CString, int> answers;
    std::latch slowRecorder{1};
    CStringArray sent;
    CStringArray log;
    CKuNetDevice network{this};
    CRef<IKuDlgSetDvrConfig> dialog = CreateThemeWindow<IKuDlgSetDvrConfig>("CKuDlgSetDvrConfig");
};

TEST_F(ConfigPush, EachResultGoesToTheRowOfItsKey) {
    const CString longKey = std::string(300, 'D');
    AddRecorder("A", 5);
    AddRecorder("B", kOffline);
    AddRecorder("C", 77);
    AddRecorder(longKey, kPushSucceeded);
    AddRecorder("E", kOffline);
    Show([](Ui& ui) {
        AddAll(ui);
        const CString failed = RowOf("Sys_OperationFaild");
        EXPECT_THAT(Push(ui),
                    ElementsAre(RowOf("DvrErr_5"), failed, "Bus | DvrErr_77", RowOf("Sys_OperationOk"), failed));
    });
    EXPECT_EQ(sent, CStringArray(3, "bus.cfg:fps=25"));
    EXPECT_THAT(log, ElementsAre("DvrConfig " + longKey + " " + Text("Sys_OperationOk") + " -1"));
}

TEST_F(ConfigPush, ShowsProgressAndStaysOpenUntilTheEnd) {
    AddRecorder("A", kPushSucceeded);
    AddRecorder("Slow", kPushSucceeded);
    Show([&](Ui& ui) {
        AddAll(ui);
        ui.Click("Start");
        WaitUntil([&] { return !log.empty(); });
        EXPECT_THAT(ui.Rows("List"), ElementsAre(RowOf("Sys_OperationOk"), RowOf("Sys_Working")));
        EXPECT_FALSE(ui.IsEnabled("Start"));
        ui.RequestClose();
        EXPECT_TRUE(ui.IsOpen());
        slowRecorder.count_down();
    });
    EXPECT_EQ(log.size(), 2U);
}

TEST_F(ConfigPush, NothingStartsWithoutRecordersOrAFile) {
    AddRecorder("A", kPushSucceeded);
    ASSERT_TRUE(Settings().SetIniDataUser("Device", "TypeConfigFile", "*.cfg;*.bin;*.ini"));
    desktop.choice.reset();
    Show([&](Ui& ui) {
        ui.Click("Start");
        AddAll(ui);
        ui.Click("Start");
    });
    EXPECT_THAT(desktop.messages, ElementsAre("请选择设备"));
    EXPECT_EQ(desktop.lastRequest.patterns, "*.cfg *.bin");
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(ConfigPush, TheRememberedFileIsShownAndFailsOnceItIsGone) {
    AddRecorder("A", kPushSucceeded);
    AddRecorder("B", kPushSucceeded);
    Show([](Ui& ui) { ui.Click("SetConfigFile"); });
    desktop.choice.reset();
    Show([&](Ui& ui) {
        EXPECT_EQ(ui.Text("ConfigFilePath"), data.ConfigPath("bus.cfg"));
        AddAll(ui);
        EXPECT_EQ(Push(ui), CStringArray(2, RowOf("Sys_OperationOk")));
        CFile::Remove(data.ConfigPath("bus.cfg"));
        EXPECT_EQ(Push(ui), CStringArray(2, RowOf("DvrErr_0")));
    });
    EXPECT_EQ(log.size(), 2U);
}

TEST_F(ConfigPush, APostedStateSetsItsRowAndAnUnknownOneDoesNot) {
    AddRecorder("A", kPushSucceeded);
    AddRecorder("B", kPushSucceeded);
    Show([&](Ui& ui) {
        AddAll(ui);
        for (const auto& [row, state] :
             {std::pair<int, int>{0, kRowPaused}, {0, 5}, {0, -1}, {9, kRowFailed}, {1, kRowWorking}}) {
            PostThemeEvent(std::make_unique<CThemeEventUpdateState>(row, state),
                           dynamic_cast<IThemeElement*>(dialog.Get()));
        }
        WaitUntil([&] { return ui.Rows("List")[1] == RowOf("Sys_Working"); });
        EXPECT_EQ(ui.Rows("List")[0], RowOf("Sys_Pause"));
    });
}
