/*
 * Photographs three small parts that need no sample data: the name editor, the label with a
 * caption and a value, and the message box, whose script presses Enter once it is captured.
 */
#include "dkumorview/accounts/UserLabel.h"
#include "dkumorview/include/IKuDlgEditName.h"
#include "tour/Tour.h"

TEST_F(Tour, NameEditor) {
    CString name = "Airport Express";
    CaptureWindow([&] { CreateThemeWindow<IKuDlgEditName>("CKuDlgEditName")->ShowModal(Text("Sys_Edit"), &name); });
}

TEST_F(Tour, Label) {
    ShownPanel label("UserLabel");
    label.As<CUserLabel>().SetText(Text("Sys_Speed"), "87 km/h");
    Capture(label);
}

TEST_F(Tour, MessageBox) {
    RunWindow([] { ShowThemeMessageBox(Text("Sys_DataWrong") + " " + Text("Sys_Port")); },
              [](Ui& box) {
                  CaptureExtra(box, "MessageBox");
                  box.Press(Key::kEnter);
              });
}
