#include "dkumorview/include/IKuDlgEditName.h"
#include "uisupport/UiTest.h"

class NameEditor : public UiTest {
protected:
    int Edit(const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal("Sys_Ok & more", &name); }, script);
        return result;
    }

    CRef<IKuDlgEditName> dialog = CreateThemeWindow<IKuDlgEditName>("CKuDlgEditName");
    CString name = "Line 7";
};

TEST_F(NameEditor, HandsBackWhatWasTyped) {
    for (const char* typed : {"机场快线 2", ""}) {
        EXPECT_EQ(1, Edit([&](Ui& ui) {
                      EXPECT_EQ(ui.Title(), "Sys_Ok & more");
                      EXPECT_EQ(ui.Text("ChGroup"), name);
                      ui.Type("ChGroup", typed);
                      ui.Press(Key::kEnter);
                  }));
        EXPECT_EQ(name, typed);
    }
}

TEST_F(NameEditor, EveryWayOfCancellingKeepsTheName) {
    Edit([](Ui& ui) { ui.Click("Ok"); });
    const Script ways[] = {[](Ui& ui) { ui.Click("Cancel"); }, [](Ui& ui) { ui.Press(Key::kEscape); },
                           [](Ui& ui) { ui.RequestClose(); }};
    for (const Script& cancel : ways) {
        EXPECT_EQ(0, Edit([&](Ui& ui) {
                      ui.Type("ChGroup", "other");
                      cancel(ui);
                  }));
        EXPECT_EQ(name, "Line 7");
    }
}
