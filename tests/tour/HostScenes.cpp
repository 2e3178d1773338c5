/*
 * Photographs the main window and what appears around it: the opening of a store, starts with
 * damaged, busy, read-only or oddly journalled data, the menus and questions of the fleet tree,
 * and a failed save. A scene either shows a ShownHost or runs the whole client through RunClient,
 * with scripts for the windows it is expected to open. Where a start must find the fleet's files
 * in a certain state, the scene first writes the store, in several cases closes it, and only then
 * alters the files.
 */
#include <cerrno>

#include <QApplication>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "classlib/System.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "dkumorview/include/IKuDlgWait.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "hostsupport/ShownHost.h"
#include "kumain/Client.h"
#include "kumain/login/StoreOpening.h"
#include "support/EarlierStore.h"
#include "support/HeldDatabase.h"
#include "tour/Tour.h"

TEST_F(Tour, MainWindow) {
    ShownHost host;
    host.Select(kNodeChannel, MakeChannelKey(kSampleBusRecorder, 1));
    CaptureExtra(host, "MainWindow");
    host.Host().Log("PcLogin");
    host.Host().Log("DvrConfig", Store().Devices().GetData(kSampleBusRecorder), Text("Sys_OperationOk"));
    host.OpenPage("Host_Log");
    CaptureExtra(host, "OperationLog");
}

TEST_F(Tour, EmptyMainWindow) {
    // Nothing is seeded, and kReal takes the place of the default data that the other scenes use,
    // so the window has no fleet to show.
    ShownHost host(EHostData::kReal);
    CaptureExtra(host, "EmptyMainWindow");
}

TEST_F(Tour, StoreOpeningWindow) {
    ASSERT_TRUE(SeedSampleFleet());
    // Enough that the import takes a moment.
    for (int number = 0; number < 3000; ++number) {
        AddDevice(FormatText("D%04d", number), AddVehicle(FormatText("Coach %04d", number)));
    }
    // Counted while the store is still open, as the number that both openings below must arrive
    // at.
    const int recorders = Store().Devices().GetCount();
    const std::string file = WriteEarlierStoreFile(Store());
    CloseDataLibrary();
    // With the database gone and the earlier file put beside it, the first opening has to import.
    CFile::Remove(data.ConfigPath(CKuDataInfo::kFileName));
    data.WriteConfig(CKuDataInfo::kImportedFileName, file);
    // Photographed as it is painted between two steps of the work, once part of it is done; then the database, which
    // is of this version, is made one of an earlier version.
    bool isCaptured = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const auto* bar = window->findChild<QProgressBar*>();
            // The name is tested before bar->value(), because a window without a progress bar
            // gives a null bar. A value over 20 means that the work has visibly begun, and
            // isCaptured keeps it to one picture for each opening.
            if (window->objectName() == "CKuDlgOpenStore" && window->isVisible() && bar->value() > 20 && !isCaptured) {
                Ui ui(window);
                // The file to import is there in the first round only, so its presence tells the
                // import from the rebuilding and picks the name of the picture.
                CFile::Exists(data.ConfigPath(CKuDataInfo::kImportedFileName)) ? Capture(ui)
                                                                               : CaptureExtra(ui, "StoreRebuilding");
                isCaptured = true;
            }
        }
    });
    look.start(5);
    for (const bool isImport : {true, false}) {
        isCaptured = false;
        EXPECT_EQ(OpenDataShowingProgress(SDataFolders::Under(data.Root())), EOpenResult::kOpened);
        // An opening too quick for the timer to see the bar past 20 fails here, so that a picture
        // is not left out unnoticed.
        EXPECT_TRUE(isCaptured) << isImport;
        EXPECT_EQ(Store().Devices().GetCount(), recorders);
        CloseDataLibrary();
        // Leaves the second round nothing to import, only a database of an earlier version to
        // bring up to date.
        CFile::Remove(data.ConfigPath(CKuDataInfo::kImportedFileName));
        MakeEarlierVersion(data.ConfigPath(CKuDataInfo::kFileName));
    }
}

