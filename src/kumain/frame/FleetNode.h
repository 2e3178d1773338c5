#pragma once

#include "dkupublicdata/records/DataRecords.h"

/// A row of the fleet tree. It names its record by key, so it may outlive it.
struct SFleetNode {
    EKuNodeKind kind = kNodeNone;  ///< none, a group, a vehicle, a device or a channel
    CString key;

    /// The device itself, a channel's device or a vehicle's device; null for anything else.
    SDataDeviceInfo* GetDevice() const;
    /// The group itself or the one that the node is in; null when there is none.
    SDataGroupInfo* GetGroup() const;
    /// Whether the device is the node's own or anywhere below it.
    bool Covers(const CString& deviceKey) const;

    bool operator==(const SFleetNode&) const = default;
};

/// The commonest condition of a command.
inline bool HasDevice(const SFleetNode& node) {
    return node.GetDevice() != nullptr;
}
