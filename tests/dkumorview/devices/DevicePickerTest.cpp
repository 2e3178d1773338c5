#include "dkumorview/include/ISearchDeviceList.h"
#include "uisupport/UiTest.h"

class DevicePicker : public UiTest {
protected:
    DevicePicker() {
        AddDevice("D1", AddVehicle("Bus1"));
        AddDevice("D2", AddVehicle("Bus2"));
    }

    int Show(const Script& script) {
        const CStringArray candidates = {"deleted", "D2", "D1"};
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal(&candidates, &chosen); }, script);
        return result;
    }

    CRef<ISearchDeviceList> dialog = CreateThemeWindow<ISearchDeviceList>("CDlgSearchDeviceList");
    CString chosen = "earlier";
};

TEST_F(DevicePicker, GivesTheKeyOfThePickedRowThoughACandidateIsGone) {
    EXPECT_EQ(1, Show([](Ui& ui) {
                  EXPECT_THAT(ui.Rows("DeviceList"), testing::ElementsAre("Bus2(D2)", "Bus1(D1)"));
                  ui.ClickRow("DeviceList", "Bus1(D1)");
                  ui.Click("Ok");
              }));
    EXPECT_EQ(chosen, "D1");

    EXPECT_EQ(1, Show([](Ui& ui) { ui.DoubleClickRow("DeviceList", "Bus2(D2)"); }));
    EXPECT_EQ(chosen, "D2");
}

TEST_F(DevicePicker, OkNeedsARowAndCancelEmptiesTheKey) {
    EXPECT_EQ(0, Show([](Ui& ui) {
                  EXPECT_FALSE(ui.IsEnabled("Ok"));
                  ui.ClickRow("DeviceList", 0);
                  EXPECT_TRUE(ui.IsEnabled("Ok"));
                  ui.ClickBesideRows("DeviceList");
                  EXPECT_FALSE(ui.IsEnabled("Ok"));
                  ui.Click("Cancel");
              }));
    EXPECT_EQ(chosen, "");
}
