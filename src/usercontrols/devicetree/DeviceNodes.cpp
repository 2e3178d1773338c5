#include "usercontrols/devicetree/DeviceNodes.h"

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
    constexpr std::size_t kLinkBytes = 96;
    const int records =
        store ? store->Groups().GetCount() + store->Vehicles().GetCount() + store->Devices().GetCount() : 0;
    return (records + 1) * (sizeof(SDeviceNode) + kLinkBytes);
}

/// Leaves out what is ticked or cleared already, so that clearing the ticks of a large fleet costs what was ticked.
void SetCheckedBelow(SDeviceNode& node, bool checked) {
    const int wanted = checked ? node.devices : 0;
    if (node.checkedDevices == wanted) {
        return;
    }
    node.checkedDevices = wanted;
    for (SDeviceNode* child : node.children) {
        SetCheckedBelow(*child, checked);
    }
}

/// The letters A to Z in lower case, every other byte as it is.
std::uint8_t Fold(char byte) {
    const auto value = static_cast<std::uint8_t>(byte);
    return value >= 'A' && value <= 'Z' ? value - 'A' + 'a' : value;
}

}  // namespace

std::size_t CDeviceNodes::SKeyHash::operator()(const SKey& key) const {
    return std::hash<std::string_view>()(key.key) ^ static_cast<std::size_t>(key.kind);
}

CDeviceNodes::CDeviceNodes(CKuDataInfo* store, EKuNodeKind deepestKind, bool opensGroups, const CString& automaticName)
    : m_store(store),
      m_deepestKind(deepestKind),
      m_opensGroups(opensGroups),
      m_automaticName(automaticName),
      m_memory(EstimateBytes(store)) {
    m_nodes.emplace_back(&m_memory).isOpen = true;
    if (!store) {
        return;
    }
    m_byKey.reserve(store->Groups().GetCount() + store->Vehicles().GetCount() + store->Devices().GetCount());
    // By record, which is quicker to look up than by key.
    std::pmr::unordered_map<const SDataBaseInfo*, SDeviceNode*> holders(&m_memory);
    holders.reserve(store->Groups().GetCount() + store->Vehicles().GetCount());
    const auto place = [&](const SDataBaseInfo& record, SDeviceNode& node) {
        const auto holder = holders.find(record.pParent);
        Append(holder == holders.end() ? Root() : *holder->second, node);
    };

    for (const SDataGroupInfo* group : store->Groups()) {
        holders[group] = &Make(kNodeGroup, group->strSid, NameOf(*group, kNodeGroup), group->nId);
    }
    m_automatic = Lookup(kNodeGroup, CString(kGroupAutoKey));
    for (const SDataGroupInfo* group : store->Groups()) {
        if (SDeviceNode* node = holders[group]; node != m_automatic) {
            place(*group, *node);
        }
    }
    for (const SDataCarInfo* vehicle : store->Vehicles()) {
        SDeviceNode& node = Make(kNodeVehicle, vehicle->strSid, NameOf(*vehicle, kNodeVehicle), vehicle->nId);
        place(*vehicle, node);
        holders[vehicle] = &node;
    }
    if (m_automatic && !m_automatic->children.empty()) {
        Append(Root(), *m_automatic);
    }
    if (deepestKind >= kNodeDevice) {
        for (const SDataDeviceInfo* device : store->Devices()) {
            SDeviceNode& node = Make(kNodeDevice, device->strSid, NameOf(*device, kNodeDevice), device->nId);
            node.unreadChannels =
                deepestKind >= kNodeChannel ? std::clamp(device->nChannelCount, 0, kMaxChannelCount) : 0;
            place(*device, node);
        }
    }
    Count(Root());
}

CString CDeviceNodes::NameOf(const SDataBaseInfo& record, EKuNodeKind kind) const {
    if (kind == kNodeGroup && record.strSid == kGroupAutoKey) {
        return m_automaticName;
    }
    return record.strName.IsEmpty() ? record.strSid : record.strName;
}

