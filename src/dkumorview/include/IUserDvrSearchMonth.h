#pragma once

#include "dkumorview/include/IFSubject.h"
#include "dkumorview/include/IRecordingSearch.h"
#include "registry/IDVRObject.h"

class IThemeElement;

/// What the user does in a host's device tree. The arguments mean what the host says they do.
class IKuDataTree_Observer : public IFObserver {
public:
    virtual ~IKuDataTree_Observer() = default;

    virtual void OnTreeClick(CString, int, int, CString) {}
    virtual void OnTreeDoubleClick(CString, int, int, CString, int) {}
    virtual void OnTreeNotice3(CString, int, int, CString) {}
    virtual void OnTreeNotice4(int, int, int, int, int, int) {}
    virtual void OnTreeNotice5(int, int, int, int, int, int) {}
};

/// Searches the search object's source one month at a time. Registered as "UserDvrSearchMonth".
class IUserDvrSearchMonth : public IKuDataTree_Observer, public virtual IDVRInterface {
public:
    /// Not owned and not null; it has to outlive the panel or be replaced first.
    virtual void SetSearchObject(IRecordingSearch* search) = 0;
    virtual IThemeElement* GetElement() = 0;
    /// Clears the marks.
    virtual void Reset() = 0;
    /// Returns when the search has ended or, in a host without a wait window, when it has started.
    virtual void SearchShownMonth() = 0;
};
