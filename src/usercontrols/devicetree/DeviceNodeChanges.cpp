// How the nodes follow the store's notices, one record at a time.

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "usercontrols/devicetree/DeviceNodes.h"

namespace {

/// Where a kind of node stands among its siblings.
int RankOf(const SDeviceNode& node) {
    // Groups come first, then vehicles, the automatic group and devices. Channels stand only among
    // channels, so their order alone decides.
    switch (node.kind) {
        case kNodeGroup:
            return node.key == kGroupAutoKey ? 2 : 0;
        case kNodeVehicle:
            return 1;
        case kNodeDevice:
            return 3;
        default:
            return 0;
    }
}

// `order` counts only within a rank: a vehicle with order 9, as (1, 9), stands before a device
// with order 2, as (3, 2).
bool SortsBefore(const SDeviceNode& first, const SDeviceNode& second) {
    return std::pair(RankOf(first), first.order) < std::pair(RankOf(second), second.order);
}

/// The row that the node takes among the parent's children, which it is not one of.
int PlaceAmong(const SDeviceNode& parent, const SDeviceNode& node) {
    // A binary search, so the children must already stand in this order; a node that ties with a
    // child goes before it.
    const auto place = std::ranges::partition_point(
        parent.children, [&](const SDeviceNode* child) { return SortsBefore(*child, node); });
    return static_cast<int>(place - parent.children.begin());
}

// Each node's `row` must equal its index in the parent's list, and an insertion or removal shifts
// those from `from` on.
void Renumber(SDeviceNode& parent, int from) {
    for (int row = from; row < std::ssize(parent.children); ++row) {
        parent.children[row]->row = row;
    }
}

/// Adds the node's counts to those above it, or takes them away.
void CountAbove(const SDeviceNode& node, int sign) {
    for (SDeviceNode* above = node.parent; above; above = above->parent) {
        above->vehicles += sign * node.vehicles;
        above->devices += sign * node.devices;
        above->checkedDevices += sign * node.checkedDevices;
    }
}

// Keeps the list, the parent pointer, the rows and the counts above in step. The node's own counts
// must be right beforehand, since they are what is added.
void Link(SDeviceNode& parent, SDeviceNode& node, int row) {
    parent.children.insert(parent.children.begin() + row, &node);
    node.parent = &parent;
    Renumber(parent, row);
    CountAbove(node, 1);
}

void Unlink(SDeviceNode& node) {
    // Comes first, since the walk upwards starts at the parent, which is cleared below.
    CountAbove(node, -1);
    SDeviceNode& parent = *node.parent;
    parent.children.erase(parent.children.begin() + node.row);
    node.parent = nullptr;
    // `node.row` still holds the old row, now taken by the sibling that followed.
    Renumber(parent, node.row);
}

void AnnounceAbove(SDeviceNode* node, SDeviceNode& root, CDeviceNodesWatcher& watcher) {
    for (; node && node != &root; node = node->parent) {
        watcher.Changed(*node);
    }
}

EKuNodeKind KindOf(EKuDataType type) {
    switch (type) {
        case kDataGroup:
            return kNodeGroup;
        case kDataVehicle:
            return kNodeVehicle;
        default:
            return kNodeDevice;
    }
}

}  // namespace

void CDeviceNodes::Follow(EKuDataType type, const CString& key, CDeviceNodesWatcher& watcher) {
    const EKuNodeKind kind = KindOf(type);
    if (!m_store || kind > m_deepestKind) {
        return;
    }
    // A notice about a channel is followed as a change of its device, whose record gives the
    // channels their number and names.
    const CString recordKey = type == kDataChannel ? DeviceKeyOfChannel(key) : key;
    // A group that held the record without a node counted it, so it gets its nodes now, which leave the record out.
    if (const SDataBaseInfo* record = StoredRecord(kind, recordKey)) {
        if (kind != kNodeGroup && !Lookup(kind, recordKey)) {
            MakeHolderOf(kind, record->nId);
        }
        Place(*record, kind, watcher);
    } else if (SDeviceNode* node = Lookup(kind, recordKey)) {
        if (node != m_automatic) {
            Remove(*node, watcher);
        }
    } else {
        // Neither a record nor a node: what was deleted may have been put off, and its key no
        // longer tells in which group, so each group with a vanished record is made.
        MakeHoldersOfDeleted();
    }
    // The steps above may leave records and counts waiting. Placing comes first, as it can itself
    // cause recounts that are then told.
    PlaceDisplaced(watcher);
    TellRecounted(watcher);
}

