#pragma once

#include <utility>

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

class IThemeElement;

/// The base of every event. A handler does not keep an event beyond its call.
class IThemeEvent : public virtual IDVRInterface {
public:
    IThemeEvent() = default;
    explicit IThemeEvent(CString eventName, IThemeElement* source = nullptr)
        : m_source(source), m_eventName(std::move(eventName)) {}

    /// The element that raised the event; null in posted and timer events.
    virtual IThemeElement* GetSource() { return m_source; }
    virtual void SetSource(IThemeElement* source) { m_source = source; }
    /// The name of the event's class.
    virtual CString GetEventName() { return m_eventName; }
    virtual void SetEventName(CString name) { m_eventName = std::move(name); }
    /// The name of the element that raised the event; "Timer" in a timer's events.
    virtual CString GetSourceName() { return m_sourceName; }
    virtual void SetSourceName(CString name) { m_sourceName = std::move(name); }
    /// The timer's id in a timer's events.
    virtual int GetParam1() { return m_param1; }
    virtual void SetParam1(int value) { m_param1 = value; }
    virtual int GetParam2() { return m_param2; }
    virtual void SetParam2(int value) { m_param2 = value; }

private:
    IThemeElement* m_source = nullptr;
    CString m_eventName;
    CString m_sourceName;
    int m_param1 = 0;
    int m_param2 = 0;
};

class IThemeEventHander : public virtual IDVRInterface {
public:
    /// Non-zero when the event was taken.
    virtual int OnEvent(IThemeEvent* event) = 0;
};

/// A list of handlers, which it does not own. A handler is removed before it is destroyed.
class IThemeEventSender : public virtual IDVRInterface {
public:
    /// Hands the event to every handler in the order they were added, whatever they answer; returns 1.
    virtual int SendEvent(IThemeEvent* event) = 0;
    virtual void AddHander(IThemeEventHander* handler) = 0;
    /// Removes the first entry of that handler.
    virtual void RemoveHander(IThemeEventHander* handler) = 0;
    virtual void ClearHanders() = 0;
};
