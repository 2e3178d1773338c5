/*
 * Carries the links between groups, vehicles, devices and folders through additions, changes in
 * place and deletions, and notes which rows are to be written. An addition or a touch queues the
 * record; `Unlink` has the index look at that queue first, then finds new parents for the children
 * that stay, forgets the leaving records, and last picks new devices for vehicles. Reading a store
 * skips the queue and the marks for additions, and the index is built from the parent pointers at
 * its end.
 */
#include "dkupublicdata/store/LinkedTables.h"

namespace {

/// The table of a record that is a child of one in the leaving table.
int TableOfChild(const SDataBaseInfo& child, int leavingTable) {
    // Folders and their items lie in parallel tables, so a child keeps its parent's offset: when
    // `kTableFolders + 1` is left, a child folder is in that same table and an item in
    // `kTableFolderItems + 1`. The offset matters for these kinds alone.
    const int folderTable = (leavingTable - kTableFolders) % CKuDataInfo::kFolderTableCount;
    switch (child.nExtId) {
        case kNodeGroup:
            return kTableGroups;
        case kNodeVehicle:
            return kTableVehicles;
        case kNodeDevice:
            return kTableDevices;
        case kNodeFolder:
            return kTableFolders + folderTable;
        default:
            return kTableFolderItems + folderTable;
    }
}

}  // namespace

void CLinkedChannelGroups::OnMembersChanged(const CString& groupKey) {
    m_owner.MarkChanged(m_table, groupKey);
}

void CLinkedTables::Add(SDataBaseInfo& record, EKuNodeKind kind, int table) {
    if (!m_isReading) {
        // Its parent may yet be set in place, so it is indexed when the index is next needed.
        m_unlooked.emplace_back(&record, kind);
        changes.Mark(table, record.strSid, SRowChange::EKind::kAdd);
    }
    if (kind == kNodeDevice) {
        LinkToVehicle(static_cast<SDataDeviceInfo&>(record));
    }
}

void CLinkedTables::Touch(SDataBaseInfo& record, EKuNodeKind kind, int table) {
    m_unlooked.emplace_back(&record, kind);
    changes.Mark(table, record.strSid, SRowChange::EKind::kUpdate);
}

void CLinkedTables::Unlink(const std::vector<SDataBaseInfo*>& leaving, EKuNodeKind kind, int table) {
    if (m_isReading) {
        // Every record goes, and the index is made anew afterwards.
        return;
    }
    // Without this, children linked in place since the last look would be missed, and the queue
    // would keep pointers to records about to be destroyed.
    LookAgain();
    std::vector<const SDataBaseInfo*> sorted(leaving.begin(), leaving.end());
    std::sort(sorted.begin(), sorted.end(), std::less());
    const auto leaves = [&](const SDataBaseInfo* record) {
        return std::binary_search(sorted.begin(), sorted.end(), record, std::less());
    };

    std::vector<SDataCarInfo*> bereft;
    for (SDataBaseInfo* record : leaving) {
        for (SDataBaseInfo* child : m_index.ChildrenOf(*record)) {
            if (leaves(child)) {
                continue;
            }
            SDataBaseInfo* parent = child->pParent;
            // Climbs past every leaving ancestor: if C lies in B, B in A, and both A and B leave,
            // C goes to A's parent, or to none if A is at the top. A device does not climb, so a
            // leaving parent becomes null below.
            while (child->nExtId != kNodeDevice && leaves(parent)) {
                parent = parent->pParent;
            }
            if (leaves(parent)) {
                parent = nullptr;
            }
            if (parent != child->pParent) {
                m_index.SetParent(*child, parent);
                MarkChanged(TableOfChild(*child, table), child->strSid);
            } else {
                // The child already has a parent that stays, or none, so the index alone is
                // behind.
                m_index.Look(*child, static_cast<EKuNodeKind>(child->nExtId));
            }
        }
        if (kind == kNodeDevice) {
            for (SDataCarInfo* vehicle : m_index.VehiclesShowing(static_cast<SDataDeviceInfo&>(*record))) {
                bereft.push_back(vehicle);
            }
        }
    }
    for (SDataBaseInfo* record : leaving) {
        m_index.Forget(*record, kind);
        changes.Mark(table, record->strSid, SRowChange::EKind::kRemove);
    }
    // Waits until all leaving devices are forgotten, so that none of them can be chosen again. A
    // vehicle listed twice does no harm, as its device is worked out afresh.
    for (SDataCarInfo* vehicle : bereft) {
        ReplaceDevice(*vehicle);
    }
}

void CLinkedTables::SetReading(bool isReading) {
    m_isReading = isReading;
    m_unlooked = {};
    if (isReading) {
        return;
    }
    std::vector<CLinkIndex::Link> links;
    links.reserve(groups.GetCount() + vehicles.GetCount() + devices.GetCount());
    const auto addLinks = [&](const auto& table) {
        for (SDataBaseInfo* record : table) {
            if (record->pParent) {
                links.emplace_back(record->pParent, record);
            }
        }
    };
    addLinks(groups);
    addLinks(vehicles);
    addLinks(devices);
    std::for_each(folders.begin(), folders.end(), addLinks);
    std::for_each(folderItems.begin(), folderItems.end(), addLinks);
    m_index.Assign(std::move(links));
}

void CLinkedTables::MarkChanged(int table, const CString& key) {
    if (!m_isReading) {
        changes.Mark(table, key, SRowChange::EKind::kUpdate);
    }
}

void CLinkedTables::LookAgain() {
    for (const auto& [record, kind] : m_unlooked) {
        m_index.Look(*record, kind);
    }
    m_unlooked = {};
}

void CLinkedTables::LinkToVehicle(SDataDeviceInfo& device) {
    SDataCarInfo* vehicle = device.pParent ? vehicles.GetData(device.pParent->strSid) : nullptr;
    // The key is looked up among the vehicles and the pointers compared, so a parent of another
    // kind with the same key is not taken for a vehicle. The first device added wins.
    if (vehicle && vehicle == device.pParent && !vehicle->pDevice) {
        vehicle->pDevice = &device;
    }
}

void CLinkedTables::ReplaceDevice(SDataCarInfo& vehicle) {
    vehicle.pDevice = nullptr;
    for (SDataBaseInfo* child : m_index.ChildrenOf(vehicle)) {
        auto* device = static_cast<SDataDeviceInfo*>(child);
        // The lowest `nId` wins whatever the order of the children: 7, 3, 5 gives 3. With no child
        // left, the vehicle keeps a null device.
        if (child->pParent == &vehicle && (!vehicle.pDevice || device->nId < vehicle.pDevice->nId)) {
            vehicle.pDevice = device;
        }
    }
}
