/*
 * Runs a `QTimer` that hands each tick to the handler as an event made on the stack, so the event
 * is gone once `OnEvent` returns.
 */
#include "pavlune/ThemeDispatcherTimer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

class CThemeDispatcherTimer::CTicker {
public:
    CTicker() { timer->setObjectName("CThemeDispatcherTimer"); }
    // When the application has already deleted the timer, the pointer is null and the delete does
    // nothing.
    ~CTicker() { delete timer; }

    /// A child of the application, which may go first.
    QPointer<QTimer> timer = new QTimer(QCoreApplication::instance());
};

CThemeDispatcherTimer::CThemeDispatcherTimer() = default;
CThemeDispatcherTimer::~CThemeDispatcherTimer() = default;

void CThemeDispatcherTimer::Start() {
    // The connection is made once, at the first start. Id and handler are read at each tick, so a
    // change to them needs no restart.
    if (!m_ticker) {
        m_ticker = std::make_unique<CTicker>();
        m_ticker->timer->callOnTimeout([this] {
            IThemeEvent tick("CThemeEventTimer");
            tick.SetSourceName("Timer");
            tick.SetParam1(m_id);
            if (m_handler) {
                m_handler->OnEvent(&tick);
            }
        });
    }
    // On a running timer this begins the wait anew, with the interval set last.
    m_ticker->timer->start(m_interval);
}

void CThemeDispatcherTimer::Stop() {
    if (m_ticker && m_ticker->timer) {
        m_ticker->timer->stop();
    }
}
