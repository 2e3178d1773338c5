/*
 * Builds a tree of groups, vehicles, devices and channels from the store's records, making many
 * nodes only when they are needed. The constructor makes the groups and what stands outside them,
 * and puts the records inside groups off in `m_unmade`; MakeContents turns them into nodes when
 * ChildrenOf or Find needs the group, or MakeSome reaches it. Counts on a node take in what is
 * below it, including what is put off. Making a group can turn up moved records and changed
 * counts, which wait in `m_displaced` and `m_recounted` until a call with a watcher deals with
 * them.
 */
#include "usercontrols/devicetree/DeviceNodes.h"

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

void Append(SDeviceNode& parent, SDeviceNode& child) {
    child.parent = &parent;
    child.row = static_cast<int>(parent.children.size());
    parent.children.push_back(&child);
}

// Counts only nodes that exist, so what is put off has to be added apart, and the ticks are not
// touched.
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
void SetCheckedBelow(SDeviceNode& node, bool checked, const CDeviceNodes::TickWatcher& watcher) {
    // A node's ticks are a count: equal to `devices` when all below is ticked, 0 when nothing is.
    // The watcher is called before the count changes.
    const int wanted = checked ? node.devices : 0;
    if (node.checkedDevices == wanted) {
        return;
    }
    if (watcher) {
        watcher(node);
    }
    node.checkedDevices = wanted;
    for (SDeviceNode* child : node.children) {
        SetCheckedBelow(*child, checked, watcher);
    }
}

/// The letters A to Z in lower case, every other byte as it is.
std::uint8_t Fold(char byte) {
    const auto value = static_cast<std::uint8_t>(byte);
    return value >= 'A' && value <= 'Z' ? value - 'A' + 'a' : value;
}

}  // namespace

std::size_t CDeviceNodes::SKeyHash::operator()(const SKey& key) const {
    // The kind is mixed in, so a group and a vehicle with the same key hash apart.
    return std::hash<std::string_view>()(key.key) ^ static_cast<std::size_t>(key.kind);
}

CDeviceNodes::CDeviceNodes(CKuDataInfo* store, EKuNodeKind deepestKind, bool opensGroups, const CString& automaticName,
                           bool showsCounts)
    : m_store(store),
      m_deepestKind(deepestKind),
      m_opensGroups(opensGroups),
      m_showsCounts(showsCounts),
      m_automaticName(automaticName),
      m_blocks(EstimateBytes(store)) {
    // The root, which does not go through Make and so is in neither index.
    m_nodes.emplace_back(&m_memory).isOpen = true;
    if (!store) {
        return;
    }
    m_byKey.reserve(store->Groups().GetCount() + store->Vehicles().GetCount() + store->Devices().GetCount());
    // By record, which is quicker to look up than by key: the groups, and the vehicles at the top level.
    std::pmr::unordered_map<const SDataBaseInfo*, SDeviceNode*> holders(&m_memory);
    holders.reserve(store->Groups().GetCount());
    const auto holderOf = [&](const SDataBaseInfo* record) {
        const auto holder = holders.find(record);
        return holder == holders.end() ? nullptr : holder->second;
    };
    const auto place = [&](const SDataBaseInfo& record, SDeviceNode& node) {
        SDeviceNode* holder = holderOf(record.pParent);
        Append(holder ? *holder : Root(), node);
    };
    // The records of a group mostly follow one another.
    std::pair<SDeviceNode*, SUnmadeGroup*> lastUnmade{nullptr, nullptr};
    const auto putOff = [&](SDeviceNode& group, const SDataBaseInfo& record, EKuNodeKind kind, bool isChild) {
        if (lastUnmade.first != &group) {
            lastUnmade = {&group, &m_unmade[&group]};
        }
        SUnmadeGroup& unmade = *lastUnmade.second;
        unmade.records.push_back({&record, record.nId, kind});
        ++(kind == kNodeVehicle ? unmade.vehicles : unmade.devices);
        // Only direct children are unread: 2 vehicles with a device each and 1 device beside them
        // make 3 unread, 2 vehicles and 3 devices.
        group.unread += isChild;
    };

    // All groups get their nodes before any is placed, since a group may come before its parent in
    // the store.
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
        if (SDeviceNode* group = holderOf(vehicle->pParent); group && group->kind == kNodeGroup) {
            putOff(*group, *vehicle, kNodeVehicle, true);
        } else {
            SDeviceNode& node = Make(kNodeVehicle, vehicle->strSid, NameOf(*vehicle, kNodeVehicle), vehicle->nId);
            place(*vehicle, node);
            // Devices on this vehicle find it here; for a vehicle that was put off they find
            // nothing and go on to its group.
            holders[vehicle] = &node;
        }
    }
    // Appended after the groups and vehicles and before the devices, the order in which RankOf
    // sorts siblings.
    if (m_automatic && CountChildren(*m_automatic) > 0) {
        Append(Root(), *m_automatic);
    }
    if (deepestKind >= kNodeDevice) {
        for (const SDataDeviceInfo* device : store->Devices()) {
            const SDataBaseInfo* up = device->pParent;
            SDeviceNode* holder = holderOf(up);
            if (holder && holder->kind == kNodeGroup) {
                putOff(*holder, *device, kNodeDevice, true);
            } else if (SDeviceNode* group =
                           !holder && up && up->nExtId == kNodeVehicle ? holderOf(up->pParent) : nullptr;
                       group && group->kind == kNodeGroup) {
                putOff(*group, *device, kNodeDevice, false);
            } else {
                place(*device, MakeDevice(*device));
            }
        }
    }
    CountAll();
}

