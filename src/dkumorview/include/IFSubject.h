#pragma once

#include "dkupublicdata/records/Subjects.h"

/// The base of every observer interface that an `IFSubject` keeps.
class IFObserver {};

/// Observers in the order of attaching, for the user-interface thread. They are not owned: an observer that goes
/// before its subject detaches itself, which it may do during a notification.
class IFSubject : private CSubject<IFObserver> {
public:
    /// 0, and no change, for a null observer and for one that is attached already.
    int Attach(IFObserver* observer) { return !IsAttached(observer) && AddObject(observer); }

    /// 0 when the observer was not attached.
    int Detach(IFObserver* observer) {
        const bool wasAttached = IsAttached(observer);
        DelObject(observer);
        return wasAttached;
    }

protected:
    /// Calls an operation of each observer, all of which have to be `Observer`s.
    template <class Observer, class Result, class... Parameters, class... Arguments>
    void Notify(Result (Observer::*operation)(Parameters...), const Arguments&... arguments) {
        VisitWhile([&](IFObserver& observer) {
            (static_cast<Observer&>(observer).*operation)(arguments...);
            return true;
        });
    }

    using CSubject::VisitWhile;

private:
    bool IsAttached(const IFObserver* observer) {
        return !VisitWhile([observer](const IFObserver& attached) { return &attached != observer; });
    }
};
