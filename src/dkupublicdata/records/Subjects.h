#pragma once

#include <algorithm>
#include <vector>

#include "classlib/CString.h"

enum EKuDataType {
    kDataVehicle = 1,
    kDataDevice = 2,
    kDataChannel = 3,  ///< its key is a `MakeChannelKey`
    kDataGroup = 4,    ///< a device group
};

enum EKuDataCmdType {
    kCmdAdd = 0,
    kCmdDelete = 1,
    kCmdModify = 2,
};

/// Observers in the order of registering; not owned, so an owner removes its observer before destroying it.
template <class Observer>
class CSubject {
public:
    /// 0 for a null observer. One that is registered twice is notified twice.
    int AddObject(Observer* observer) {
        if (observer) {
            m_observers.push_back(observer);
        }
        return observer != nullptr;
    }

    /// Removes every registration of the observer, also during a notice. Always 0.
    int DelObject(Observer* observer) {
        std::erase(m_observers, observer);
        return 0;
    }

protected:
    /// Visits those registered at the start and still registered at their turn, until a visit gives false.
    template <class Visit>
    bool VisitWhile(Visit visit) {
        const std::vector<Observer*> registered = m_observers;
        return std::all_of(registered.begin(), registered.end(), [&](Observer* observer) {
            return std::count(m_observers.begin(), m_observers.end(), observer) == 0 || visit(*observer);
        });
    }

    void RemoveObservers() { m_observers.clear(); }

private:
    std::vector<Observer*> m_observers;
};

class CKuDataInfoObserver {
public:
    virtual ~CKuDataInfoObserver() = default;

    /// The change has happened. The result is not used.
    virtual int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key);
    /// 0 objects to the change; the default does not.
    virtual int DataChangeBefore(EKuDataType type, EKuDataCmdType cmd, CString key);
};

/// Whoever changes a record announces it here; the tables do not. For the user-interface thread.
class CKuDataInfoSubject : public CSubject<CKuDataInfoObserver> {
public:
    /// 0 as soon as an observer objects; those after it are not asked.
    int DataChangeBefore(EKuDataType type, EKuDataCmdType cmd, CString key);
    /// Always 1.
    int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key);
};

class CFMessageObserver {};

class CFMessageSubject : public CSubject<CFMessageObserver> {};
