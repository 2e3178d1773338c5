#pragma once

#include <deque>
#include <memory_resource>
#include <vector>

#include "dkupublicdata/records/DataRecords.h"

class CKuDataInfo;

struct SDeviceNode {
    explicit SDeviceNode(std::pmr::memory_resource* memory) : children(memory) {}

    EKuNodeKind kind = kNodeNone;
    CString key;
    CString name;
    SDeviceNode* parent = nullptr;
    /// The position among the parent's children.
    int row = 0;
    std::pmr::vector<SDeviceNode*> children;
    /// The channels of a device that have no node yet.
    int unreadChannels = 0;
    /// These count the node itself and all below it.
    int vehicles = 0;
    int devices = 0;
    int checkedDevices = 0;
};

/// A copy of the store's hierarchy, with a tick for each device. A record without a parent stands at the top level,
/// and the automatic group is left out while it is empty. A node keeps its address.
class CDeviceNodes {
public:
    /// The store, which may be null, is read again only for the names of channels.
    CDeviceNodes(CKuDataInfo* store, EKuNodeKind deepestKind);

    /// Stands above the top level.
    SDeviceNode& Root() { return m_nodes.front(); }
    /// Makes the nodes of a device's channels when they are first asked for.
    const std::pmr::vector<SDeviceNode*>& ChildrenOf(SDeviceNode& node);
    /// Null when there is none.
    SDeviceNode* Find(EKuNodeKind kind, const CString& key);

    /// Ticks or clears every device in or below the node.
    static void SetChecked(SDeviceNode& node, bool checked);

    /// Calls `visit` for the node and then for those below it that have been made, in the tree's order.
    template <class Visit>
    static void Walk(SDeviceNode& node, const Visit& visit) {
        visit(node);
        for (SDeviceNode* child : node.children) {
            Walk(*child, visit);
        }
    }

private:
    SDeviceNode& Make(EKuNodeKind kind, const CString& key, const CString& name);

    CKuDataInfo* m_store;
    /// Nodes come and go all together. Allocated one by one, those of a large fleet double the time to open the tree.
    std::pmr::monotonic_buffer_resource m_memory;
    std::pmr::deque<SDeviceNode> m_nodes{&m_memory};
};
