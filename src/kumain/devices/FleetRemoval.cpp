/*
 * Plans and carries out the removal of a group, a vehicle or a recorder. `Plan` copies the keys
 * and names it needs, so that the question can be put and the removal run without holding on to
 * records of the store. `Run` first asks the store about every planned deletion, and then deletes
 * and announces one record after another. A filled `m_group` marks the plan for a group; otherwise
 * `m_devices` and `m_vehicle` say what goes.
 */
#include "kumain/devices/FleetRemoval.h"

#include "DKuPublicView/ThemeApiEx.h"

namespace {

// A record without a name is shown by its key: an empty name with key "42" gives "42".
CString NameOf(const SDataBaseInfo& record) {
    return record.strName.IsEmpty() ? record.strSid : record.strName;
}

// The parent's `nExtId` is checked before the cast, because a parent is held as the base type and
// need not be a vehicle.
SDataCarInfo* VehicleOf(const SDataDeviceInfo& device) {
    return device.pParent && device.pParent->nExtId == kNodeVehicle ? static_cast<SDataCarInfo*>(device.pParent)
                                                                    : nullptr;
}

/// The row of the group that holds the record; none for the top of the fleet.
SFleetNode GroupRowOf(const SDataBaseInfo& record) {
    return record.pParent ? SFleetNode{kNodeGroup, record.pParent->strSid} : SFleetNode{};
}

/// The keys of the records in the table whose parent is the record.
template <class Table>
CStringArray ListChildren(const Table& table, const SDataBaseInfo* parent) {
    // Direct children only, compared by address, so the parent must be the store's own record and
    // not a copy.
    CStringArray keys;
    for (const SDataBaseInfo* record : table) {
        if (record->pParent == parent) {
            keys.push_back(record->strSid);
        }
    }
    return keys;
}

}  // namespace

bool CFleetRemoval::IsRemovable(CKuDataInfo& store, const SFleetNode& node) {
    switch (node.kind) {
        case kNodeGroup:
            // The group with `kGroupAutoKey` can never be removed, even though the store holds it.
            return node.key != kGroupAutoKey && store.Groups().GetData(node.key);
        case kNodeVehicle:
            return store.Vehicles().GetData(node.key);
        case kNodeDevice:
            return store.Devices().GetData(node.key);
        default:
            return false;
    }
}

std::optional<CFleetRemoval> CFleetRemoval::Plan(CKuDataInfo& store, const SFleetNode& node) {
    if (!IsRemovable(store, node)) {
        return std::nullopt;
    }
    CFleetRemoval removal;
    if (node.kind == kNodeGroup) {
        const SDataGroupInfo& group = *store.Groups().GetData(node.key);
        removal.m_name = NameOf(group);
        removal.m_group = group.strSid;
        removal.m_after = GroupRowOf(group);
        removal.m_groupParent = group.pParent ? NameOf(*group.pParent) : "";
        // Looks only at direct children, as these are the ones that get a new parent when the
        // group goes.
        removal.m_groupHoldsSomething =
            !ListChildren(store.Vehicles(), &group).empty() || !ListChildren(store.Groups(), &group).empty();
        return removal;
    }

    SDataDeviceInfo* device = node.kind == kNodeDevice ? store.Devices().GetData(node.key) : nullptr;
    // For a recorder's row this is the vehicle that carries it, or null if it has none. For a
    // vehicle's row it is the vehicle itself.
    const SDataCarInfo* vehicle = device ? VehicleOf(*device) : store.Vehicles().GetData(node.key);
    const CStringArray carried = vehicle ? ListChildren(store.Devices(), vehicle) : CStringArray();
    removal.m_isDeviceRow = device != nullptr;
    // A recorder's row removes just that recorder, a vehicle's row all that it carries.
    for (const CString& key : device ? CStringArray{device->strSid} : carried) {
        removal.m_devices.emplace_back(key, NameOf(*store.Devices().GetData(key)));
    }
    // A vehicle that keeps another recorder stays, and is where the tree goes afterwards.
    if (vehicle && (!device || carried.size() == 1)) {
        // If a vehicle carries one recorder, removing that recorder takes the vehicle along and
        // the tree goes to its group. If it carries two, `m_vehicle` stays empty and the vehicle
        // is selected afterwards.
        removal.m_vehicle = vehicle->strSid;
        removal.m_vehicleName = NameOf(*vehicle);
        removal.m_after = GroupRowOf(*vehicle);
    } else if (vehicle) {
        removal.m_after = {kNodeVehicle, vehicle->strSid};
    }
    // A recorder without a vehicle comes here with `m_vehicle` and `m_after` still at their
    // defaults.
    return removal;
}

