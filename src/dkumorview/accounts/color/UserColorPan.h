#pragma once

#include <vector>

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IUserColorPlan.h"

struct SColorControl;

/// Each slider shows its value as a percentage of the value's range, and the text beside it the value itself.
class CUserColorPan : public CThemeControlUserImp<CUserColorPan>,
                      public IUserColorPlan,
                      public IVideoView_Observer,
                      public IKuVideoLiveView_Observer {
public:
    ~CUserColorPan() override;

    void SetVideo(IKuVideoLiveView* liveView, IVideoView* videoView) override;
    IThemeElement* GetElement() override { return this; }

    int OnVideoViewNotify(int previousChannel, int channel) override;
    int OnLiveViewChannel(int channel, int state) override;

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;
    void SetVisibility(VisibilityType visibility) override;

private:
    struct SAttachment {
        IFSubject* subject;
        IFObserver* observer;
    };

    void Observe(IFSubject* subject, IFObserver* observer);
    void Refresh(int channel);
    void ShowControl(const SColorControl& control);
    void ShowValue(const SColorControl& control);
    void HandleControlEvent(const SColorControl& control, IThemeEvent* event);
    void WriteColor();

    IKuVideoLiveView* m_liveView = nullptr;
    std::vector<SAttachment> m_attachments;
    /// The current channel's values and ranges; all 0 while there is nothing to colour.
    SVideoColor m_color;
    bool m_isShown = true;
    int m_channel = kNoChannel;
};
