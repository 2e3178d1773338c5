#pragma once

#include <optional>

#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/FleetNode.h"

/// What removing a row of the fleet tree takes from the store, planned before it is asked for. A recorder takes its
/// vehicle along when that has no other, since a vehicle cannot get a recorder again; a vehicle takes its recorders; a
/// group hands what it holds to its own parent, as the store does. For the user-interface thread.
class CFleetRemoval {
public:
    /// False for a row that cannot be removed: a channel, the automatic group, or a record that is not there.
    static bool IsRemovable(CKuDataInfo& store, const SFleetNode& node);
    /// Nothing for a row that cannot be removed.
    static std::optional<CFleetRemoval> Plan(CKuDataInfo& store, const SFleetNode& node);

    /// The question that names what goes, and where a group's vehicles and groups go.
    CString GetQuestion() const;
    /// Asks the store's observers first and then deletes, announcing each change. False, with nothing changed, when an
    /// observer objects.
    bool Run(CKuDataInfo& store) const;
    /// The row that holds what was removed, which the tree shows afterwards.
    const SFleetNode& GetRowAfter() const { return m_after; }

private:
    CFleetRemoval() = default;

    bool MayRun(CKuDataInfo& store) const;
    void RemoveGroup(CKuDataInfo& store) const;

    CString m_name;         ///< the row's text
    CString m_group;        ///< the key of a group that goes; empty for none
    CString m_groupParent;  ///< the name of the group that takes over what it holds; empty for the top of the fleet
    bool m_groupHoldsSomething = false;
    CString m_vehicle;  ///< the key of a vehicle that goes; empty for none
    CString m_vehicleName;
    std::vector<std::pair<CString, CString>> m_devices;  ///< the recorders that go, by key and name
    bool m_isDeviceRow = false;
    SFleetNode m_after;
};
