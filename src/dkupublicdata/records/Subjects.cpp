/*
 * Asks the observers before a change, where a zero answer ends the round, and tells them after it.
 */
#include "dkupublicdata/records/Subjects.h"

int CKuDataInfoObserver::DataChange(EKuDataType, EKuDataCmdType, CString) {
    return 0;
}

int CKuDataInfoObserver::DataChangeBefore(EKuDataType, EKuDataCmdType, CString) {
    return 1;
}

int CKuDataInfoSubject::DataChangeBefore(EKuDataType type, EKuDataCmdType cmd, CString key) {
    return VisitWhile([&](CKuDataInfoObserver& observer) { return observer.DataChangeBefore(type, cmd, key) != 0; });
}

int CKuDataInfoSubject::DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) {
    return VisitWhile([&](CKuDataInfoObserver& observer) {
        observer.DataChange(type, cmd, key);
        // Continues whatever the observer returned; the default DataChange returns 0, which must
        // not end the round.
        return true;
    });
}
