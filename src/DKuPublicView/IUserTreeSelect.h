#pragma once

#include "dkupublicdata/records/DataRecords.h"
#include "dkupublicdata/records/Subjects.h"
#include "registry/IDVRObject.h"

class CKuDataInfo;

/// The store's groups, vehicles, devices and channels as a tree. Registered as "UserTreeSelect".
///
/// Its inner element, named "Tree", raises `CThemeEventMouse`: `kEventClick` when the user selects or ticks a row, and
/// after it `kEventDoubleClick` for a double click. The tree keeps no pointers to records: after a change of the store
/// it shows the earlier state until `Follow` or `Refresh`.
class IUserTreeSelect : public virtual IDVRInterface {
public:
    /// Not owned; null empties the tree.
    virtual void SetDataSource(CKuDataInfo* store) = 0;
    /// Before or after `SetDataSource`; at first 1, 1, 1, `kNodeChannel`.
    /// - `singleSelect`: 0 gives the rows tick boxes; that of a group or vehicle stands for all its devices.
    /// - `openGroups`: groups start opened.
    /// - `showCounts`: a group's name is followed by the number of its vehicles.
    /// - `deepestKind`: the last kind of node shown, `kNodeVehicle`, `kNodeDevice` or `kNodeChannel`.
    virtual void SetDisplayOptions(int singleSelect, int openGroups, int showCounts, int deepestKind) = 0;
    /// The selected node's kind and key (for a channel a `MakeChannelKey`); `kNodeNone` and an empty key for none.
    virtual EKuNodeKind GetSelectedNode(CString& key) = 0;
    /// Opens the rows above the node, selects it and scrolls to it. False, and no change, when it is not in the tree.
    virtual bool SelectNode(EKuNodeKind kind, const CString& key) = 0;
    /// Replaces the array's contents with the keys of the ticked devices, in the tree's order.
    virtual void GetCheckedDevices(CStringArray& keys) = 0;
    /// Replaces the array's contents with the keys of the first `count` devices at or below the node, in the tree's
    /// order, at the cost of the rows it passes; for `kNodeNone`, of the whole tree. None for a node that is not there.
    virtual void ListDevices(EKuNodeKind kind, const CString& key, int count, CStringArray& keys) = 0;
    /// Ticks the devices with these keys and no others, and returns how many there are.
    virtual int SetCheckedDevices(const CStringArray& keys) = 0;
    /// Reads the store again. What is still there stays opened, ticked and selected.
    virtual void Refresh() = 0;
    /// Shows the record of a store notice as the store holds it now, at the cost of its own rows and those above them:
    /// it comes, goes, moves or changes, and a record below one that went stands where the store put it. What is
    /// opened, ticked and selected stays so.
    virtual void Follow(EKuDataType type, const CString& key) = 0;
};
