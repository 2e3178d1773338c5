#include "dkupublicdata/store/LinkIndex.h"

#include <algorithm>

namespace {

SDataCarInfo* AsVehicle(SDataBaseInfo* record) {
    return record && record->nExtId == kNodeVehicle ? static_cast<SDataCarInfo*>(record) : nullptr;
}

}  // namespace

CLinkIndex::~CLinkIndex() {
    Links();
}

void CLinkIndex::Assign(std::vector<Link> links) {
    constexpr std::size_t kMadeAlone = 20'000;
    SLinks& made = Links();
    m_strayDevices.clear();
    if (links.size() < kMadeAlone) {
        Build(std::move(links), made);
    } else {
        m_builder = std::thread([this, links = std::move(links)]() mutable { Build(std::move(links), m_links); });
    }
}

void CLinkIndex::Build(std::vector<Link> links, SLinks& built) {
    std::sort(links.begin(), links.end());
    built.children = std::set<Link>(links.begin(), links.end());
    built.parents = {};
    built.parents.reserve(links.size());
    for (const auto& [parent, child] : links) {
        built.parents.emplace(child, const_cast<SDataBaseInfo*>(parent));
    }
}

CLinkIndex::SLinks& CLinkIndex::Links() const {
    if (m_builder.joinable()) {
        m_builder.join();
    }
    return m_links;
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
    SLinks& links = Links();
    const auto known = links.parents.find(&child);
    if (known != links.parents.end()) {
        if (known->second == parent) {
            return;
        }
        links.children.erase({known->second, &child});
        links.parents.erase(known);
    }
    if (parent) {
        links.parents.emplace(&child, parent);
        links.children.emplace(parent, &child);
    }
}

std::vector<SDataBaseInfo*> CLinkIndex::ChildrenOf(const SDataBaseInfo& parent) const {
    std::vector<SDataBaseInfo*> children;
    const std::set<Link>& links = Links().children;
    for (auto link = links.lower_bound({&parent, nullptr}); link != links.end() && link->first == &parent; ++link) {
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
    const SLinks& links = Links();
    const auto known = links.parents.find(&child);
    return known == links.parents.end() ? nullptr : known->second;
}
