#include "kumain/liveview/LiveViewModel.h"

#include <algorithm>
#include <utility>

#include "dkupublicdata/store/KuDataInfo.h"

namespace {

/// Stops at the end of the device that brings the list up to `wanted`.
std::vector<SLiveChannel> ListChannels(const CStringArray& deviceKeys, int wanted) {
    std::vector<SLiveChannel> channels;
    for (const CString& key : deviceKeys) {
        const SDataDeviceInfo* device = CKuDataInfo::GetData()->Devices().GetData(key);
        if (std::ssize(channels) >= wanted) {
            break;
        }
        for (int index = 0; device && index < device->nChannelCount; ++index) {
            channels.push_back(
                {MakeChannelKey(device->strSid, index),
                 CDataDeviceInfo::GetName(device) + " · " + CDataDeviceInfo::GetChannelName(device, index)});
        }
    }
    return channels;
}

/// The device that a notice concerns, if any: a device's or a channel's, or a vehicle's own.
const SDataDeviceInfo* DeviceOf(const SStoreChange& change) {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    if (change.type == kDataVehicle) {
        const SDataCarInfo* vehicle = store.Vehicles().GetData(change.key);
        return vehicle ? vehicle->pDevice : nullptr;
    }
    return store.Devices().GetData(change.type == kDataChannel ? DeviceKeyOfChannel(change.key) : change.key);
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

bool CLiveViewModel::IsTouchedBy(const SFleetNode& node, const StoreChanges& changes) const {
    const auto isShown = [this](const CString& deviceKey) {
        return std::ranges::any_of(
            m_channels, [&](const SLiveChannel& channel) { return DeviceKeyOfChannel(channel.key) == deviceKey; });
    };
    return std::ranges::any_of(changes, [&](const SStoreChange& change) {
        // The vehicles that a group hands on are announced on their own.
        if (change.type == kDataGroup) {
            return node.kind == kNodeGroup && node.key == change.key;
        }
        if (change.type == kDataVehicle && node.kind == kNodeVehicle && node.key == change.key) {
            return true;
        }
        if (change.type != kDataVehicle &&
            isShown(change.type == kDataChannel ? DeviceKeyOfChannel(change.key) : change.key)) {
            return true;
        }
        // A device that comes into the node's part of the fleet.
        const SDataDeviceInfo* device = DeviceOf(change);
        return device && (isShown(device->strSid) || node.kind == kNodeNone || node.Covers(device->strSid));
    });
}

void CLiveViewModel::Open(const SFleetNode& node, int windowCount) {
    std::vector<SLiveChannel> channels = ListChannels(listDevices(node, windowCount), windowCount);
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
