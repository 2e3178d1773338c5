#pragma once

#include <functional>
#include <memory>

#include "kumain/frame/Feature.h"
#include "kumain/liveview/Cameras.h"

struct SLiveChannel {
    CString key;
    CString caption;
};

/// What the video windows of all monitors show, numbered through from 0, and which of them is selected.
class CLiveViewModel final : public IKuVideoLiveView {
public:
    /// Without cameras no channel has a picture.
    explicit CLiveViewModel(std::unique_ptr<ICameras> cameras) : m_cameras(std::move(cameras)) {}

    int GetLayoutCount() override { return static_cast<int>(m_layouts.size()); }
    const SMultiScreenInfo* GetLayout(int index) override;
    int HasVideo(int channel) override { return m_cameras && GetChannel(channel); }
    int GetVideoColor(int channel, SVideoColor* color) override;
    int SetVideoColor(int channel, const SVideoColor* color) override;

    void SetLayouts(std::vector<SMultiScreenInfo> layouts) { m_layouts = std::move(layouts); }
    /// Gives the keys of the first `count` devices at or below a node, in the order of the windows; for no node, those
    /// of the whole fleet. At first none.
    std::function<CStringArray(const SFleetNode& node, int count)> listDevices = [](const SFleetNode&, int) {
        return CStringArray();
    };
    /// Fills that many windows with the channels at and below the node, or with the fleet's first when there is no
    /// node. A channel's node is brought into view and selected.
    void Open(const SFleetNode& node, int windowCount);
    void CloseAll() { Show({}, 0); }

    /// Whether what `Open` showed for the node would change with these notices of the store.
    bool IsTouchedBy(const SFleetNode& node, const StoreChanges& changes) const;
    /// Null for a window that shows none.
    const SLiveChannel* GetChannel(int window) const;
    const ICameras* GetCameras() const { return m_cameras.get(); }
    IVideoView& GetVideoView() { return m_view; }
    int GetSelected() const { return m_selected; }
    void Select(int window);

    /// Called when the windows have to be painted again.
    std::function<void()> onChanged = [] {};

private:
    class CView final : public IVideoView {
    public:
        explicit CView(CLiveViewModel& model) : m_model(model) {}
        IKuVideoLiveView* GetLiveView() override { return &m_model; }
        using IFSubject::Notify;

    private:
        CLiveViewModel& m_model;
    };

    void Show(std::vector<SLiveChannel> channels, int selected);

    std::unique_ptr<ICameras> m_cameras;
    std::vector<SMultiScreenInfo> m_layouts;
    std::vector<SLiveChannel> m_channels;
    int m_selected = kNoChannel;
    CView m_view{*this};
};
