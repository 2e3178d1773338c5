#include "kumain/liveview/LiveViewModel.h"

#include <algorithm>
#include <utility>

#include "dkupublicdata/store/KuDataInfo.h"

namespace {

/// Stops at the end of the device that brings the list up to `wanted`.
std::vector<SLiveChannel> ListChannels(const SFleetNode& node, int wanted) {
    std::vector<SLiveChannel> channels;
    for (const SDataDeviceInfo* device : CKuDataInfo::GetData()->Devices()) {
        if (std::ssize(channels) >= wanted) {
            break;
        }
        if (node.kind == kNodeNone || node.Covers(device->strSid)) {
            for (int index = 0; index < device->nChannelCount; ++index) {
                channels.push_back(
                    {MakeChannelKey(device->strSid, index),
                     CDataDeviceInfo::GetName(device) + " · " + CDataDeviceInfo::GetChannelName(device, index)});
            }
        }
    }
    return channels;
}

}  // namespace

const SMultiScreenInfo* CLiveViewModel::GetLayout(int index) {
    return index >= 0 && index < GetLayoutCount() ? &m_layouts[index] : nullptr;
}

const SLiveChannel* CLiveViewModel::GetChannel(int window) const {
    return window >= 0 && window < std::ssize(m_channels) ? &m_channels[window] : nullptr;
}

int CLiveViewModel::GetVideoColor(int channel, SVideoColor* color) {
    if (!HasVideo(channel)) {
        return 0;
    }
    *color = m_cameras->GetColor(m_channels[channel].key);
    return 1;
}

int CLiveViewModel::SetVideoColor(int channel, const SVideoColor* color) {
    if (!HasVideo(channel)) {
        return 0;
    }
    m_cameras->SetColor(m_channels[channel].key, *color);
    onChanged();
    return 1;
}

void CLiveViewModel::Open(const SFleetNode& node, int windowCount) {
    std::vector<SLiveChannel> channels = ListChannels(node, windowCount);
    const auto own = std::ranges::find(channels, node.key, &SLiveChannel::key);
    const int position =
        node.kind == kNodeChannel && own != channels.end() ? static_cast<int>(own - channels.begin()) : 0;
    channels.erase(channels.begin(), channels.begin() + (position - position % windowCount));
    channels.resize(std::min<std::size_t>(channels.size(), windowCount));
    Show(std::move(channels), position % windowCount);
}

void CLiveViewModel::Show(std::vector<SLiveChannel> channels, int selected) {
    const int affected = static_cast<int>(std::max(m_channels.size(), channels.size()));
    m_channels = std::move(channels);
    for (int channel = 0; channel < affected; ++channel) {
        Notify(&IKuVideoLiveView_Observer::OnLiveViewChannel, channel, HasVideo(channel));
    }
    Select(selected);
}

void CLiveViewModel::Select(int window) {
    const int previous = std::exchange(m_selected, window);
    m_view.Notify(&IVideoView_Observer::OnVideoViewNotify, previous, window);
    onChanged();
}
