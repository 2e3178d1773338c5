/*
 * Hands posted events to elements from the event loop and tells whether an element still lives.
 * Each added element gets a fresh serial number, so a watch that stored an address and a serial
 * notices when the address is reused. Post queues an event and raises a semaphore by one; the
 * notifier then has DeliverOne take one event and route it from its target outwards.
 */
#include "pavlune/qt/EventQueue.h"

#include <sys/eventfd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include "pavlune/ThemeEvents.h"
#include "properties/IThemeElement.h"

CElementWatch::CElementWatch(IThemeElement* element)
    : m_element(element), m_serial(CEventQueue::Instance().GetSerial(element)) {}

bool CElementWatch::IsAlive() const {
    return m_serial != 0 && CEventQueue::Instance().GetSerial(m_element) == m_serial;
}

int RouteEvent(IThemeEvent* event, IThemeElement* first, const CElementWatch& origin) {
    for (IThemeElement* element = first; element; element = element->GetParentElement()) {
        const CElementWatch receiver(element);
        if (element->OnEvent(event)) {
            return 1;
        }
        // A handler may destroy elements, so both watches are checked before the parent is asked
        // for; a dead receiver cannot name its parent.
        if (!origin.IsAlive() || !receiver.IsAlive()) {
            break;
        }
    }
    return 0;
}

void PostThemeEvent(std::unique_ptr<IThemeEvent> event, IThemeElement* target) {
    CEventQueue::Instance().Post(std::move(event), target);
}

CEventQueue::CEventQueue() : m_semaphore(eventfd(0, EFD_SEMAPHORE | EFD_NONBLOCK | EFD_CLOEXEC)) {}

CEventQueue& CEventQueue::Instance() {
    // Never destroyed: static objects of other libraries may hold elements until the very end.
    static auto* const queue = new CEventQueue;
    return *queue;
}

void CEventQueue::Add(IThemeElement* element) {
    const std::lock_guard lock(m_mutex);
    m_serials[element] = ++m_lastSerial;
}

void CEventQueue::Remove(IThemeElement* element) {
    const std::lock_guard lock(m_mutex);
    m_serials.erase(element);
}

std::uint64_t CEventQueue::GetSerial(IThemeElement* element) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_serials.find(element);
    return found == m_serials.end() ? 0 : found->second;
}

void CEventQueue::Post(std::unique_ptr<IThemeEvent> event, IThemeElement* target) {
    // The watch is made before locking, since its constructor takes the same mutex.
    SPosted posted{std::move(event), CElementWatch(target)};
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(posted));
    eventfd_write(m_semaphore, 1);
}

void CEventQueue::ConnectToEventLoop() {
    // The pointer becomes null when the application deletes the notifier, so a later application
    // gets a new one.
    static QPointer<QSocketNotifier> notifier;
    if (!notifier) {
        notifier = new QSocketNotifier(m_semaphore, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [this] { DeliverOne(); });
    }
}

void CEventQueue::DeliverOne() {
    std::unique_lock lock(m_mutex);
    if (eventfd_t count = 0; eventfd_read(m_semaphore, &count) != 0) {
        return;
    }
    // Semaphore and queue change under one lock, so a successful read means that the queue has an
    // entry.
    const SPosted posted = std::move(m_posted.front());
    m_posted.pop_front();
    // IsAlive and handlers that post need the mutex, which is not recursive.
    lock.unlock();
    if (posted.event && posted.target.IsAlive()) {
        RouteEvent(posted.event.get(), posted.target.GetElement(), posted.target);
    }
}
