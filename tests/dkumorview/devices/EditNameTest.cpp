#include "dkumorview/include/IKuDlgEditName.h"
#include "uisupport/UiTest.h"

class NameEditor : public UiTest {
protected:
    int Edit(const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal(title, &name); }, script);
        return result;
    }

    CRef<IKuDlgEditName> dialog = CreateThemeWindow<IKuDlgEditName>("CKuDlgEditName");
    CString name = "Line 7";
    /// A translation key, which the title shows as it stands.
    CString title = "Sys_Ok";
};

TEST_F(NameEditor, HandsBackWhatWasTyped) {
    for (const auto& [typed, shownTitle] : {std::pair("机场快线 2", "Sys_Ok"), {"", "A & B"}}) {
        title = shownTitle;
        EXPECT_EQ(1, Edit([&](Ui& ui) {
                      EXPECT_EQ(ui.Title(), shownTitle);
                      EXPECT_EQ(ui.Text("ChGroup"), name);
                      ui.Type("ChGroup", typed);
                      ui.Press(Key::kEnter);
                  }));
        EXPECT_EQ(name, typed);
    }
}

TEST_F(NameEditor, EveryWayOfCancellingKeepsTheName) {
    EXPECT_EQ(1, Edit([](Ui& ui) { ui.Click("Ok"); }));
    EXPECT_EQ(name, "Line 7");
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
