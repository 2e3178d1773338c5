#pragma once

#include <memory>

#include "properties/IThemeEvent.h"

// One action of the user raises one event, after the control's state has changed. Hovering, focusing and setting a
// value from code raise none.

enum EThemeEventCode : int { kEventClick = 1000, kEventDoubleClick = 1001 };

/// A button, check box or radio button was pressed, by mouse or keyboard, or a row was clicked.
class CThemeEventMouse : public IThemeEvent {
public:
    explicit CThemeEventMouse(int code) : IThemeEvent("CThemeEventMouse"), m_code(code) {}
    virtual int GetCode() { return m_code; }

private:
    int m_code;
};

/// The user changed the text of an edit box.
class CThemeEventEdit : public IThemeEvent {
public:
    CThemeEventEdit() : IThemeEvent("CThemeEventEdit") {}
};

/// Queues the event, from any thread. On the user-interface thread it goes to the target's `OnEvent`, then to the
/// panels and the window around it until one takes it. It is dropped if the target is null or destroyed by then.
void PostThemeEvent(std::unique_ptr<IThemeEvent> event, IThemeElement* target);