CString CFleetRemoval::GetQuestion() const {
    if (!m_group.IsEmpty()) {
        const CString question = FormatText(GetThemeText("Host_RemoveGroup"), m_name);
        if (!m_groupHoldsSomething) {
            return question;
        }
        return question + "\n\n" +
               (m_groupParent.IsEmpty() ? GetThemeText("Host_RemoveGroupMovesToTop")
                                        : FormatText(GetThemeText("Host_RemoveGroupMoves"), m_groupParent));
    }
    if (m_isDeviceRow) {
        // The list has exactly one entry here, since `Plan` puts only the chosen recorder into it.
        const CString question = FormatText(GetThemeText("Host_RemoveRecorder"), m_devices.front().second);
        // A filled `m_vehicle` means that the vehicle goes with its last recorder, which the user
        // has to be told.
        return m_vehicle.IsEmpty()
                   ? question
                   : question + "\n\n" + FormatText(GetThemeText("Host_RemoveRecorderVehicle"), m_vehicleName);
    }
    CString question = FormatText(GetThemeText("Host_RemoveVehicle"), m_vehicleName);
    if (!m_devices.empty()) {
        question += "\n\n" + GetThemeText("Host_RemoveVehicleRecorders");
        for (const auto& [key, name] : m_devices) {
            question += "\n" + FormatText(GetThemeText("Host_RemoveVehicleRecorder"), name);
        }
    }
    return question;
}

bool CFleetRemoval::Run(CKuDataInfo& store) const {
    // All the asking comes before the first deletion, so a refusal leaves the fleet as it was.
    if (!MayRun(store)) {
        return false;
    }
    if (!m_group.IsEmpty()) {
        RemoveGroup(store);
        return true;
    }
    // The recorders go before the vehicle that is their parent. A change is announced only if the
    // deletion succeeded, so a recorder that has vanished since planning is passed over silently.
    for (const auto& [key, name] : m_devices) {
        if (store.Devices().DeleteData(key)) {
            store.DataChange(kDataDevice, kCmdDelete, key);
        }
    }
    if (!m_vehicle.IsEmpty() && store.Vehicles().DeleteData(m_vehicle)) {
        store.DataChange(kDataVehicle, kCmdDelete, m_vehicle);
    }
    return true;
}

// Stops at the first refusal. The vehicle is asked about last, and only if it is to be removed.
bool CFleetRemoval::MayRun(CKuDataInfo& store) const {
    if (!m_group.IsEmpty()) {
        return store.DataChangeBefore(kDataGroup, kCmdDelete, m_group);
    }
    return std::ranges::all_of(
               m_devices,
               [&](const auto& device) { return store.DataChangeBefore(kDataDevice, kCmdDelete, device.first); }) &&
           (m_vehicle.IsEmpty() || store.DataChangeBefore(kDataVehicle, kCmdDelete, m_vehicle));
}

void CFleetRemoval::RemoveGroup(CKuDataInfo& store) const {
    const SDataGroupInfo* group = store.Groups().GetData(m_group);
    // Both lists are made before the deletion, because afterwards the children have another parent
    // and `group` no longer points to a record of the table.
    const CStringArray vehicles = ListChildren(store.Vehicles(), group);
    const CStringArray groups = ListChildren(store.Groups(), group);
    if (!store.Groups().DeleteData(m_group)) {
        return;
    }
    // The group's end is announced first, then each child's move. A group with two vehicles and
    // one subgroup gives one deletion and three modifications.
    store.DataChange(kDataGroup, kCmdDelete, m_group);
    // The store has handed them to the group's parent.
    for (const CString& key : vehicles) {
        store.DataChange(kDataVehicle, kCmdModify, key);
    }
    for (const CString& key : groups) {
        store.DataChange(kDataGroup, kCmdModify, key);
    }
}
