#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

class CDataPatrol;

/// Lists and edits patrol schemes. Registered as "CKuDlgPatrolScheme". The table is the caller's; with a null one
/// nothing is shown and the result is 0.
class IKuDlgPatrolScheme : public virtual IDVRInterface {
public:
    /// Changes reach the table at once and stay there after "Cancel". "Ok" writes the table to "config.ini" in the
    /// configuration folder. Always 0.
    virtual int ShowModal(CDataPatrol* patrols) = 0;
    /// Runs only the scheme editor; an empty name makes a new scheme. 1 when the table has changed. Writes no file.
    virtual int EditScheme(CDataPatrol* patrols, CString name) = 0;
    /// Nonzero when there was such a scheme. Shows nothing and writes no file.
    virtual int RemoveScheme(CDataPatrol* patrols, CString name) = 0;
};