bool CDeviceNodes::TakesAway(EKuDataType type, const CString& key, const SDeviceNode& node) const {
    const EKuNodeKind kind = KindOf(type);
    const CString recordKey = type == kDataChannel ? DeviceKeyOfChannel(key) : key;
    const SDeviceNode* own = node.kind == kNodeChannel ? node.parent : &node;
    return m_store && own && own->kind == kind && own->key == recordKey && !StoredRecord(kind, recordKey);
}

// Searches what was put off rather than asking the record for its parent, which may have changed
// since.
void CDeviceNodes::MakeHolderOf(EKuNodeKind kind, std::int32_t id) {
    for (const auto& [group, unmade] : m_unmade) {
        const bool holds = std::ranges::any_of(unmade.records,
                                               [&](const SUnmade& each) { return each.kind == kind && each.id == id; });
        if (holds) {
            // The group leaves the map, which ends the walk.
            MakeContents(*group);
            return;
        }
    }
}

void CDeviceNodes::MakeHoldersOfDeleted() {
    // Collected first, because MakeContents erases from the map being walked.
    std::vector<SDeviceNode*> groups;
    for (const auto& [group, unmade] : m_unmade) {
        if (!std::ranges::all_of(unmade.records, [&](const SUnmade& each) { return IsStored(each); })) {
            groups.push_back(group);
        }
    }
    for (SDeviceNode* group : groups) {
        MakeContents(*group);
    }
}

void CDeviceNodes::PlaceDisplaced(CDeviceNodesWatcher& watcher) {
    // The list is emptied before the walk, since Place may make another group and so add to it.
    for (const SUnmade& each : std::exchange(m_displaced, {})) {
        if (IsStored(each)) {
            Place(*each.record, each.kind, watcher);
        }
    }
}

SDeviceNode& CDeviceNodes::Place(const SDataBaseInfo& record, EKuNodeKind kind, CDeviceNodesWatcher& watcher) {
    // Its row goes among the others of its group, which come first.
    if (SDeviceNode* group = kind == kNodeGroup ? nullptr : GroupHolding(record)) {
        MakeContents(*group);
    }
    SDeviceNode* node = Lookup(kind, record.strSid);
    if (!node) {
        node = &Make(kind, record.strSid, NameOf(record, kind), record.nId);
        // A new node counts itself, so that linking it adds one to the counts above.
        node->vehicles = kind == kNodeVehicle;
        node->devices = kind == kNodeDevice;
    } else {
        Rename(*node, NameOf(record, kind), watcher);
    }
    // Its own record does not decide where it stands; PlaceAutomatic does, by its children.
    if (node == m_automatic) {
        return *node;
    }
    SDeviceNode& parent = ParentFor(record, watcher);
    // A record that was deleted and added again under its key has a new place in its table.
    const bool isReordered = node->order != record.nId;
    node->order = record.nId;
    if (!node->parent) {
        Insert(*node, parent, watcher);
    } else if (node->parent != &parent || isReordered) {
        Move(*node, parent, watcher);
    }
    if (kind == kNodeDevice) {
        FollowChannels(*node, static_cast<const SDataDeviceInfo&>(record), watcher);
    }
    PlaceAutomatic(watcher);
    return *node;
}

SDeviceNode& CDeviceNodes::ParentFor(const SDataBaseInfo& record, CDeviceNodesWatcher& watcher) {
    const SDataBaseInfo* up = record.pParent;
    if (!up) {
        return Root();
    }
    const auto kind = static_cast<EKuNodeKind>(up->nExtId);
    if (kind != kNodeGroup && kind != kNodeVehicle) {
        return Root();
    }
    SDeviceNode* node = Lookup(kind, up->strSid);
    // A parent whose node is missing or stands outside the tree is placed first, and its own
    // parents likewise. The automatic group may take children while it is out of the tree.
    return node && (node->parent || node == m_automatic) ? *node : Place(*up, kind, watcher);
}

