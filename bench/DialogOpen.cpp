#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>

#include "Comparison.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"

namespace {

const QStringList kGroups = {"North Depot", "South Depot", "Airport Line", "Regional Rail"};

/// Stops the clock when a dialog has been painted for the first time, and closes the dialog.
class CFirstPaint final : public QObject {
public:
    explicit CFirstPaint(benchmark::State& state) : m_state(state) { qApp->installEventFilter(this); }

    /// Times `open`, which shows a modal dialog, up to that moment.
    void Measure(void (*open)()) {
        for ([[maybe_unused]] auto iteration : m_state) {
            m_isPainted = false;
            open();
            if (!m_isPainted) {
                return m_state.SkipWithError("the dialog was not painted");
            }
            m_state.ResumeTiming();
        }
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = event->type() == QEvent::Paint ? qobject_cast<QDialog*>(watched) : nullptr;
        if (dialog && !std::exchange(m_isPainted, true)) {
            // Its children are painted before control returns to the event loop.
            QTimer::singleShot(0, dialog, [this, dialog] {
                m_state.PauseTiming();
                dialog->close();
            });
        }
        return false;
    }

    benchmark::State& m_state;
    bool m_isPainted = false;
};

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
        auto* box = new QComboBox;
        box->addItems(items);
        form->addRow(label, box);
    };
    addChoice("Type", {});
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

template <void (*Open)()>
void TimeOpening(benchmark::State& state) {
    StartApplication();
    const FreshData data;
    for (const QString& group : kGroups) {
        AddGroup(group.toStdString());
    }
    CFirstPaint(state).Measure(Open);
}

const bool kRegistered = Compare("dialog-open", 2.0, TimeOpening<OpenThemed>, TimeOpening<OpenByHand>);

}  // namespace
