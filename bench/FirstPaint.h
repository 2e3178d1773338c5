#pragma once

#include <QApplication>
#include <QEvent>

#include "uisupport/Ui.h"

/// Notices the first paint of a widget that `IsWatched` accepts, such as a dialog or the rows of a list.
template <bool (*IsWatched)(QObject*)>
class CFirstPaint final : public QObject {
public:
    CFirstPaint() { qApp->installEventFilter(this); }

    void Wait() const {
        WaitUntil([this] { return m_isPainted; });
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && IsWatched(watched)) {
            m_isPainted = true;
        }
        return false;
    }

    bool m_isPainted = false;
};
