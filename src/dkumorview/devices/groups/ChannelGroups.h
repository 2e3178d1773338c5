#pragma once

#include "dkumorview/devices/groups/DataTreeItem.h"
#include "dkupublicdata/store/KuDataInfo.h"

// What the channel-group windows do with the store. None of it sends a notice.

/// A row for each channel of the device, with the device's name and the channel's number as its text.
TreeItems GetDeviceChannels(const SDataDeviceInfo& device);
/// What a node of the device tree adds to a group: a channel itself, under its name, and a vehicle all the channels of
/// its device. Anything else, and a key that names nothing, adds none.
TreeItems GetNodeChannels(CKuDataInfo& store, EKuNodeKind kind, const CString& key);

TreeItems GetMembers(const SDataChannelGroup& group);
bool IsInAnyGroup(const CDataChannelGroup& groups, const CString& channelKey);

/// The group with that key; a missing one is added, without members and with its key as its name. Null for the empty
/// key and when the table refuses the group.
SDataChannelGroup* FindOrAddGroup(CDataChannelGroup& groups, const CString& key);
/// Appends the channel, unless it is a member already.
void AddMember(CDataChannelGroup& groups, const CString& groupKey, const SDataTreeItem& channel);
/// Replaces a group's name and members. When the key names no group, a new one gets a key of its own. False, with
/// nothing changed, when the group cannot be added.
bool StoreGroup(CDataChannelGroup& groups, const CString& key, const CString& name, const TreeItems& members);
