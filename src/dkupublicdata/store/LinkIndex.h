#pragma once

#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dkupublicdata/records/DataRecords.h"

// Inside the library.

/// The parent links of the store's records and the vehicles' links to their devices, as the store last looked at them,
/// so that a deletion finds what links to a record without walking the tables. Owns no record; a record is taken out
/// with `Forget` before it is destroyed. For one thread.
class CLinkIndex {
public:
    using Link = std::pair<const SDataBaseInfo*, SDataBaseInfo*>;

    CLinkIndex() = default;
    CLinkIndex(const CLinkIndex&) = delete;
    CLinkIndex& operator=(const CLinkIndex&) = delete;
    ~CLinkIndex();

    /// Replaces the index with these links of parent and child, which must be every link of the records. The index of a
    /// large store is made on a thread of its own, which touches no record, and the next use waits for it.
    void Assign(std::vector<Link> links);
    /// Takes in the record's present parent, and a vehicle's present device.
    void Look(SDataBaseInfo& record, EKuNodeKind kind);
    void Forget(SDataBaseInfo& record, EKuNodeKind kind);
    /// For the store's own changes of a parent, which need no second look.
    void SetParent(SDataBaseInfo& child, SDataBaseInfo* parent);

    /// Those whose parent the record was when they were last looked at.
    std::vector<SDataBaseInfo*> ChildrenOf(const SDataBaseInfo& parent) const;
    /// The vehicles that showed the device as theirs when they were last looked at.
    std::vector<SDataCarInfo*> VehiclesShowing(const SDataDeviceInfo& device) const;

private:
    struct SLinks {
        std::unordered_map<const SDataBaseInfo*, SDataBaseInfo*> parents;
        /// Parent and child, so that the children of a parent lie together.
        std::set<Link> children;
    };

    static void Build(std::vector<Link> links, SLinks& built);
    /// Once they have been made.
    SLinks& Links() const;
    void Index(SDataBaseInfo& child, SDataBaseInfo* parent);
    SDataBaseInfo* KnownParent(const SDataBaseInfo& child) const;

    mutable SLinks m_links;
    mutable std::thread m_builder;
    /// Device and vehicle where a vehicle's device is not one of its children: it was moved to another vehicle, or the
    /// vehicle was given it. Few, and looked through whole.
    std::set<std::pair<const SDataBaseInfo*, SDataCarInfo*>> m_strayDevices;
};
