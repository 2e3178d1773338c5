#include "dkupublicdata/store/LinkIndex.h"

#include <algorithm>

namespace {

SDataCarInfo* AsVehicle(SDataBaseInfo* record) {
    return record && record->nExtId == kNodeVehicle ? static_cast<SDataCarInfo*>(record) : nullptr;
}

}  // namespace

void CLinkIndex::Assign(std::vector<Link> links) {
    std::sort(links.begin(), links.end());
    m_children = std::set<Link>(links.begin(), links.end());
    m_parents = {};
    m_parents.reserve(links.size());
    for (const auto& [parent, child] : links) {
        m_parents.emplace(child, const_cast<SDataBaseInfo*>(parent));
    }
    m_strayDevices.clear();
}

void CLinkIndex::Look(SDataBaseInfo& record, EKuNodeKind kind) {
    if (kind == kNodeDevice) {
        SDataCarInfo* before = AsVehicle(KnownParent(record));
        if (before && before != record.pParent && before->pDevice == &record) {
            m_strayDevices.emplace(&record, before);
        }
    } else if (kind == kNodeVehicle) {
        auto& vehicle = static_cast<SDataCarInfo&>(record);
        if (vehicle.pDevice && vehicle.pDevice->pParent != &vehicle) {
            m_strayDevices.emplace(vehicle.pDevice, &vehicle);
        }
    }
    Index(record, record.pParent);
}

void CLinkIndex::Forget(SDataBaseInfo& record, EKuNodeKind kind) {
    Index(record, nullptr);
    if (kind == kNodeDevice || kind == kNodeVehicle) {
        std::erase_if(m_strayDevices,
                      [&](const auto& stray) { return stray.first == &record || stray.second == &record; });
    }
}

void CLinkIndex::SetParent(SDataBaseInfo& child, SDataBaseInfo* parent) {
    child.pParent = parent;
    Index(child, parent);
}

void CLinkIndex::Index(SDataBaseInfo& child, SDataBaseInfo* parent) {
    const auto known = m_parents.find(&child);
    if (known != m_parents.end()) {
        if (known->second == parent) {
            return;
        }
        m_children.erase({known->second, &child});
        m_parents.erase(known);
    }
    if (parent) {
        m_parents.emplace(&child, parent);
        m_children.emplace(parent, &child);
    }
}

std::vector<SDataBaseInfo*> CLinkIndex::ChildrenOf(const SDataBaseInfo& parent) const {
    std::vector<SDataBaseInfo*> children;
    for (auto link = m_children.lower_bound({&parent, nullptr}); link != m_children.end() && link->first == &parent;
         ++link) {
        children.push_back(link->second);
    }
    return children;
}

std::vector<SDataCarInfo*> CLinkIndex::VehiclesShowing(const SDataDeviceInfo& device) const {
    std::vector<SDataCarInfo*> vehicles;
    if (SDataCarInfo* vehicle = AsVehicle(KnownParent(device)); vehicle && vehicle->pDevice == &device) {
        vehicles.push_back(vehicle);
    }
    for (auto stray = m_strayDevices.lower_bound({&device, nullptr});
         stray != m_strayDevices.end() && stray->first == &device; ++stray) {
        if (stray->second->pDevice == &device && std::ranges::find(vehicles, stray->second) == vehicles.end()) {
            vehicles.push_back(stray->second);
        }
    }
    return vehicles;
}

SDataBaseInfo* CLinkIndex::KnownParent(const SDataBaseInfo& child) const {
    const auto known = m_parents.find(&child);
    return known == m_parents.end() ? nullptr : known->second;
}