TEST_F(Tour, FleetInUse) {
    SeedSampleFleet();
    ASSERT_TRUE(Store().WriteData());
    CloseDataLibrary();
    // Takes hold of the database once this program has closed it, and keeps it to the end of the
    // scene, so that the restart meets a store in use.
    HeldDatabase other(data.ConfigPath(CKuDataInfo::kFileName));
    data.Restart();
    ShownHost host(EHostData::kReal);
    CaptureExtra(host, "FleetInUse");
}

TEST_F(Tour, AddDevice) {
    SeedSampleFleet();
    const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr");
    // The same dialog is prepared twice: here to change an existing recorder, and below, through
    // SetParam, to add a new one to a group.
    dialog->SetEditDevice(&Store(), kSampleFixedRecorder, kModeFixed);
    CaptureWindow([&] { dialog->ShowModal(); });

    dialog->SetParam(&Store(), Store().Groups().GetData(kSampleGroup), kModeMobile);
    RunWindow([&] { dialog->ShowModal(); },
              [](Ui& ui) {
                  CaptureExtra(ui, "AddMobileRecorder");
                  ui.Click("Cancel");
              });
}

TEST_F(Tour, Wait) {
    const auto wait = CreateThemeWindow<IKuDlgWait>("CKuDlgWait");
    const Script capture = [&](Ui& ui) {
        Capture(ui);
        // The script ends the wait itself, since nothing else in the scene would close the window.
        wait->CloseWait();
    };
    RunWindows([&] { wait->ShowWait("", ""); }, {capture}, true);
}

TEST_F(Tour, DamagedFilesAtStart) {
    // The key is set while the secret file is still whole; the file is emptied afterwards, so that
    // the client comes upon the damage at its start.
    ASSERT_TRUE(Store().Users().GetData("admin")->SetKey("key"));
    ASSERT_TRUE(CFile::Replace(Settings().GetPathSecret() + kSecretFileName, ""));
    // These are the options of a start without arguments, except that the data folder is the
    // test's own.
    SOptions options = ParseOptions({}).value();
    options.dataFolder = data.Root();
    const Script report = [](Ui& box) {
        CaptureExtra(box, "DamagedFiles");
        box.Click("Ok");
    };
    // The scripts stand in the order in which the windows appear: the report of the damage, then
    // the login, where Cancel ends the start.
    RunWindows([&] { RunClient(options); }, {report, [](Ui& login) { login.Click("Cancel"); }});
}

TEST_F(Tour, AStoreThatMayOnlyBeRead) {
    SeedSampleFleet();
    ASSERT_TRUE(Store().WriteData());
    SOptions options = ParseOptions({}).value();
    options.dataFolder = data.Root();
    const CString store = data.ConfigPath(CKuDataInfo::kFileName);
    // Makes a script that captures a box under the given name, closes it and raises the flag. The
    // flag is held by reference, so it must outlive the script.
    const auto capture = [](const char* name, bool& captured) {
        return [name, &captured](Ui& box) {
            CaptureExtra(box, name);
            box.Click("Ok");
            captured = true;
        };
    };
    bool isStartCaptured = false;
    bool isSaveCaptured = false;
    // Lives longer than the RunClient call below, during which the main window shows and the
    // callback does its work.
    const QObject scope;
    OnceTheMainWindowShows(scope, [&](CMainWindow& window) {
        const Script addRecorder = [](Ui& dialog) {
            dialog.Type("CarId", "Bus 7");
            dialog.Type("DvrId", "D7");
            dialog.Click("Ok");
        };
        RunWindows(
            [&] {
                window.findChild<QAction*>("Host_AddRecorder")->trigger();
                // The report of the failed save need not appear within trigger(), so the scene
                // goes on only when its script has raised the flag.
                WaitUntil([&] { return isSaveCaptured; });
            },
            {addRecorder, capture("ReadOnlyStoreNotSaved", isSaveCaptured)});
        // The new recorder could not be saved, so closing the window brings up a question; Discard
        // lets it close without another attempt to save.
        RunWindow(
            [&] { window.close(); },
            [](Ui& box) { box.Root()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Discard)->click(); });
    });
    const Script logIn = [&](Ui& login) {
        // Marked only now that the login window is up, so whatever the client does before the
        // login still finds the store writable.
        MarkUnwritable(store);
        login.Type("User", "admin");
        login.Click("Ok");
    };
    // Lists just the login and the first message; the windows that follow are answered by the
    // callback on the main window.
    RunWindows([&] { RunClient(options); }, {logIn, capture("ReadOnlyStore", isStartCaptured)});
}

