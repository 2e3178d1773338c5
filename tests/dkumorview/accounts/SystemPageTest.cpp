#include <filesystem>

#include "dkumorview/accounts/ConfigPageTest.h"
#include "dkumorview/accounts/autostart/AutoStart.h"
#include "dkupublicdata/text/FUnitChange.h"

class SystemPage : public ConfigPageTest {
protected:
    SystemPage() {
        data.WriteConfig("settings.ini",
                         "[Video]\nShowLoginKey=1\nShowVideoKey=1\nShowIpPort=1\n"
                         "[Unit]\nShowUnitConfig=1\nSpeed=0\nTemp=0\n"
                         "[Map]\nTypes=Google;;MapInfo;Other;\nType=Google\n");
    }

    Ui& Open() { return ConfigPageTest::Open("UserDlgConfigSystem"); }
    static CString Setting(const char* section, const char* key) { return Settings().GetIniData(section, key, ""); }

    /// "field: message", or "passes".
    CString Check() {
        CString message = "passes";
        IThemeElement* field = nullptr;
        return page->CheckData(message, field) ? message : field->GetName() + ": " + message;
    }
};

TEST_F(SystemPage, WhatIsSavedComesBackAndOnlyTwoPrivateFilesHoldTheKeys) {
    Ui& ui = Open();
    EXPECT_FALSE(ui.IsEnabled("LoginKey") || ui.IsEnabled("VideoKey"));
    ui.Check("ShowLoginKey");
    ui.Check("ShowVideoKey");
    ui.Check("ShowMap");
    const std::pair<const char*, const char*> typed[] = {
        {"LoginKey", " secret 一 "}, {"VideoKey", "secret;2"}, {"Ip", "192.0.2.7"}, {"Port", "5556"}};
    for (const auto& [name, text] : typed) {
        ui.Type(name, text);
    }
    desktop.choice = "/srv/images";
    ui.Click("SetImagePath");
    desktop.choice.reset();
    ui.Click("SetImagePath");
    ui.Pick("SpeedUnit", "mph");
    EXPECT_EQ(page->SaveData(), kConfigSavedToApply);

    EXPECT_EQ(CFUnitChange::GetTargetSpeed(), kSpeedMph);
    EXPECT_EQ(data.ReadConfig("kd.dat"), " secret 一 ");
    EXPECT_EQ(data.ReadConfig("ostrel/config.ini"), "[System]\nVideoKey=secret;2\n");
    EXPECT_EQ(data.ReadConfig("ostrel/init.ini"), "[VideoAddr]\nIp=192.0.2.7\nPort=5556\n");
    EXPECT_THAT(data.ReadConfig("settings.ini"), testing::Not(testing::HasSubstr("secret")));
    for (const char* file : {"kd.dat", "ostrel/config.ini"}) {
        EXPECT_EQ(std::filesystem::status(data.ConfigPath(file).Str()).permissions(), std::filesystem::perms(0600));
    }

    Ui& again = Open();
    for (const auto& [name, text] : typed) {
        EXPECT_EQ(again.Text(name), text);
        EXPECT_TRUE(again.IsEnabled(name)) << name;
    }
    EXPECT_EQ(again.Text("ImagePath"), "/srv/images");
    EXPECT_EQ(again.Text("SpeedUnit"), "mph");
    again.Check("ShowLoginKey", false);
    again.Check("ShowVideoKey", false);
    EXPECT_EQ(page->SaveData(), kConfigSaved);
    EXPECT_EQ(videoRestarts, 1);
    EXPECT_EQ(data.ReadConfig("kd.dat"), "");
    EXPECT_FALSE(Open().IsChecked("ShowVideoKey"));
}

