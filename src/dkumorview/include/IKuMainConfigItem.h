#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

class CKuDataInfo;
class CKuNetDevice;
class IThemeElement;

/// What the host lends to its configuration pages. It outlives them, and so does what it hands out.
class IKuMainObject : public virtual IDVRInterface {
public:
    virtual CKuDataInfo* GetDataInfo() = 0;
    virtual CKuNetDevice* GetNetDevice() = 0;
};

/// The tabs of the host's main window.
class IKuMainTabContainer : public virtual IDVRInterface {
public:
    /// The element of a tab such as "MainTab_UserLiveView", borrowed; null when there is none.
    virtual IThemeElement* FindTabElement(CString name) = 0;
};

/// The results of `IKuMainConfigItem::SaveData`.
enum EConfigSaveResult : int {
    kConfigNotSaved = 0,  ///< the write failed, and the page has told the user
    kConfigSaved = 1,
    kConfigSavedToApply = 2,  ///< saved, and a setting changed that the host has to apply
};

/// A page of the host's configuration window. The window creates it by class name, calls `SetMainObject`, creates its
/// element and then reads its name, title and state. On confirmation it checks all pages and then saves all; on
/// dismissal it calls `CancelData`. `UnInitData` comes last.
class IKuMainConfigItem : public virtual IDVRInterface {
public:
    /// The page itself.
    virtual IThemeElement* GetElement() = 0;
    /// The page's fixed key, which is also the name of its element.
    virtual CString GetName() = 0;
    virtual CString GetTitle() = 0;
    /// Fills the page. The page calls it once, when its element is created; the host does not.
    virtual void InitData() = 0;
    /// 0 with a translated message and the offending field; otherwise 1, with both arguments untouched.
    virtual int CheckData(CString& message, IThemeElement*& field) = 0;
    /// An `EConfigSaveResult`.
    virtual int SaveData() = 0;
    virtual void CancelData() = 0;
    /// A page also works without these objects.
    virtual void SetMainObject(IKuMainObject* /*mainObject*/, IKuMainTabContainer* /*tabs*/) {}
    virtual void UnInitData() = 0;
    /// Whether the user may use the page.
    virtual int IsEnabled() { return 1; }
};