// Children whose records are still stored move to their new parents before the node goes; the
// others are freed with it. The walk uses a copy of the list, because Place takes children out of
// the original.
void CDeviceNodes::Remove(SDeviceNode& node, CDeviceNodesWatcher& watcher) {
    // The records that it held without nodes go to `m_displaced`, since the store has handed them on.
    MakeContents(node);
    // The store has handed the records below to others, or deleted them too.
    for (const std::pmr::vector<SDeviceNode*> children = node.children; SDeviceNode * child : children) {
        if (const SDataBaseInfo* record = StoredRecord(child->kind, child->key)) {
            Place(*record, child->kind, watcher);
        }
    }
    if (node.parent) {
        Detach(node, watcher);
    }
    Free(node);
    PlaceAutomatic(watcher);
}

void CDeviceNodes::FollowChannels(SDeviceNode& node, const SDataDeviceInfo& device, CDeviceNodesWatcher& watcher) {
    const int count = m_deepestKind >= kNodeChannel ? std::clamp(device.nChannelCount, 0, kMaxChannelCount) : 0;
    // Channels not yet read need no change while their number stays the same. With 4 unread and a
    // count of 6, ChildrenOf makes the four and the loop at the end inserts the other two.
    if (node.children.empty() && node.unread == count) {
        return;
    }
    const std::pmr::vector<SDeviceNode*>& channels = ChildrenOf(node);
    for (int channel = 0; channel < std::min<int>(count, std::ssize(channels)); ++channel) {
        Rename(*channels[channel], CDataDeviceInfo::GetChannelName(&device, channel), watcher);
    }
    // From the end, so that the channels left keep a row equal to their number.
    while (std::ssize(channels) > count) {
        SDeviceNode& last = *channels.back();
        Detach(last, watcher);
        Free(last);
    }
    while (std::ssize(channels) < count) {
        const int channel = static_cast<int>(channels.size());
        Insert(Make(kNodeChannel, MakeChannelKey(node.key, channel), CDataDeviceInfo::GetChannelName(&device, channel),
                    channel),
               node, watcher);
    }
}

void CDeviceNodes::Rename(SDeviceNode& node, const CString& name, CDeviceNodesWatcher& watcher) {
    if (node.name != name) {
        // The index is searched by the name, so the entry must go while the old name is still
        // there.
        Unindex(node);
        node.name = name;
        Index(node);
        watcher.Changed(node);
    }
}

void CDeviceNodes::Insert(SDeviceNode& node, SDeviceNode& parent, CDeviceNodesWatcher& watcher) {
    const int row = PlaceAmong(parent, node);
    watcher.BeginInsert(parent, row);
    Link(parent, node, row);
    watcher.EndInsert(node);
    AnnounceAbove(&parent, Root(), watcher);
}

void CDeviceNodes::Detach(SDeviceNode& node, CDeviceNodesWatcher& watcher) {
    // Parent and row are read first, since Unlink clears the parent and EndRemove needs both.
    SDeviceNode& parent = *node.parent;
    const int row = node.row;
    watcher.BeginRemove(node);
    Unlink(node);
    watcher.EndRemove(parent, row);
    AnnounceAbove(&parent, Root(), watcher);
}

void CDeviceNodes::Move(SDeviceNode& node, SDeviceNode& parent, CDeviceNodesWatcher& watcher) {
    SDeviceNode& from = *node.parent;
    const int oldRow = node.row;
    // The row among the others is found with the node out of the way, and the node put back until the watcher knows.
    Unlink(node);
    // Counted with the node left out: to put B last among A, B, C, D the row is 3.
    const int row = PlaceAmong(parent, node);
    Link(from, node, oldRow);
    if (&from == &parent && row == oldRow) {
        return;
    }
    watcher.BeginMove(node, parent, row);
    Unlink(node);
    Link(parent, node, row);
    watcher.EndMove(node);
    AnnounceAbove(&from, Root(), watcher);
    AnnounceAbove(&parent, Root(), watcher);
}

void CDeviceNodes::PlaceAutomatic(CDeviceNodesWatcher& watcher) {
    if (!m_automatic) {
        return;
    }
    const bool isShown = m_automatic->parent != nullptr;
    // The group is a row only while it has children. Taken out, it is kept rather than freed, so
    // `m_automatic` stays valid.
    if (!isShown && CountChildren(*m_automatic) > 0) {
        Insert(*m_automatic, Root(), watcher);
    } else if (isShown && CountChildren(*m_automatic) == 0) {
        Detach(*m_automatic, watcher);
    }
}