TEST_F(SystemPage, PanelsThatAreSwitchedOffAreHiddenAndTheirDataIsKept) {
    const std::string settings = "[System]\nShowLoginKey=1\n[Unit]\nSpeed=1\n[Map]\nTypes=Only\nType=Unlisted\n";
    const std::pair<const char*, std::string> files[] = {{"kd.dat", "one"},
                                                         {"ostrel/config.ini", "[System]\nVideoKey=two\n"},
                                                         {"ostrel/init.ini", "[VideoAddr]\nIp=nonsense\n"}};
    data.WriteConfig("settings.ini", settings);
    std::filesystem::create_directory(data.ConfigPath("ostrel").Str());
    for (const auto& [name, contents] : files) {
        data.WriteConfig(name, contents);
    }
    Ui& ui = Open();
    for (const char* panel : {"LoginKeyPanel", "VideoKeyDockPanel", "IpPortPanel", "UnitPanel", "MapPanel"}) {
        EXPECT_FALSE(ui.IsVisible(panel)) << panel;
    }
    EXPECT_EQ(Check(), "passes");
    EXPECT_EQ(page->SaveData(), kConfigSaved);
    for (const auto& [name, contents] : files) {
        EXPECT_EQ(data.ReadConfig(name), contents);
    }
    EXPECT_EQ(Setting("System", "ShowLoginKey") + Setting("Unit", "Speed") + Setting("Map", "Type"), "11Unlisted");
}

TEST_F(SystemPage, ChecksKeysAndMapFileInOrder) {
    Ui& ui = Open();
    ui.Check("ShowLoginKey");
    ui.Check("ShowVideoKey");
    ui.Pick("MapType", Text("MapType_MapInfo"));
    for (const auto& [field, key] :
         {std::pair{"LoginKey", "Config_SystemPrompt1"}, {"VideoKey", "Config_SystemPrompt2"}, {"MapPath", "Main_6"}}) {
        EXPECT_EQ(Check(), CString(field) + ": " + Text(key));
        ui.Type(field, "x");
    }
    EXPECT_EQ(Check(), "passes");
}

