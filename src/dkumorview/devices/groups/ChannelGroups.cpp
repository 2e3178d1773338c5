#include "dkumorview/devices/groups/ChannelGroups.h"

#include "classlib/Numbers.h"
#include "dkupublicdata/text/FString.h"

namespace {

constexpr int kGroupKeyLength = 8;

TreeItems GetNamedChannel(CDataDeviceInfo& devices, const CString& channelKey) {
    const int separator = channelKey.ReverseFind('_');
    const SDataDeviceInfo* device = devices.GetData(channelKey.Left(separator));
    const std::optional<int> channel = ParseInt(channelKey.Mid(separator + 1));
    if (!device || !channel) {
        return {};
    }
    return {{channelKey,
             FormatText("%s_%s", CDataDeviceInfo::GetName(device), CDataDeviceInfo::GetChannelName(device, *channel))}};
}

CString MakeUnusedKey(CDataChannelGroup& groups) {
    CString key;
    do {
        key = CFString::CreateGuid(kGroupKeyLength);
    } while (groups.GetData(key));
    return key;
}

}  // namespace

TreeItems GetDeviceChannels(const SDataDeviceInfo& device) {
    const CString name = CDataDeviceInfo::GetName(&device);
    TreeItems channels;
    for (int channel = 0; channel < device.nChannelCount; ++channel) {
        channels.push_back({MakeChannelKey(device.strSid, channel), FormatText("%s_%d", name, channel + 1)});
    }
    return channels;
}

TreeItems GetNodeChannels(CKuDataInfo& store, EKuNodeKind kind, const CString& key) {
    if (kind == kNodeChannel) {
        return GetNamedChannel(store.Devices(), key);
    }
    const SDataCarInfo* vehicle = kind == kNodeVehicle ? store.Vehicles().GetData(key) : nullptr;
    return vehicle && vehicle->pDevice ? GetDeviceChannels(*vehicle->pDevice) : TreeItems();
}

TreeItems GetMembers(const SDataChannelGroup& group) {
    TreeItems members;
    for (const SDataChannelGroupItem* member : *group.pItems) {
        members.push_back({member->strSid, member->strName});
    }
    return members;
}

bool IsInAnyGroup(const CDataChannelGroup& groups, const CString& channelKey) {
    return std::ranges::any_of(
        groups, [&](const SDataChannelGroup* group) { return group->pItems->GetData(channelKey) != nullptr; });
}

SDataChannelGroup* FindOrAddGroup(CDataChannelGroup& groups, const CString& key) {
    // The table would give the empty key a text of its own, and so fill a group that nobody asked for.
    if (key.IsEmpty()) {
        return nullptr;
    }
    if (SDataChannelGroup* stored = groups.GetData(key)) {
        return stored;
    }
    SDataChannelGroup group;
    CDataChannelGroup::InitData(group);
    group.strSid = group.strName = key;
    return groups.AddData(group) ? groups.GetData(key) : nullptr;
}

void AddMember(CDataChannelGroup& groups, const CString& groupKey, const SDataTreeItem& channel) {
    SDataChannelGroupItem member;
    member.strSid = channel.strKey;
    member.strName = channel.strText;
    groups.AddItem(groupKey, member);
}

bool StoreGroup(CDataChannelGroup& groups, const CString& key, const CString& name, const TreeItems& members) {
    SDataChannelGroup* group = FindOrAddGroup(groups, groups.GetData(key) ? key : MakeUnusedKey(groups));
    if (!group) {
        return false;
    }
    group->strName = name;
    group->pItems->Delete();
    for (const SDataTreeItem& member : members) {
        AddMember(groups, group->strSid, member);
    }
    return true;
}
