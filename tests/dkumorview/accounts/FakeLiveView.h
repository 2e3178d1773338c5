#pragma once

#include <map>

#include "dkumorview/include/LiveView.h"

/// A live view whose layouts and colours a test sets. A channel has video when it has a colour.
class FakeLiveView : public IKuVideoLiveView {
public:
    class View : public IVideoView {
    public:
        explicit View(FakeLiveView& liveView) : m_liveView(liveView) {}
        IKuVideoLiveView* GetLiveView() override { return &m_liveView; }
        void Select(int channel) { Notify(&IVideoView_Observer::OnVideoViewNotify, kNoChannel, channel); }

    private:
        FakeLiveView& m_liveView;
    };

    int GetLayoutCount() override { return static_cast<int>(windowCounts.size()); }
    const SMultiScreenInfo* GetLayout(int index) override {
        m_layout.nWndCount = windowCounts.at(index);
        return &m_layout;
    }
    int HasVideo(int channel) override { return colors.contains(channel); }
    int GetVideoColor(int channel, SVideoColor* color) override {
        *color = colors.at(channel);
        return 1;
    }
    int SetVideoColor(int channel, const SVideoColor* color) override {
        colors.at(channel) = *color;
        return 1;
    }
    void Announce(int channel) { Notify(&IKuVideoLiveView_Observer::OnLiveViewChannel, channel, HasVideo(channel)); }

    std::vector<int> windowCounts{1, 4, 9, 16, 25, 36};
    std::map<int, SVideoColor> colors;
    View view{*this};

private:
    SMultiScreenInfo m_layout;
};
