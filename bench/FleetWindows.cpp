/*
 * Times two dialogs that list a fleet of 10,000 recorders, up to the first paint of their rows,
 * each against a bare Qt widget with as many rows. OpenDialog fills the store and opens a dialog
 * by its class name, while OpenWidget makes plain names and lets a function fill the widget. In
 * both, the data is prepared before the timed loop, and timing is paused from the paint until the
 * window is gone.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeWidget>

#include "Comparison.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "FirstPaint.h"
#include "dkumorview/include/IKuDlgBatchDeviceSet.h"
#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/ModalWindows.h"
#include "uisupport/Ui.h"

namespace {

constexpr int kRecorderCount = 10'000;
constexpr int kChannelCount = 16;
constexpr const char* kGroup = "Depot";

/// The rows of a list or tree.
bool IsRowArea(QObject* widget) {
    // A view draws its rows on a viewport that is its child, so the parent is what is tested. A
    // window without a parent gives null here and is not accepted.
    return qobject_cast<QAbstractItemView*>(widget->parent()) != nullptr;
}

using CRowsPainted = CFirstPaint<IsRowArea>;

/// Times a dialog on the large fleet from its creation to its first paint.
template <class Interface>
void OpenDialog(benchmark::State& state, const char* className, const char* key) {
    StartApplication();
    WatchModalWindows();
    const FreshData data;
    SDataGroupInfo* group = AddGroup(kGroup);
    for (int number = 0; number < kRecorderCount; ++number) {
        AddDevice(FormatText("D%05d", number), AddVehicle(FormatText("Bus %d", number), group), kChannelCount);
    }
    for ([[maybe_unused]] auto iteration : state) {
        const CRowsPainted paint;
        // The dialog is created inside the function, after the paint filter is in place, so that
        // its construction is timed too.
        RunWindow([&] { CreateThemeWindow<Interface>(className)->ShowModal(key); },
                  [&](Ui& ui) {
                      paint.Wait();
                      state.PauseTiming();
                      ui.RequestClose();
                  });
        state.ResumeTiming();
    }
}

/// The same for a bare widget that `fill` gives a row for each recorder.
template <class Widget, class Fill>
void OpenWidget(benchmark::State& state, Fill fill) {
    StartApplication();
    QStringList names;
    for (int number = 0; number < kRecorderCount; ++number) {
        // Number 42 becomes "Bus 42(D00042)", put together from the same vehicle name and recorder
        // key that OpenDialog stores.
        names.append(QString("Bus %1(D%2)").arg(number).arg(number, 5, 10, QChar('0')));
    }
    for ([[maybe_unused]] auto iteration : state) {
        {
            const CRowsPainted paint;
            Widget widget;
            fill(widget, names);
            widget.show();
            paint.Wait();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BatchDialog(benchmark::State& state) {
    OpenDialog<IKuDlgBatchDeviceSet>(state, "CKuDlgBatchDeviceSet", kGroup);
}

/// A model filled before the view sees it, so that the view lays its rows out once.
void BareList(benchmark::State& state) {
    OpenWidget<QListView>(state, [](QListView& list, const QStringList& names) {
        // setModel does not take ownership, so the list is made the model's parent and deletes it.
        auto* rows = new QStandardItemModel(&list);
        for (const QString& name : names) {
            auto* row = new QStandardItem(name);
            row->setCheckable(true);
            rows->appendRow(row);
        }
        // Lets the view take the size of one row for all instead of measuring 10,000.
        list.setUniformItemSizes(true);
        list.setModel(rows);
    });
}

void ChannelGroupEditor(benchmark::State& state) {
    OpenDialog<IKuDlgChannelGroupEdit>(state, "CKuDlgChannelGroupEdit", "");
}

void BareTree(benchmark::State& state) {
    OpenWidget<QTreeWidget>(state, [](QTreeWidget& tree, const QStringList& names) {
        for (const QString& name : names) {
            // The tree owns the items added to it. Unlike the list's model, it is already attached
            // to its view while it is filled.
            tree.addTopLevelItem(new QTreeWidgetItem({name}));
        }
    });
}

const bool kListRegistered = Compare("fleet-list", 1.5, BatchDialog, BareList);
const bool kTreeRegistered = Compare("fleet-tree", 3.0, ChannelGroupEditor, BareTree);

}  // namespace
