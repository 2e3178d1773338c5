#include "usercontrols/devicetree/DeviceNodes.h"

#include <unordered_map>

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

void Append(SDeviceNode& parent, SDeviceNode& child) {
    child.parent = &parent;
    child.row = static_cast<int>(parent.children.size());
    parent.children.push_back(&child);
}

void Count(SDeviceNode& node) {
    node.vehicles = node.kind == kNodeVehicle;
    node.devices = node.kind == kNodeDevice;
    for (SDeviceNode* child : node.children) {
        Count(*child);
        node.vehicles += child->vehicles;
        node.devices += child->devices;
    }
}

/// Room for a node of every record and for what links them, so that one block of memory usually does.
std::size_t EstimateBytes(CKuDataInfo* store) {
    constexpr std::size_t kLinkBytes = 64;
    const int records =
        store ? store->Groups().GetCount() + store->Vehicles().GetCount() + store->Devices().GetCount() : 0;
    return (records + 1) * (sizeof(SDeviceNode) + kLinkBytes);
}

}  // namespace

CDeviceNodes::CDeviceNodes(CKuDataInfo* store, EKuNodeKind deepestKind)
    : m_store(store), m_memory(EstimateBytes(store)) {
    m_nodes.emplace_back(&m_memory);
    if (!store) {
        return;
    }
    std::pmr::unordered_map<const SDataBaseInfo*, SDeviceNode*> holders(&m_memory);
    holders.reserve(store->Groups().GetCount() + store->Vehicles().GetCount());
    const auto place = [&](const SDataBaseInfo& record, SDeviceNode& node) {
        const auto holder = holders.find(record.pParent);
        Append(holder == holders.end() ? Root() : *holder->second, node);
    };

    for (const SDataGroupInfo* group : store->Groups()) {
        holders[group] = &Make(kNodeGroup, group->strSid, group->strName);
    }
    const SDataGroupInfo* automatic = store->Groups().GetData(CString(kGroupAutoKey));
    for (const SDataGroupInfo* group : store->Groups()) {
        if (group != automatic) {
            place(*group, *holders[group]);
        }
    }
    for (const SDataCarInfo* vehicle : store->Vehicles()) {
        SDeviceNode& node = Make(kNodeVehicle, vehicle->strSid, vehicle->strName);
        place(*vehicle, node);
        holders[vehicle] = &node;
    }
    if (automatic && !holders[automatic]->children.empty()) {
        Append(Root(), *holders[automatic]);
    }
    if (deepestKind >= kNodeDevice) {
        for (const SDataDeviceInfo* device : store->Devices()) {
            SDeviceNode& node = Make(kNodeDevice, device->strSid, device->strName);
            node.unreadChannels =
                deepestKind >= kNodeChannel ? std::clamp(device->nChannelCount, 0, kMaxChannelCount) : 0;
            place(*device, node);
        }
    }
    Count(Root());
}

SDeviceNode& CDeviceNodes::Make(EKuNodeKind kind, const CString& key, const CString& name) {
    SDeviceNode& node = m_nodes.emplace_back(&m_memory);
    node.kind = kind;
    node.key = key;
    node.name = name.IsEmpty() ? key : name;
    return node;
}

const std::pmr::vector<SDeviceNode*>& CDeviceNodes::ChildrenOf(SDeviceNode& node) {
    if (const int count = std::exchange(node.unreadChannels, 0); count > 0) {
        const SDataDeviceInfo* device = m_store->Devices().GetData(node.key);
        for (int channel = 0; channel < count; ++channel) {
            const CString name = CDataDeviceInfo::GetChannelName(device, channel);
            Append(node, Make(kNodeChannel, MakeChannelKey(node.key, channel), name));
        }
    }
    return node.children;
}

SDeviceNode* CDeviceNodes::Find(EKuNodeKind kind, const CString& key) {
    if (SDeviceNode* device = kind == kNodeChannel ? Find(kNodeDevice, DeviceKeyOfChannel(key)) : nullptr) {
        ChildrenOf(*device);
    }
    const auto found = std::ranges::find_if(
        m_nodes, [&](const SDeviceNode& node) { return node.parent && node.kind == kind && node.key == key; });
    return found == m_nodes.end() ? nullptr : &*found;
}

void CDeviceNodes::SetChecked(SDeviceNode& node, bool checked) {
    const int change = (checked ? node.devices : 0) - node.checkedDevices;
    Walk(node, [checked](SDeviceNode& below) { below.checkedDevices = checked ? below.devices : 0; });
    for (SDeviceNode* above = node.parent; above; above = above->parent) {
        above->checkedDevices += change;
    }
}
