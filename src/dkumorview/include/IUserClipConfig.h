#pragma once

#include "dkumorview/include/IKuDlgClipConfig.h"

class IThemeElement;

enum EClipPoint : int { kClipStart = 0, kClipEnd = 1 };

/// How a host follows the clip panel.
class IUserClipConfigObserver {
public:
    virtual ~IUserClipConfigObserver() = default;

    /// 1 after "Save", when the panel's record holds the result; 0 after "Cancel".
    virtual void OnClipClose(int saved) = 0;
    /// The switch was read or changed; also called with 0 just before `OnClipClose`.
    virtual void OnShowTooltips(int show) = 0;
    /// The user has typed a valid time for that `EClipPoint`; the record does not have it yet.
    virtual void OnClipTimeChanged(COleDateTime time, int which) = 0;
};

/// The times and the format of a clip; it opens the clip dialog for the rest. Registered as "UserClipConfig".
class IUserClipConfig : public virtual IDVRInterface {
public:
    /// Not owned and not null.
    virtual void SetObserver(IUserClipConfigObserver* observer) = 0;
    /// The time boxes stay as they are; see `SetClipTimes`.
    virtual void SetClipInfo(const SClipInfo& info) = 0;
    /// Valid as long as the panel.
    virtual SClipInfo* GetClipInfoPtr() = 0;
    /// As `IKuDlgClipConfig::LoadClipSettings`.
    virtual void LoadClipSettings(SClipInfo* info) = 0;
    virtual int EmptySlot4() = 0;
    /// In either order.
    virtual void SetClipTimes(COleDateTime a, COleDateTime b) = 0;
    /// Nonzero shows the prompt to save in place of the usual hint.
    virtual void SetSaveState(int state) = 0;
    virtual IThemeElement* GetElement() = 0;
};
