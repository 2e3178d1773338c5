#pragma once

#include "dkumorview/include/BlackBoxHost.h"

class IThemeElement;

/// A panel that lists the events of the day being played; "UserBlackBoxFilter" is one. The host calls
/// `SetPlaybackHost` and `SetSeekTarget` once, then `SetPlaybackDate` and `RefreshState` for each day.
class IUserPlaybackEventList : public virtual IDVRInterface {
public:
    virtual IThemeElement* GetElement() = 0;
    virtual void SetPlaybackHost(IBlackBoxPlaybackHost* host) = 0;
    /// Stops a search, drops the results and hides the commands. The day's records are no longer read afterwards.
    virtual void ResetPanel() = 0;
    /// Playback has stopped.
    virtual void OnPlaybackStopped() {}
    virtual void SetSeekTarget(IPlaybackSeekTarget* /*target*/) {}
    /// Stops a search of the previous day and drops its results.
    virtual void SetPlaybackDate(int /*year*/, int /*month*/, int /*day*/) {}
    /// Loads the day, and offers the commands or says that there is no data.
    virtual void RefreshState() {}
};
