#include <QMenu>

#include "dkumorview/accounts/ConfigPageTest.h"
#include "dkumorview/accounts/FakeLiveView.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/Convert.h"
#include "registry/DVRObject.h"
#include "uisupport/Menus.h"

namespace {

class LiveViewTab : public CDVRObject<LiveViewTab, CThemeControlBase>,
                    public IUserLiveViewMain,
                    public IKuMainTabContainer {
public:
    IThemeElement* FindTabElement(CString name) override { return name == "MainTab_UserLiveView" ? this : nullptr; }
    IVideoView* GetVideoView() override { return &live.view; }

    FakeLiveView live;
};

class MultiScreenPage : public ConfigPageTest {
protected:
    void Open(int monitors, const CString& setting) {
        desktop.monitorCount = monitors;
        Settings().SetIniDataUser("LiveView", "Screen", setting);
        ui = &ConfigPageTest::Open("UserDlgConfigMultiScreen", &tab);
    }

    /// The captions of the items that can be chosen.
    CStringArray Offered(int monitor) {
        QMenu& menu = OpenMenu(*ui, FormatText("Screen_%d", monitor));
        CStringArray captions;
        for (const QAction* item : menu.actions()) {
            if (item->isEnabled()) {
                captions.push_back(FromQt(item->text()));
            }
        }
        menu.close();
        return captions;
    }

    void Choose(int monitor, const char* item) { ChooseFromMenu(*ui, FormatText("Screen_%d", monitor), item); }

    static CString Stored() { return Settings().GetIniData("LiveView", "Screen", ""); }

    LiveViewTab tab;
    Ui* ui = nullptr;
};

TEST_F(MultiScreenPage, OneMonitorHasNothingToChoose) {
    Open(1, "4,9,");
    EXPECT_TRUE(ui->IsVisible("Screen_0"));
    EXPECT_FALSE(ui->IsEnabled("Screen_0") || ui->IsVisible("Screen_1") || ui->IsVisible("MutilScreenText"));
    EXPECT_EQ(page->SaveData(), kConfigSaved);
    EXPECT_EQ(Stored(), "4,9,");
}

TEST_F(MultiScreenPage, AClosedMonitorKeepsItsPlaceAmongThree) {
    Open(3, "4,16,");
    EXPECT_FALSE(ui->IsVisible("Screen_3"));
    EXPECT_EQ(page->SaveData(), kConfigSaved);
    Choose(2, "Menu_9");
    Choose(1, "Menu_Dis");
    EXPECT_EQ(ui->Text("ContentScreen_1"), Text("Sys_Close"));
    system.diskFull = true;
    ExpectFailedSave();
    system.diskFull = false;
    EXPECT_EQ(page->SaveData(), kConfigSavedToApply);
    EXPECT_EQ(Stored(), "4,,9,");

    Open(3, Stored());
    EXPECT_EQ(ui->Text("ContentScreen_1"), Text("Sys_Close"));
    EXPECT_EQ(ui->Text("ContentScreen_2"), "9");
}

TEST_F(MultiScreenPage, OffersTheLayoutsAndNeverClosesTheFirstMonitor) {
    tab.live.windowCounts = {1, 7};
    Open(3, "");
    EXPECT_EQ(Offered(0), (CStringArray{"1 window", "7 windows"}));
    EXPECT_EQ(Offered(1), (CStringArray{"1 window", "7 windows", Text("Sys_Close")}));
    ui = &ConfigPageTest::Open("UserDlgConfigMultiScreen");
    EXPECT_EQ(Offered(1), CStringArray{Text("Sys_Close")});
}

TEST_F(MultiScreenPage, MonitorsWithoutAButtonCountTowardsTheLimitAndAreKept) {
    Open(12, "16,16,,,,,,,,4,,4,1,");
    EXPECT_TRUE(ui->IsVisible("Screen_8"));
    EXPECT_EQ(MessageOf([&] { Choose(8, "Menu_25"); }), FormatText(Text("Config_MultiScreenPrompt2"), 60));
    EXPECT_EQ(ui->Text("ContentScreen_8"), Text("Sys_Close"));
    Choose(1, "Menu_36");
    EXPECT_EQ(page->SaveData(), kConfigSavedToApply);
    EXPECT_EQ(Stored(), "16,36,,,,,,,,4,,4,");
}

class LayoutDialog : public UiTest, public IDlgSetMultiScreen_Msg {
protected:
    int OnMultiScreenInfo(SMultiScreenInfo* info) override {
        if (info->nWndCount > 0) {
            accepted.reset(info);
        }
        return info->nWndCount > 0;
    }

    int Run(const Script& script) {
        int result = -1;
        RunWindow([&] { result = CreateThemeWindow<IDlgSetMultiScreen>("CDlgSetMultiScreen")->ShowModal(this, &own); },
                  script);
        return result;
    }

    std::unique_ptr<SMultiScreenInfo> accepted;
    SMultiScreenInfo own;
};

TEST_F(LayoutDialog, StaysOpenUntilTheOpenerAcceptsOrTheUserCancels) {
    const auto offer = [](Ui& ui, const char* name, const char* count) {
        ui.Type("Name", name);
        ui.Type("WndCount", count);
        ui.Click("OK");
    };
    EXPECT_EQ(0, Run([&](Ui& ui) {
                  offer(ui, "Doors", "six");
                  ui.Press(Key::kEscape);
              }));
    EXPECT_EQ(own.strName, "");

    EXPECT_EQ(1, Run([&](Ui& ui) {
                  offer(ui, "Doors", "");
                  offer(ui, "Platform", " 6x");
              }));
    for (const SMultiScreenInfo* layout : {accepted.get(), &own}) {
        EXPECT_EQ(std::tie(layout->strName, layout->nWndCount), std::tuple("Platform", 6));
    }
}

}  // namespace