TEST_F(Tour, AFolderWhereTheFleetsJournalBelongs) {
    SeedSampleFleet();
    ASSERT_TRUE(Store().WriteData());
    CloseDataLibrary();
    // SQLite names the rollback journal after the database with "-journal" added, so this folder
    // stands exactly where that file would go.
    ASSERT_TRUE(CFile::CreateFolder(data.ConfigPath(CString(CKuDataInfo::kFileName) + "-journal")));
    SOptions options = ParseOptions({}).value();
    options.dataFolder = data.Root();
    const Script report = [](Ui& box) {
        CaptureExtra(box, "FolderForJournal");
        box.Click("Ok");
    };
    RunWindows([&] { RunClient(options); }, {report, [](Ui& login) { login.Click("Cancel"); }});
}

namespace {

/// A journal beside the store that SQLite cannot open, so that it cannot be told to be the store's.
class CUnopenableJournal : public ISystem {
public:
    // Puts itself in place of the current system and keeps the former one, which the destructor
    // restores. Objects that replace the system must therefore go in the reverse order of their
    // making.
    CUnopenableJournal() : m_previous(SetSystem(this)) {}
    ~CUnopenableJournal() override { SetSystem(m_previous); }

    int OpenFile(const CString& path, int flags, int mode) override {
        // Refuses as the system call would, with -1 and errno set. The test is on the end of the
        // path, so the database itself still opens.
        if (path.Str().ends_with("-journal")) {
            errno = EIO;
            return -1;
        }
        // Goes to the base class and not to m_previous, so what the replaced system would do
        // differently does not apply meanwhile.
        return ISystem::OpenFile(path, flags, mode);
    }

private:
    ISystem* m_previous;
};

}  // namespace

TEST_F(Tour, AJournalThatCannotBeTold) {
    SeedSampleFleet();
    ASSERT_TRUE(Store().WriteData());
    CloseDataLibrary();
    // Written before the refusing system is put in place, since from then on no path with this
    // ending can be opened through it.
    data.WriteConfig(CString(CKuDataInfo::kFileName) + "-journal", std::string(512, 'x'));
    const CUnopenableJournal unopenable;
    SOptions options = ParseOptions({}).value();
    options.dataFolder = data.Root();
    const Script report = [](Ui& box) {
        CaptureExtra(box, "UnknownJournal");
        box.Click("Ok");
    };
    RunWindows([&] { RunClient(options); }, {report, [](Ui& login) { login.Click("Cancel"); }});
    // The object unopenable lives to the end of the scene, so this restart meets the same refusal
    // as the client did.
    data.Restart();
    ShownHost host(EHostData::kReal);
    CaptureExtra(host, "FleetWithUnknownJournal");
}

