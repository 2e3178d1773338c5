#pragma once

#include <memory>

#include "properties/IThemeEvent.h"

/// Ticks on the user-interface thread: each tick is an event with the source name "Timer" and the timer's id as its
/// first parameter. The handler is not owned.
class CThemeDispatcherTimer {
public:
    CThemeDispatcherTimer();
    ~CThemeDispatcherTimer();

    void SetID(int id) { m_id = id; }
    void SetHander(IThemeEventHander* handler) { m_handler = handler; }
    /// Takes effect at the next `Start`.
    void SetInterval(int milliseconds) { m_interval = milliseconds; }
    void Start();
    void Stop();

private:
    class CTicker;

    std::unique_ptr<CTicker> m_ticker;
    IThemeEventHander* m_handler = nullptr;
    int m_id = 0;
    int m_interval = 1000;
};