TEST_F(SystemPage, KeysReachTheirFilesAsTypedAndOneThatAFileCannotHoldIsRefusedAndWritesNothing) {
    const CString wrongLoginKey = "LoginKey: " + Text("Sys_DataWrong") + " " + Text("Config_LoginKey");
    const CString wrongVideoKey = "VideoKey: " + Text("Sys_DataWrong") + " " + Text("Config_VideoKey");
    const std::array<CString, 3> cases[] = {
        {" \"100%\" 一 ", R"(a"b%{22}%c;d#e=[f]\)", "passes"},
        {"a\nb", "k", wrongLoginKey},
        {"k", "a\r\nVideoKey=injected", wrongVideoKey},
        {"k", " lead", wrongVideoKey},
        {"k", "trail ", wrongVideoKey},
        {"k", R"("quoted")", wrongVideoKey},
        {"k", "'quoted'", wrongVideoKey},
    };
    Ui& ui = Open();
    ui.Check("ShowLoginKey");
    ui.Check("ShowVideoKey");
    for (const auto& [loginKey, videoKey, outcome] : cases) {
        const std::string loginFile = data.ReadConfig("kd.dat");
        const std::string videoFile = data.ReadConfig("ostrel/config.ini");
        ui.Paste("LoginKey", loginKey);
        ui.Paste("VideoKey", videoKey);
        EXPECT_EQ(Check(), outcome) << loginKey << " " << videoKey;
        if (outcome == "passes") {
            EXPECT_NE(page->SaveData(), kConfigNotSaved);
            EXPECT_EQ(data.ReadConfig("kd.dat"), loginKey.Str());
            EXPECT_EQ(data.ReadConfig("ostrel/config.ini"), "[System]\nVideoKey=" + videoKey.Str() + "\n");
        } else {
            ExpectFailedSave();
            EXPECT_EQ(data.ReadConfig("kd.dat"), loginFile);
            EXPECT_EQ(data.ReadConfig("ostrel/config.ini"), videoFile);
        }
    }
    Ui& again = Open();
    EXPECT_EQ(again.Text("LoginKey"), cases[0][0]);
    EXPECT_EQ(again.Text("VideoKey"), cases[0][1]);
}

TEST_F(SystemPage, ChecksTheVideoServer) {
    const CString wrongAddress = "Ip: " + Text("Sys_DataWrong") + " " + Text("Sys_Ip");
    const CString wrongPort = "Port: " + Text("Sys_DataWrong") + " " + Text("Sys_Port");
    const std::array<CString, 3> cases[] = {
        {"", "", "passes"},
        {"192.0.2.7", "0", "passes"},
        {"192.0.2.7", "00000000000065535", "passes"},
        {"   .   .   .   ", "80", "passes"},
        {"", "80", wrongAddress},
        {"192.0.2.256", "x", wrongAddress},
        {"192.0.2.7", "", "Port: " + Text("Sys_CannotNull") + " " + Text("Sys_Port")},
        {"192.0.2.7", "65536", wrongPort},
        {"192.0.2.7", "4294967376", wrongPort},
        {"192.0.2.7", "18446744073709551696", wrongPort},
        {"192.0.2.7", "-1", wrongPort},
        {"192.0.2.7", "80 ", wrongPort},
    };
    Ui& ui = Open();
    for (const auto& [address, port, outcome] : cases) {
        ui.Type("Ip", address);
        ui.Type("Port", port);
        EXPECT_EQ(Check(), outcome) << address << ":" << port;
    }
}

TEST_F(SystemPage, StoresTheMapFileWhetherOrNotTheTypeChanged) {
    Ui& ui = Open();
    EXPECT_EQ(ui.Items("MapType"), (CStringArray{Text("MapType_Google"), Text("MapType_MapInfo"), "Other"}));
    EXPECT_FALSE(ui.IsVisible("SetMapPathGroup"));
    ui.Pick("MapType", 1);
    desktop.choice = "/maps/a.gst";
    ui.Click("SetMapPath");
    EXPECT_EQ(desktop.lastRequest.patterns, "*.GST");
    EXPECT_EQ(page->SaveData(), kConfigSavedToApply);
    EXPECT_EQ(Setting("Map", "Type"), "MapInfo");

    Ui& again = Open();
    EXPECT_EQ(again.Text("MapPath"), "/maps/a.gst");
    for (const char* path : {"/maps/b.gst", "/maps/a.gst"}) {
        again.Type("MapPath", path);
        EXPECT_EQ(page->SaveData(), kConfigSaved);
        EXPECT_EQ(Setting("Map", "Path"), path);
    }
}

TEST_F(SystemPage, ThreeSwitchesAreStoredWhenClickedAndNothingElseOnCancel) {
    Ui& ui = Open();
    for (const char* box : {"AutoOpen", "PowerOnStartup", "ShowMap"}) {
        ui.Click(box);
    }
    system.diskFull = true;
    EXPECT_EQ(ui.ClickForMessage("AutoRecord"), Text("Sys_OperationFaild"));
    EXPECT_FALSE(ui.IsChecked("AutoRecord"));
    system.diskFull = false;
    page->CancelData();

    EXPECT_TRUE(IsAutoRun(kAutoRunName));
    Ui& again = Open();
    EXPECT_TRUE(again.IsChecked("AutoOpen") && again.IsChecked("PowerOnStartup"));
    EXPECT_FALSE(again.IsChecked("AutoRecord") || again.IsChecked("ShowMap"));
}

TEST_F(SystemPage, AFailedSaveIsReportedAndTheNextTryIsStillApplied) {
    Ui& ui = Open();
    ui.Pick("TemperatureUnit", 1);
    ui.Type("Ip", "192.0.2.7");
    ui.Type("Port", "80");
    std::filesystem::create_directories(data.ConfigPath("ostrel/init.ini").Str());
    ExpectFailedSave();
    EXPECT_EQ(videoRestarts, 0);

    std::filesystem::remove(data.ConfigPath("ostrel/init.ini").Str());
    EXPECT_EQ(page->SaveData(), kConfigSavedToApply);
    EXPECT_EQ(videoRestarts, 1);
    EXPECT_EQ(CFUnitChange::GetTargetTemp(), kTempFahrenheit);
}
