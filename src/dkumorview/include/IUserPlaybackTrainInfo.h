#pragma once

#include "classlib/CString.h"
#include "dkumorview/include/IFSubject.h"
#include "registry/IDVRObject.h"

class IThemeElement;

/// The type of playback data that is one train record, in the syntax of `CStringSplit`.
inline constexpr int kPlaybackDataTrain = 1;
inline constexpr int kPlaybackStopped = 1;

/// What a host's playback view tells, on the user-interface thread. The numbered notices are the host's own.
class IKuVideoPlaybackObserver : public IFObserver {
public:
    virtual ~IKuVideoPlaybackObserver() = default;

    /// 1 when the data was used.
    virtual int OnPlaybackData(int /*type*/, CString /*data*/) { return 0; }
    virtual int OnPlaybackNotice1(CString) { return 0; }
    virtual int OnPlaybackState(int /*value*/, int /*state*/) { return 0; }
    virtual int OnPlaybackNotice3() { return -1; }
    virtual int OnPlaybackNotice4() { return -1; }
    virtual int OnPlaybackNotice5(int, int) { return -1; }
    virtual int OnPlaybackNotice6(int) { return -1; }
    virtual void OnPlaybackNotice7(int, int, int) {}
};

/// Shows the train data that was recorded with the video. Registered as "UserPlaybackTrainInfo".
class IUserPlaybackTrainInfo : public IKuVideoPlaybackObserver, public virtual IDVRInterface {
public:
    virtual IThemeElement* GetElement() = 0;
    /// Empties the values and hides the lamp, as the state `kPlaybackStopped` does.
    virtual void ClearInfo() = 0;
};
