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
    virtual void Reserved5() {}
    /// Stops a search of the previous day and drops its results.
    virtual void SetPlaybackDate(int /*year*/, int /*month*/, int /*day*/) {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    /// Loads the day, and offers the commands or says that there is no data.
    virtual void RefreshState() {}
    // The host's other notices, which such a panel may leave alone. Hosts call by position, so these keep their places.
    virtual void Reserved10() {}
    virtual void Reserved11() {}
    virtual void Reserved12(int, int, int) {}
    virtual void Reserved13(int) {}
    virtual void Reserved14() {}
    virtual void Reserved15() {}
    virtual void Reserved16() {}
};
