#include <filesystem>

#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "dkumorview/include/IKuDlgPatrolScheme.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

class PatrolSchemes : public UiTest {
protected:
    PatrolSchemes() {
        AddChannelGroup("K1")->strName = "Doors";
        AddChannelGroup("K2")->strName = "Cabs";
    }

    void AddScheme(const CString& name, int seconds, const CStringArray& groupKeys = {}) {
        CDataPatrolItem* scheme = patrols.AddData(name);
        scheme->SetTimer(seconds);
        for (const CString& key : groupKeys) {
            scheme->AddData(key);
        }
    }

    /// Each as "name seconds key key ...".
    CStringArray Schemes() {
        CStringArray texts;
        for (int index = 0; index < patrols.GetCount(); ++index) {
            const CDataPatrolItem& scheme = *patrols.GetDataExByIndex(index);
            texts.push_back(FormatText("%s %d", scheme.GetName(), scheme.GetTimer()));
            for (int group = 0; group < scheme.GetCount(); ++group) {
                texts.back() += " " + scheme.GetChannelGroup(group);
            }
        }
        return texts;
    }

    void ShowList(const Script& script) {
        RunWindow([&] { EXPECT_EQ(dialog->ShowModal(&patrols), 0); }, script);
    }

    int Edit(const CString& name, const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->EditScheme(&patrols, name); }, script);
        return result;
    }

    CDataPatrol& patrols = Store().Patrols();
    CRef<IKuDlgPatrolScheme> dialog = CreateThemeWindow<IKuDlgPatrolScheme>("CKuDlgPatrolScheme");
};

TEST_F(PatrolSchemes, ANewSchemeIsThereAfterARestartAndOtherSectionsStay) {
    data.WriteConfig("config.ini", "[Other]\nKept=1\n");
    AddScheme("Day", 60);
    ShowList([](Ui& list) {
        list.ClickRow("PatrolSchemeList", "Day");
        list.ClickForWindow("Add", [](Ui& ui) {
            EXPECT_EQ(ui.Text("Time"), "30 seconds");
            ui.Click("Add");
            ui.DoubleClickRow("ChannelGroupList", "Doors");
            ui.Click("Add");
            ui.ClickRow("ChannelGroupList", "Cabs");
            ui.Click("Add");
            ui.ClickRow("ChannelGroup", "Cabs");
            ui.Click("MoveUp");
            ui.Pick("Time", "1 hour");
            ui.Type("PatrolSchemeName", "Night");
            ui.Click("Ok");
        });
        EXPECT_THAT(list.Rows("PatrolSchemeList"), ElementsAre("Day", "Night"));
        EXPECT_EQ(list.SelectedRow("PatrolSchemeList"), "Day");
        EXPECT_EQ(list.ClickForMessage("Ok"), Text("Sys_SaveOk"));
    });
    data.Restart();
    EXPECT_THAT(Schemes(), ElementsAre("Day 60", "Night 3600 K2 K1"));
    EXPECT_THAT(data.ReadConfig("config.ini"), HasSubstr("Kept"));
}

TEST_F(PatrolSchemes, ARefusedNameLeavesEverySchemeAsItWas) {
    AddScheme("Day", 600, {"K1"});
    AddScheme("Night", 30);
    EXPECT_EQ(0, Edit("Day", [](Ui& ui) {
                  EXPECT_EQ(ui.Text("Time"), "10 minutes");
                  ui.Click("Clear");
                  ui.Type("PatrolSchemeName", "");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_CannotNull") + " " + Text("Sys_SchemeName"));
                  ui.Type("PatrolSchemeName", "Night");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Patrol_Tip1"));
                  EXPECT_EQ(ui.Focused(), "PatrolSchemeName");
                  ui.Click("Cancel");
              }));
    EXPECT_THAT(Schemes(), ElementsAre("Day 600 K1", "Night 30"));
}

TEST_F(PatrolSchemes, EditingReplacesTheSchemeAndKeepsAGroupThatIsGone) {
    AddScheme("Day", 45, {"Gone", "K1"});
    EXPECT_EQ(1, Edit("Day", [](Ui& ui) {
                  EXPECT_THAT(ui.Rows("ChannelGroup"), ElementsAre("Gone", "Doors"));
                  ui.Click("Ok");
              }));
    ShowList([](Ui& list) {
        RunWindow([&] { list.DoubleClickRow("PatrolSchemeList", "Day"); },
                  [](Ui& ui) {
                      ui.Type("PatrolSchemeName", "Early");
                      ui.Click("Ok");
                  });
        EXPECT_THAT(list.Rows("PatrolSchemeList"), ElementsAre("Early"));
        list.Click("Cancel");
    });
    EXPECT_THAT(Schemes(), ElementsAre("Early 30 Gone K1"));
}

TEST_F(PatrolSchemes, DeletingChangesOnlyTheTable) {
    for (const char* name : {"A", "B", "C"}) {
        AddScheme(name, 30);
    }
    ShowList([](Ui& list) {
        list.Click("Modify");
        list.Click("Delete");
        list.ClickRow("PatrolSchemeList", "B");
        list.Click("Delete");
        EXPECT_THAT(list.Rows("PatrolSchemeList"), ElementsAre("A", "C"));
        list.Click("Cancel");
    });
    EXPECT_TRUE(dialog->RemoveScheme(&patrols, "A"));
    EXPECT_FALSE(dialog->RemoveScheme(&patrols, "A"));
    EXPECT_THAT(Schemes(), ElementsAre("C 30"));
    EXPECT_EQ(data.ReadConfig("config.ini"), "");
}

TEST_F(PatrolSchemes, AFailedSaveSaysSoAndCanBeTriedAgain) {
    AddScheme("Day", 30);
    ShowList([&](Ui& list) {
        system.diskFull = true;
        EXPECT_EQ(list.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
        system.diskFull = false;
        EXPECT_EQ(list.ClickForMessage("Ok"), Text("Sys_SaveOk"));
    });
    EXPECT_THAT(data.ReadConfig("config.ini"), HasSubstr("Day"));
}

TEST_F(PatrolSchemes, TheListsFindTheirPicturesFromAnyWorkingFolder) {
    AddScheme("Day", 30, {"K1"});
    AddChannelGroup("Members", {"D1_0"})->pItems->GetDataByIndex(0)->strName = "Front";
    const struct WorkingFolder {
        explicit WorkingFolder(const CString& folder) { std::filesystem::current_path(folder.Str()); }
        ~WorkingFolder() { std::filesystem::current_path(started); }
        const std::filesystem::path started = std::filesystem::current_path();
    } elsewhere(data.Root());

    ShowList([](Ui& list) {
        EXPECT_THAT(list.PicturedRows("PatrolSchemeList"), ElementsAre("Day"));
        list.ClickRow("PatrolSchemeList", "Day");
        list.ClickForWindow("Modify", [](Ui& ui) {
            EXPECT_THAT(ui.PicturedRows("ChannelGroupList"), ElementsAre("Doors", "Cabs", "Members"));
            EXPECT_THAT(ui.PicturedRows("ChannelGroup"), ElementsAre("Doors"));
            ui.Click("Cancel");
        });
        list.Click("Cancel");
    });
    RunWindow([] { CreateThemeWindow<IKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit")->ShowModal("Members"); },
              [](Ui& ui) {
                  EXPECT_THAT(ui.PicturedRows("ChannelGroup"), ElementsAre("Front"));
                  ui.Click("Cancel");
              });
}
