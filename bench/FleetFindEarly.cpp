// What a person waits for who types into the fleet tree right after the main window has shown, while the tree is still
// making the nodes of its groups, against the same key once it has made all of them: from the key to the event loop
// idle again, with the main window of 100,000 recorders shown anew for each key.

#include <optional>

#include <QElapsedTimer>
#include <QTest>
#include <QTreeView>

#include "Comparison.h"
#include "LargeFleet.h"
#include "hostsupport/ShownHost.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/ModalWindows.h"
#include "usercontrols/devicetree/DeviceTreeModel.h"

namespace {

constexpr int kFleetSize = 100'000;
/// A person who begins to type as soon as the window shows.
constexpr qint64 kKeyAfterPaintMilliseconds = 200;
/// Each key needs a main window of its own, which takes a moment to make.
constexpr int kKeysPerRepetition = 3;

/// The time of the main window's first paint.
class CMainWindowPainted final : public QObject {
public:
    CMainWindowPainted() {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    /// Waits until the window painted that long ago.
    void WaitSincePaint(qint64 milliseconds) const {
        WaitUntil([&] { return m_paintedAt && m_clock.elapsed() >= *m_paintedAt + milliseconds; });
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!m_paintedAt && event->type() == QEvent::Paint && widget &&
            widget->window()->objectName() == "MainWindow") {
            m_paintedAt = m_clock.elapsed();
        }
        return false;
    }

    QElapsedTimer m_clock;
    std::optional<qint64> m_paintedAt;
};

/// From nothing selected, "C" goes to the first vehicle, in a main window that has been shown just now or long enough
/// ago that its tree has every node.
template <bool IsEarly>
void KeyAfterShowing(benchmark::State& state) {
    StartApplication();
    WatchModalWindows();
    const FreshData data;
    if (!AddLargeFleet(kFleetSize) || !Store().WriteData()) {
        return state.SkipWithError("the fleet could not be written");
    }
    std::optional<ShownHost> host;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        host.reset();
        const CMainWindowPainted painted;
        host.emplace(EHostData::kReal);
        host->OpenPage("Live_Title");
        auto& tree = dynamic_cast<QTreeView&>(host->Find("Fleet/Tree"));
        auto& model = dynamic_cast<CDeviceTreeModel&>(*tree.model());
        if (IsEarly) {
            painted.WaitSincePaint(kKeyAfterPaintMilliseconds);
            if (!model.Nodes().IsPartlyMade()) {
                return state.SkipWithError("the tree had made its nodes before the key");
            }
        } else {
            WaitUntil([&] { return !model.Nodes().IsPartlyMade(); });
            ProcessEvents();
        }
        tree.setFocus();
        state.ResumeTiming();
        QTest::keyClick(&tree, Qt::Key_C);
        ProcessEvents();
        state.PauseTiming();
        if (model.NodeAt(tree.currentIndex()).key != "Coach 000000") {
            return state.SkipWithError("the key did not go to the first vehicle");
        }
        state.ResumeTiming();
    }
}

const bool kRegistered =
    Compare("fleet-find-early", 2.0, KeyAfterShowing<true>, KeyAfterShowing<false>, kKeysPerRepetition);

}  // namespace
