#include "dkupublicdata/store/LinkedTables.h"

void CLinkedTables::Add(SDataBaseInfo& record, EKuNodeKind kind) {
    m_index.Look(record, kind);
    m_unlooked[&record] = kind;
    if (kind == kNodeDevice) {
        LinkToVehicle(static_cast<SDataDeviceInfo&>(record));
    }
}

void CLinkedTables::Touch(SDataBaseInfo& record, EKuNodeKind kind) {
    m_unlooked[&record] = kind;
}

void CLinkedTables::Unlink(const std::vector<SDataBaseInfo*>& leaving, EKuNodeKind kind) {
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
            while (child->nExtId != kNodeDevice && leaves(parent)) {
                parent = parent->pParent;
            }
            if (leaves(parent)) {
                parent = nullptr;
            }
            if (parent != child->pParent) {
                m_index.SetParent(*child, parent);
                OnRelinked(*child);
            } else {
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
        m_unlooked.erase(record);
    }
    for (SDataCarInfo* vehicle : bereft) {
        ReplaceDevice(*vehicle);
    }
}

void CLinkedTables::LinkToVehicle(SDataDeviceInfo& device) {
    SDataCarInfo* vehicle = device.pParent ? vehicles.GetData(device.pParent->strSid) : nullptr;
    if (vehicle && vehicle == device.pParent && !vehicle->pDevice) {
        vehicle->pDevice = &device;
    }
}

void CLinkedTables::LookAgain() {
    for (const auto& [record, kind] : m_unlooked) {
        m_index.Look(*record, kind);
    }
    m_unlooked.clear();
}

void CLinkedTables::ReplaceDevice(SDataCarInfo& vehicle) {
    vehicle.pDevice = nullptr;
    for (SDataBaseInfo* child : m_index.ChildrenOf(vehicle)) {
        auto* device = static_cast<SDataDeviceInfo*>(child);
        if (child->pParent == &vehicle && (!vehicle.pDevice || device->nId < vehicle.pDevice->nId)) {
            vehicle.pDevice = device;
        }
    }
}