SDeviceNode& CDeviceNodes::Make(EKuNodeKind kind, const CString& key, const CString& name, int order) {
    SDeviceNode* node = nullptr;
    if (m_free.empty()) {
        node = &m_nodes.emplace_back(&m_memory);
    } else {
        node = m_free.back();
        m_free.pop_back();
        node->children.clear();
        node->parent = nullptr;
        node->unreadChannels = node->shown = node->vehicles = node->devices = node->checkedDevices = 0;
    }
    node->kind = kind;
    node->key = key;
    node->name = name;
    node->order = order;
    node->isOpen = kind == kNodeGroup && m_opensGroups;
    if (kind != kNodeChannel) {
        m_byKey.insert(node);
    }
    Index(*node);
    return *node;
}

void CDeviceNodes::Free(SDeviceNode& node) {
    for (SDeviceNode* child : node.children) {
        Free(*child);
    }
    node.children.clear();
    Unindex(node);
    if (node.kind != kNodeChannel) {
        m_byKey.erase(&node);
    }
    if (&node == m_automatic) {
        m_automatic = nullptr;
    }
    node.parent = nullptr;
    node.kind = kNodeNone;
    m_free.push_back(&node);
}

SDeviceNode* CDeviceNodes::Lookup(EKuNodeKind kind, const CString& key) {
    const auto found = m_byKey.find(SKey{kind, key.Str()});
    return found == m_byKey.end() ? nullptr : *found;
}

const std::pmr::vector<SDeviceNode*>& CDeviceNodes::ChildrenOf(SDeviceNode& node) {
    if (const int count = std::exchange(node.unreadChannels, 0); count > 0) {
        const SDataDeviceInfo* device = m_store ? m_store->Devices().GetData(node.key) : nullptr;
        for (int channel = 0; channel < count; ++channel) {
            const CString name = CDataDeviceInfo::GetChannelName(device, channel);
            Append(node, Make(kNodeChannel, MakeChannelKey(node.key, channel), name, channel));
        }
    }
    return node.children;
}

SDeviceNode* CDeviceNodes::Find(EKuNodeKind kind, const CString& key) {
    if (kind == kNodeChannel) {
        SDeviceNode* device = Find(kNodeDevice, DeviceKeyOfChannel(key));
        const auto& channels = device ? ChildrenOf(*device) : Root().children;
        const auto found = std::ranges::find(channels, key, [](const SDeviceNode* node) { return node->key; });
        return device && found != channels.end() ? *found : nullptr;
    }
    SDeviceNode* node = Lookup(kind, key);
    return node && node->parent ? node : nullptr;
}

std::vector<SDeviceNode*>& CDeviceNodes::Initials(std::string_view name, int length) {
    const auto key = static_cast<std::uint16_t>(Fold(name[0]) << 8 | (length > 1 ? Fold(name[1]) : 0));
    return m_byInitials[key];
}

void CDeviceNodes::Index(SDeviceNode& node) {
    const std::string_view name = node.name.Str();
    for (int length = 1; length <= 2 && length <= std::ssize(name); ++length) {
        std::vector<SDeviceNode*>& nodes = Initials(name, length);
        node.initialSlots[length - 1] = static_cast<int>(nodes.size());
        nodes.push_back(&node);
    }
}

void CDeviceNodes::Unindex(SDeviceNode& node) {
    for (int length = 1; length <= 2; ++length) {
        if (const int slot = std::exchange(node.initialSlots[length - 1], -1); slot >= 0) {
            std::vector<SDeviceNode*>& nodes = Initials(node.name.Str(), length);
            SDeviceNode* last = nodes.back();
            nodes[slot] = last;
            if (last != &node) {
                last->initialSlots[length - 1] = slot;
            }
            nodes.pop_back();
        }
    }
}

void CDeviceNodes::SetChecked(SDeviceNode& node, bool checked) {
    const int change = (checked ? node.devices : 0) - node.checkedDevices;
    SetCheckedBelow(node, checked);
    for (SDeviceNode* above = node.parent; above; above = above->parent) {
        above->checkedDevices += change;
    }
}
