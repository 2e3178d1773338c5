// A plug-in that Qt loads into the unchanged KuMain for fleet-start. At the first paint of the login window it writes
// the monotonic clock, in nanoseconds, to the file named by FLEET_START_SEEN, and ends the program at once.

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

namespace {

class CLoginWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window()->objectName() == "CKuDlgLogin1") {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (std::FILE* seen = std::fopen(qgetenv("FLEET_START_SEEN").constData(), "w")) {
                std::fprintf(seen, "%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
                std::fclose(seen);
            }
            _exit(0);
        }
        return false;
    }
};

}  // namespace

class StartProbe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "StartProbe.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* watch = new CLoginWatch;
        qApp->installEventFilter(watch);
        return watch;
    }
};

#include "StartProbe.moc"
