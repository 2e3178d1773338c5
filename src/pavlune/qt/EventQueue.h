#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "properties/IThemeEvent.h"

/// Knows an element without keeping it alive, and is not fooled by a new one at the same address.
class CElementWatch {
public:
    /// The element is not touched, so it may be gone already.
    explicit CElementWatch(IThemeElement* element);
    bool IsAlive() const;
    IThemeElement* GetElement() const { return m_element; }

private:
    IThemeElement* m_element;
    std::uint64_t m_serial;
};

/// Offers the event to `first` and then to each element around it, until one takes it or `origin` is destroyed.
int RouteEvent(IThemeEvent* event, IThemeElement* first, const CElementWatch& origin);

/// The living elements and the events posted to them.
class CEventQueue {
public:
    static CEventQueue& Instance();

    void Add(IThemeElement* element);
    void Remove(IThemeElement* element);
    /// 0 for an element that is not alive.
    std::uint64_t GetSerial(IThemeElement* element);

    void Post(std::unique_ptr<IThemeEvent> event, IThemeElement* target);
    /// Has the application's event loops deliver what is posted. Called on the user-interface thread.
    void ConnectToEventLoop();

private:
    struct SPosted {
        std::unique_ptr<IThemeEvent> event;
        CElementWatch target;
    };

    CEventQueue();
    void DeliverOne();

    std::mutex m_mutex;
    std::unordered_map<IThemeElement*, std::uint64_t> m_serials;
    std::uint64_t m_lastSerial = 0;
    std::deque<SPosted> m_posted;
    /// Counts the posted events. Each wakes the loop once, so a handler that opens a modal window holds up no others.
    int m_semaphore;
};
