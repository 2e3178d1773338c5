#include "dkumorview/accounts/UserLabel.h"
#include "uisupport/UiTest.h"

using Label = UiTest;

TEST_F(Label, ShowsTextsSetOnceItsElementsExist) {
    const auto label = CreateObject<CUserLabel>("UserLabel");
    CString caption = "unset";
    CString value = "unset";
    label->SetText("Too", "early");
    label->GetText(caption, value);
    EXPECT_EQ(caption + value, "");

    const ShownPanel panel(CRef<IThemeElement>::Share(label->GetElement()));
    label->SetText("Speed", "<b>87</b>");
    label->GetText(caption, value);
    EXPECT_EQ(caption + "|" + value, "Speed|<b>87</b>");
    EXPECT_EQ(panel.Text("Text2"), value);
}
