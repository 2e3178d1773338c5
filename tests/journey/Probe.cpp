// The journey's eyes: a plug-in that Qt loads into the unchanged KuMain. It never acts. It keeps the file named by
// JOURNEY_SCREEN up to date with a line for each visible window, named widget, tab, menu item and row:
//
//     window <tab> name <tab> text <tab> x <tab> y <tab> states
//
// The position is a point on the screen to click. The states are some of "active", "enabled", "focused" and "pointed".
// Each window also has the lines "Frame" and "Available", whose text is "x y width height" of the window with its frame
// and of the available area of its screen.

#include <cstdio>

#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>

namespace {

QString Describe(const QWidget& widget, const QString& name, QString text, const QRect& area) {
    const QPoint point = widget.mapToGlobal(area.center());
    const std::pair<const char*, bool> states[] = {
        {"active", widget.isActiveWindow()},
        {"enabled", widget.isEnabled()},
        {"focused", widget.hasFocus()},
        {"pointed", QCursor::pos() == point && QApplication::topLevelAt(point) == widget.window()},
    };
    QStringList fields = {widget.window()->objectName(), name,
                          text.remove('&').simplified(), QString::number(point.x()),
                          QString::number(point.y()),    ""};
    for (const auto& [state, holds] : states) {
        fields.last() += holds ? QString(state) + ' ' : "";
    }
    return fields.join('\t') + '\n';
}

QString DescribeArea(const QWidget& window, const char* name, const QRect& area) {
    const QString text = QString("%1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    return Describe(window, name, text, window.rect());
}

/// The rows in sight of a list or tree.
QString DescribeRows(const QAbstractItemView& view) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto next = [&](const QModelIndex& row) {
        return tree ? tree->indexBelow(row) : row.siblingAtRow(row.row() + 1);
    };
    QString lines;
    const QRect shown = view.viewport()->rect();
    for (QModelIndex row = view.indexAt({0, 0}); row.isValid() && view.visualRect(row).intersects(shown);
         row = next(row)) {
        lines += Describe(*view.viewport(), view.objectName(), row.data().toString(), view.visualRect(row) & shown);
    }
    return lines;
}

template <class Menu>
QString DescribeItems(const Menu& menu) {
    QString lines;
    for (QAction* action : menu.actions()) {
        if (action->isVisible() && action->isEnabled()) {
            lines += Describe(menu, "Menu", action->text(), menu.actionGeometry(action));
        }
    }
    return lines;
}

QString Describe(const QWidget& widget) {
    QString lines;
    if (widget.isWindow()) {
        lines += Describe(widget, "Window", widget.windowTitle(), widget.rect());
        lines += DescribeArea(widget, "Frame", widget.frameGeometry());
        lines += DescribeArea(widget, "Available", widget.screen()->availableGeometry());
    } else if (!widget.objectName().isEmpty()) {
        lines += Describe(widget, widget.objectName(), widget.property("text").toString(), widget.rect());
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
        lines += DescribeRows(*view);
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(&widget)) {
        lines += DescribeItems(*bar);
    } else if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
        lines += DescribeItems(*menu);
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            lines += Describe(widget, "Tab", tabs->tabText(tab), tabs->tabRect(tab));
        }
    }
    return lines;
}

void WriteScreen() {
    QString lines;
    for (const QWidget* widget : QApplication::allWidgets()) {
        lines += widget->isVisible() ? Describe(*widget) : "";
    }
    const QByteArray path = qgetenv("JOURNEY_SCREEN");
    QFile next(path + ".next");
    if (next.open(QIODevice::WriteOnly) && next.write(lines.toUtf8()) >= 0 && next.flush()) {
        std::rename(path + ".next", path);
    }
}

}  // namespace

class Probe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "Probe.json")

public:
    QObject* create(const QString&, const QString&) override {
        constexpr int kMilliseconds = 40;
        auto* timer = new QTimer;
        timer->callOnTimeout(WriteScreen);
        timer->start(kMilliseconds);
        return timer;
    }
};

#include "Probe.moc"
