#pragma once

#include "dkumorview/include/LiveView.h"

class IThemeElement;

/// Sliders for the picture of the selected live channel. Registered as "UserColorPlan".
class IUserColorPlan : public virtual IDVRInterface {
public:
    /// The panel observes both objects until it is destroyed, so they have to outlive it. It reads nothing before
    /// their first notice. Without a live view nothing happens.
    virtual void SetVideo(IKuVideoLiveView* liveView, IVideoView* videoView) = 0;
    virtual IThemeElement* GetElement() = 0;
};