void CDeviceNodes::CountAll() {
    Count(Root());
    for (const auto& [group, unmade] : m_unmade) {
        // A group holding 5 devices without nodes adds 5 to itself and to each node above it.
        for (SDeviceNode* above = group; above; above = above->parent) {
            above->vehicles += unmade.vehicles;
            above->devices += unmade.devices;
        }
    }
}

SDeviceNode& CDeviceNodes::MakeDevice(const SDataDeviceInfo& device) {
    SDeviceNode& node = Make(kNodeDevice, device.strSid, NameOf(device, kNodeDevice), device.nId);
    node.unread = m_deepestKind >= kNodeChannel ? std::clamp(device.nChannelCount, 0, kMaxChannelCount) : 0;
    return node;
}

const SDataBaseInfo* CDeviceNodes::StoredRecord(EKuNodeKind kind, const CString& key) const {
    switch (kind) {
        case kNodeGroup:
            return m_store->Groups().GetData(key);
        case kNodeVehicle:
            return m_store->Vehicles().GetData(key);
        case kNodeDevice:
            return m_store->Devices().GetData(key);
        default:
            return nullptr;
    }
}

bool CDeviceNodes::IsStored(const SUnmade& unmade) const {
    // `record` may point to a deleted record, so it is compared and not read; the search goes by
    // the id kept beside it.
    const SDataBaseInfo* stored = nullptr;
    if (unmade.kind == kNodeVehicle) {
        stored = m_store->Vehicles().GetData(unmade.id);
    } else {
        stored = m_store->Devices().GetData(unmade.id);
    }
    return stored == unmade.record;
}

