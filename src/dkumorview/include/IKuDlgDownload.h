#pragma once

#include "registry/IDVRObject.h"

class CKuDownloadItemManager;

/// Follows the queued downloads without changing them. Registered as "CKuDlgDownload".
class IKuDlgDownload : public virtual IDVRInterface {
public:
    /// 1 after "Ok", otherwise 0. Items that are added while the window is open get no row.
    virtual int Show(CKuDownloadItemManager* manager) = 0;
};
