/*
 * Times the opening of the dialog that adds a recorder, up to its first paint, against a plain Qt
 * dialog with a similar form built by hand. TimeOpening gives both the same application, store and
 * groups. It opens the dialog through RunWindow, whose second function waits for the paint and
 * then asks the window to close.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "Comparison.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "FirstPaint.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/ModalWindows.h"
#include "uisupport/Ui.h"

namespace {

const QStringList kGroups = {"North Depot", "South Depot", "Airport Line", "Regional Rail"};

bool IsDialog(QObject* widget) {
    return qobject_cast<QDialog*>(widget) != nullptr;
}

using CDialogPainted = CFirstPaint<IsDialog>;

void OpenThemed() {
    const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr");
    dialog->SetParam(&Store(), nullptr, kModeFixed);
    dialog->ShowModal();
}

void OpenByHand() {
    QDialog dialog;
    dialog.setWindowTitle("Add recorder");
    dialog.setMinimumWidth(420);
    auto* form = new QFormLayout(&dialog);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(8);
    const auto addChoice = [&](const char* label, const QStringList& items) {
        // The box gets its parent in addRow, because the form is the dialog's layout, so it is
        // deleted with the dialog.
        auto* box = new QComboBox;
        box->addItems(items);
        form->addRow(label, box);
    };
    addChoice("Type", {});
    // The row is built and then hidden, so its making still counts in the baseline.
    form->setRowVisible(0, false);
    addChoice("Group", kGroups);
    const auto addBox = [&](const char* label) {
        auto* box = new QLineEdit;
        form->addRow(label, box);
        return box;
    };
    addBox("Name")->setFocus();
    addBox("IP address");
    addBox("Port")->setFixedWidth(80);
    QLineEdit* channels = addBox("Channels");
    channels->setFixedWidth(80);
    channels->setText("4");
    addBox("Gateway address")->setPlaceholderText("optional");
    addBox("User");
    addBox("Password")->setEchoMode(QLineEdit::Password);
    addChoice("Stream", {"Default", "Sub stream", "Main stream"});
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.exec();
}

/// Times `open`, which shows a modal dialog, up to the dialog's first paint.
template <void (*Open)()>
void TimeOpening(benchmark::State& state) {
    StartApplication();
    WatchModalWindows();
    const FreshData data;
    for (const QString& group : kGroups) {
        AddGroup(group.toStdString());
    }
    for ([[maybe_unused]] auto iteration : state) {
        // The event filter has to be installed before the dialog opens, or the first paint would
        // be missed. A new one in each iteration starts with nothing painted.
        const CDialogPainted paint;
        RunWindow(Open, [&](Ui& ui) {
            paint.Wait();
            // Pausing before the close request keeps the closing and destruction of the dialog out
            // of the measured time.
            state.PauseTiming();
            ui.RequestClose();
        });
        state.ResumeTiming();
    }
}

const bool kRegistered = Compare("dialog-open", 2.0, TimeOpening<OpenThemed>, TimeOpening<OpenByHand>);

}  // namespace