void CDeviceNodes::MakeContents(SDeviceNode& group) {
    const auto found = m_unmade.find(&group);
    if (found == m_unmade.end()) {
        return;
    }
    const SUnmadeGroup unmade = std::move(found->second);
    m_unmade.erase(found);
    group.unread = 0;
    // What a group holds without nodes is all ticked or none.
    int checkedAbove = group.checkedDevices;
    for (const SDeviceNode* child : group.children) {
        checkedAbove -= child->checkedDevices;
    }
    // With 5 ticked devices in the group and 2 of them under children that have nodes, 3 are left,
    // so what was put off was ticked.
    const bool isChecked = checkedAbove > 0;
    const SDataBaseInfo* record = m_store->Groups().GetData(group.key);
    const std::size_t first = group.children.size();
    std::unordered_map<const SDataBaseInfo*, SDeviceNode*> vehicles;
    // Vehicles were put off before devices, so a device's vehicle is already in `vehicles` when
    // its turn comes.
    for (const SUnmade& each : unmade.records) {
        if (!IsStored(each)) {
            continue;
        }
        const SDataBaseInfo& child = *each.record;
        SDeviceNode* parent = record && child.pParent == record ? &group : nullptr;
        if (const auto vehicle = vehicles.find(child.pParent); !parent && vehicle != vehicles.end()) {
            parent = vehicle->second;
        }
        // Moved elsewhere in the store since it was put off; PlaceDisplaced finds its new place.
        if (!parent || (each.kind == kNodeVehicle && parent != &group)) {
            m_displaced.push_back(each);
            continue;
        }
        if (each.kind == kNodeVehicle) {
            SDeviceNode& node = Make(kNodeVehicle, child.strSid, NameOf(child, kNodeVehicle), child.nId);
            Append(*parent, node);
            vehicles[&child] = &node;
        } else {
            Append(*parent, MakeDevice(static_cast<const SDataDeviceInfo&>(child)));
        }
    }
    int vehicleCount = 0;
    int deviceCount = 0;
    for (auto child = group.children.begin() + static_cast<std::ptrdiff_t>(first); child != group.children.end();
         ++child) {
        Count(**child);
        // No watcher is passed: these ticks were already in the group's count, so there is no
        // change to tell.
        SetCheckedBelow(**child, isChecked, {});
        vehicleCount += (*child)->vehicles;
        deviceCount += (*child)->devices;
    }
    // The counts above already include what was put off, so only the difference goes up: 5 devices
    // put off and 4 made carry -1, to the ticks as well if they were ticked.
    const int vehicleChange = vehicleCount - unmade.vehicles;
    const int deviceChange = deviceCount - unmade.devices;
    for (SDeviceNode* above = &group; above; above = above->parent) {
        above->vehicles += vehicleChange;
        above->devices += deviceChange;
        above->checkedDevices += isChecked ? deviceChange : 0;
    }
    if (vehicleChange != 0 || deviceChange != 0) {
        m_recounted.push_back(&group);
    }
}

bool CDeviceNodes::MakeSome(std::chrono::steady_clock::duration budget, CDeviceNodesWatcher& watcher) {
    const auto start = std::chrono::steady_clock::now();
    while (!m_unmade.empty()) {
        // At least one group is made whatever the budget, and the time is looked at between groups
        // only, so a large one can overrun it.
        MakeContents(*m_unmade.begin()->first);
        if (std::chrono::steady_clock::now() - start >= budget) {
            break;
        }
    }
    PlaceDisplaced(watcher);
    TellRecounted(watcher);
    return IsPartlyMade();
}

void CDeviceNodes::TellRecounted(CDeviceNodesWatcher& watcher) {
    for (SDeviceNode* group : std::exchange(m_recounted, {})) {
        for (SDeviceNode* above = group; above && above->parent; above = above->parent) {
            watcher.Changed(*above);
        }
    }
}

CString CDeviceNodes::CaptionOf(const SDeviceNode& node) const {
    return IsCounted(node) ? FormatText("%s (%d)", node.name, node.vehicles) : node.name;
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
        // A freed node still holds old values; what is not set below is reset here. Its index
        // slots are already -1, left so by Unindex.
        node = m_free.back();
        m_free.pop_back();
        node->children.clear();
        node->parent = nullptr;
        node->unread = node->shown = node->vehicles = node->devices = node->checkedDevices = 0;
    }
    node->kind = kind;
    node->key = key;
    node->name = name;
    node->order = order;
    node->isOpen = kind == kNodeGroup && m_opensGroups;
    // Channels are found through their device instead. Kind and key must be set by now, since the
    // lookup goes by them.
    if (kind != kNodeChannel) {
        m_byKey.insert(node);
    }
    Index(*node);
    return *node;
}

