#pragma once

#include "dkumorview/include/IFSubject.h"
#include "dkumorview/include/MultiScreenInfo.h"
#include "registry/IDVRObject.h"

// The host's live view, as the colour panel and the multi-screen page see it. A channel is the host's number for one of
// its video windows. All of it belongs to the user-interface thread.

struct SVideoColor {
    std::int32_t nBrightness = 0;
    std::int32_t nContrast = 0;
    std::int32_t nSaturation = 0;
    std::int32_t nChroma = 0;
    std::int32_t nBrightnessMin = 0;
    std::int32_t nBrightnessMax = 0;
    std::int32_t nContrastMin = 0;
    std::int32_t nContrastMax = 0;
    std::int32_t nSaturationMin = 0;
    std::int32_t nSaturationMax = 0;
    std::int32_t nChromaMin = 0;
    std::int32_t nChromaMax = 0;
};
static_assert(sizeof(SVideoColor) == 48);

inline constexpr int kNoChannel = -1;

// Hosts call the observers' notices by position, so the ones that the plug-in leaves alone keep their places.

class IKuVideoLiveView_Observer : public IFObserver {
public:
    virtual int OnLiveViewNotice0(int, int) { return 1; }
    virtual int OnLiveViewNotice1(int, int) { return 0; }
    /// The channel's video has opened or closed.
    virtual int OnLiveViewChannel(int /*channel*/, int /*state*/) { return 0; }
    virtual int OnLiveViewNotice3(int, int) { return 1; }
    virtual int OnLiveViewNotice4(int, int) { return 0; }
    virtual int OnLiveViewNotice5(int, int) { return 0; }
};

class IVideoView_Observer : public IFObserver {
public:
    /// The user has selected the channel.
    virtual int OnVideoViewNotify(int /*previousChannel*/, int /*channel*/) { return 0; }
    virtual int OnVideoViewNotice1(CString) { return 0; }
    virtual int OnVideoViewNotice2(int) { return 0; }
    virtual int OnVideoViewNotice3() { return 0; }
    virtual int OnVideoViewNotice4(int, int, int) { return 0; }
    virtual int OnVideoViewNotice5(int, CString) { return 0; }
    virtual int OnVideoViewNotice6(int, CString, int) { return 0; }
    virtual int OnVideoViewNotice7(int, int) { return 0; }
    virtual int OnVideoViewNotice8(int) { return 0; }
    virtual int OnVideoViewNotice9(int, int) { return 0; }
};

/// The layouts and the video of each channel. Its observers are `IKuVideoLiveView_Observer`s.
class IKuVideoLiveView : public IFSubject {
public:
    virtual int GetLayoutCount() = 0;
    /// Borrowed; null outside 0 to count - 1.
    virtual const SMultiScreenInfo* GetLayout(int index) = 0;
    /// Whether the channel has a picture that can be coloured. Any number may be asked for.
    virtual int HasVideo(int channel) = 0;
    /// Non-zero when the record was filled.
    virtual int GetVideoColor(int channel, SVideoColor* color) = 0;
    /// Takes the four values; the ranges are those that were read.
    virtual int SetVideoColor(int channel, const SVideoColor* color) = 0;
};

/// The video windows, one of which is selected. Its observers are `IVideoView_Observer`s.
class IVideoView : public IFSubject {
public:
    virtual IKuVideoLiveView* GetLiveView() = 0;
};

/// What the main window's element "MainTab_UserLiveView" is.
class IUserLiveViewMain : public virtual IDVRInterface {
public:
    virtual IVideoView* GetVideoView() = 0;
};
