/*
 * Shows the download dialog over a manager filled by the test and checks that its two lists follow
 * the items. The upper list has one row for each item, the other the parts of the selected item.
 * The dialog picks up changes on a timer, so a test changes the data, ticks the timers and then
 * reads the rows.
 */
#include "dkumorview/include/IKuDlgDownload.h"
#include "dkupublicdata/services/KuDownload.h"
#include "uisupport/UiTest.h"

namespace {

class DownloadList : public UiTest {
protected:
    int Show(const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->Show(&manager); }, script);
        return result;
    }

    static void AddRecord(CKuDownloadItem& item, int day, int progress, int state = 0) {
        SKuDownload record;
        record.strSid = std::to_string(day);
        record.tmDay = COleDateTime(2024, 5, day, 8, 0, 0);
        record.nProgress = progress;
        record.nState = state;
        item.AddData(record);
    }

    // Declared before the dialog, so it outlives it.
    CKuDownloadItemManager manager;
    CRef<IKuDlgDownload> dialog = CreateThemeWindow<IKuDlgDownload>("CKuDlgDownload");
};

TEST_F(DownloadList, FollowsTheItemsAndThePartsOfTheSelectedOne) {
    CKuDownloadItem& bus = *manager.AddDownloadItem("Bus");
    AddRecord(bus, 1, 45);
    // This special progress value is shown as waiting, not as a percentage.
    AddRecord(bus, 2, kDownloadNotStarted);
    // The failed state wins over the 80 percent.
    AddRecord(bus, 3, 80, kDownloadEntryFailed);
    CKuDownloadItem& train = *manager.AddDownloadItem("Train");
    AddRecord(train, 9, 10);
    train.SetState(kDownloadRunning);

    Show([&](Ui& ui) {
        TickTimers();
        EXPECT_EQ(ui.Rows("ListView"), (CStringArray{"Bus | Waiting", "Train | Downloading"}));
        ui.ClickRow("ListView", 0);
        // A click next to the rows must not drop the selection: the parts of Bus are still listed
        // afterwards.
        ui.ClickBesideRows("ListView");
        TickTimers();
        EXPECT_EQ(ui.Rows("ListViewItem"),
                  (CStringArray{"2024-05-01 | 45 %", "2024-05-02 | Waiting", "2024-05-03 | Failed"}));

        ui.ClickRow("ListView", 1);
        train.GetDataByIndex(0)->nProgress = 100;
        train.SetState(kDownloadComplete);
        bus.SetState(kDownloadFailed);
        // Added while the dialog is open, this item gets no row.
        manager.AddDownloadItem("Late");
        TickTimers();
        EXPECT_EQ(ui.Rows("ListView"), (CStringArray{"Bus | Failed", "Train | Complete"}));
        EXPECT_EQ(ui.Rows("ListViewItem"), CStringArray{"2024-05-09 | 100 %"});
        ui.Click("Close");
    });
}

TEST_F(DownloadList, OnlyOkConfirmsAndAClosedListLetsGoOfTheManager) {
    EXPECT_EQ(Show([](Ui& ui) { ui.Click("Close"); }), 0);
    // The shipped markup has no such button.
    IThemeEvent ok("CThemeEventMouse");
    ok.SetSourceName("Ok");
    EXPECT_EQ(Show([&](Ui&) { dynamic_cast<IThemeElement&>(*dialog.Get()).OnEvent(&ok); }), 1);
    auto gone = std::make_unique<CKuDownloadItemManager>();
    gone->AddDownloadItem("Bus");
    RunWindow([&] { EXPECT_EQ(dialog->Show(gone.get()), 0); }, [](Ui& ui) { ui.Press(Key::kEscape); });
    // The dialog object lives on without its manager. A pointer kept after closing would be
    // followed by the next tick.
    gone.reset();
    TickTimers();
}

}  // namespace