// A node with a parent must be detached first, since the parent's list is not touched here. Kind
// and name stay until the node is out of both indexes, which are searched by them.
void CDeviceNodes::Free(SDeviceNode& node) {
    for (SDeviceNode* child : node.children) {
        Free(*child);
    }
    node.children.clear();
    Unindex(node);
    if (node.kind != kNodeChannel) {
        m_byKey.erase(&node);
    }
    // The node will be used again for something else, so no pointer to it may stay behind here or
    // in the lists below.
    if (&node == m_automatic) {
        m_automatic = nullptr;
    }
    if (node.kind == kNodeGroup) {
        m_unmade.erase(&node);
        std::erase(m_recounted, &node);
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
    if (node.kind == kNodeGroup) {
        MakeContents(node);
    } else if (const int count = std::exchange(node.unread, 0); count > 0) {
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
    // A record that was put off has no node to look up, so its group is made and the lookup
    // repeated.
    if (!node && IsPartlyMade() && m_store && (kind == kNodeVehicle || kind == kNodeDevice)) {
        const SDataBaseInfo* record = StoredRecord(kind, key);
        if (SDeviceNode* group = record ? GroupHolding(*record) : nullptr) {
            MakeContents(*group);
            node = Lookup(kind, key);
        }
    }
    // A node outside the tree, such as the automatic group while empty, is not found.
    return node && node->parent ? node : nullptr;
}

SDeviceNode* CDeviceNodes::GroupHolding(const SDataBaseInfo& record) {
    // At most two steps: a device on a vehicle leads to the vehicle's group, and a vehicle or
    // device directly in a group leads to that.
    const SDataBaseInfo* up = record.pParent;
    if (up && up->nExtId == kNodeVehicle) {
        up = up->pParent;
    }
    return up && up->nExtId == kNodeGroup ? Lookup(kNodeGroup, up->strSid) : nullptr;
}

std::vector<SDeviceNode*>& CDeviceNodes::Initials(std::string_view name, int length) {
    // "Ab" gives 0x6162, the bytes of "ab", and "A" alone 0x6100, so one-letter and two-letter
    // beginnings have lists of their own. The name must not be empty.
    const auto key = static_cast<std::uint16_t>(Fold(name[0]) << 8 | (length > 1 ? Fold(name[1]) : 0));
    return m_byInitials[key];
}

std::string_view CDeviceNodes::IndexedText(const SDeviceNode& node, std::string& buffer) const {
    const std::string_view name = node.name.Str();
    // A one-letter name with a count, "A" in "A (3)", is indexed as "A ", so two typed characters
    // still find it. The text then lives in the caller's buffer.
    if (name.size() >= 2 || !IsCounted(node)) {
        return name;
    }
    // The count follows after a blank.
    buffer = std::string(name) + " ";
    return buffer;
}

void CDeviceNodes::Index(SDeviceNode& node) {
    std::string buffer;
    const std::string_view text = IndexedText(node, buffer);
    for (int length = 1; length <= 2 && length <= std::ssize(text); ++length) {
        std::vector<SDeviceNode*>& nodes = Initials(text, length);
        node.initialSlots[length - 1] = static_cast<int>(nodes.size());
        nodes.push_back(&node);
    }
}

void CDeviceNodes::Unindex(SDeviceNode& node) {
    std::string buffer;
    const std::string_view text = IndexedText(node, buffer);
    for (int length = 1; length <= 2; ++length) {
        if (const int slot = std::exchange(node.initialSlots[length - 1], -1); slot >= 0) {
            std::vector<SDeviceNode*>& nodes = Initials(text, length);
            SDeviceNode* last = nodes.back();
            // The last entry fills the gap, which spares a search: with 4 entries and slot 1
            // freed, the one from slot 3 moves to 1 and has its slot corrected.
            nodes[slot] = last;
            if (last != &node) {
                last->initialSlots[length - 1] = slot;
            }
            nodes.pop_back();
        }
    }
}

void CDeviceNodes::SetChecked(SDeviceNode& node, bool checked, const TickWatcher& watcher) {
    // Worked out before the count is overwritten: ticking a node with 5 devices, 2 of them ticked,
    // adds 3 to each node above.
    const int change = (checked ? node.devices : 0) - node.checkedDevices;
    SetCheckedBelow(node, checked, watcher);
    for (SDeviceNode* above = node.parent; above && change != 0; above = above->parent) {
        if (watcher) {
            watcher(*above);
        }
        above->checkedDevices += change;
    }
}