TEST_F(Tour, RemoveFromTheFleet) {
    ShownHost host;
    host.Select(kNodeDevice, kSampleBusRecorder);
    QAction* remove = host.Root()->findChild<QAction*>("Host_Remove");
    const auto photographMenu = [](QMenu& menu, const CString& name) {
        // Unlike exec, popup returns at once, so the menu can be captured and hidden right here
        // without a script.
        menu.popup({});
        Ui shown(&menu);
        CaptureExtra(shown, name);
        menu.hide();
    };
    // Relies on the menu being the first object that the action was added to.
    photographMenu(*qobject_cast<QMenu*>(remove->associatedObjects().front()), "RecordersMenu");
    // What the fleet tree shows on a right click.
    QMenu context;
    context.addActions(host.Find("Fleet").parentWidget()->actions());
    photographMenu(context, "FleetContextMenu");

    const auto photographQuestion = [&](EKuNodeKind kind, const CString& key, const CString& name) {
        host.Select(kind, key);
        // Answered with Cancel, so that the recorder, the vehicle and the group are all still
        // there for the questions that follow.
        host.Choose("Host_Remove", [&](Ui& box) {
            CaptureExtra(box, name);
            box.Root()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
    };
    photographQuestion(kNodeDevice, kSampleBusRecorder, "RemoveRecorder");
    photographQuestion(kNodeVehicle, kSampleBus, "RemoveVehicle");
    photographQuestion(kNodeGroup, kSampleGroup, "RemoveGroup");
}

TEST_F(Tour, ACommandThatWaitsForASelection) {
    // Nothing is selected at first, so "Change several recorders…" is not offered and says why on its tip.
    ShownHost host;
    QMenu context;
    // Qt shows no tips for the entries of a menu unless this is set.
    context.setToolTipsVisible(true);
    context.addActions(host.Find("Fleet").parentWidget()->actions());
    context.popup({});
    Ui menu(&context);
    CaptureExtra(menu, "FleetContextMenuWithoutSelection");

    auto* batch = host.Root()->findChild<QAction*>("FleetMenu_Batch");
    const QPoint middle = context.actionGeometry(batch).center();
    // Sends the event that Qt itself would send after the pointer had rested on the entry, so the
    // scene needs neither a real pointer nor a delay.
    QHelpEvent hover(QEvent::ToolTip, middle, context.mapToGlobal(middle));
    QCoreApplication::sendEvent(&context, &hover);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // QToolTip gives no access to its window, so it is found by the class name of the label that
    // Qt uses for it. The list is kept in a variable because the iterator points into it.
    const auto tip = std::ranges::find_if(
        windows, [](const QWidget* window) { return window->inherits("QTipLabel") && window->isVisible(); });
    ASSERT_NE(tip, windows.end());
    Ui shownTip(*tip);
    CaptureExtra(shownTip, "BatchUnavailableTip");
    QToolTip::hideText();
    context.hide();
}

TEST_F(Tour, ASaveThatFailed) {
    ShownHost host;
    // As the main window is placed on a screen of 1366 x 768 under a window manager that adds this frame.
    const QMargins frame(1, 20, 1, 5);
    host.Root()->setGeometry(CMainWindow::FitOnScreen({{0, 0}, kMainWindowSize}, frame, {0, 0, 1366, 768}));
    // Set once the host is up, so that the full disk strikes the rename below and not the
    // preparation of the window.
    system.diskFull = true;
    host.Host().Window().SelectNode({kNodeVehicle, kSampleBus});
    CString message;
    RunWindows(
        [&] {
            host.Choose("FleetMenu_Rename", [](Ui& name) {
                name.Type("ChGroup", "Night bus");
                name.Click("Ok");
            });
            WaitUntil([&] { return !message.IsEmpty(); });
        },
        {[&](Ui& box) {
            CaptureExtra(box, "SaveFailed");
            // Read before Ok closes the box. A text that is not empty is also what ends the wait
            // above.
            message = box.Text("Text");
            box.Click("Ok");
        }});
    ASSERT_TRUE(host.IsVisible("Unsaved"));
    CaptureExtra(host, "Unsaved");
}
