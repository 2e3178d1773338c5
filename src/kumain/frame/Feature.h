#pragma once

#include <memory>
#include <vector>

#include "dkupublicdata/records/Subjects.h"
#include "kumain/frame/FleetNode.h"

class CHost;
class CMainWindow;

/// A notice of the store: what happened to which record.
struct SStoreChange {
    EKuDataType type;
    EKuDataCmdType cmd;
    CString key;
};
using StoreChanges = std::vector<SStoreChange>;

/// The order of the features' pages and commands, and of every call to them.
enum class EFeatureOrder {
    kLogin,
    kDevices,
    kAlarmList,
    kLiveView,
    kRecordings,
    kPlayback,
    kFleet,
    kConfiguration,
    kOperationLog,
};

/// One subject of the host; see docs/host.md. A feature is made when the data library is open and nobody has logged
/// in. It outlives the main window, so its pages may point to what it owns.
class CFeature {
public:
    explicit CFeature(CHost& host) : m_host(host) {}
    CFeature(const CFeature&) = delete;
    CFeature& operator=(const CFeature&) = delete;
    virtual ~CFeature() = default;

    /// Called once for a sample folder, before the login, with the sample fleet in the store. The host writes the
    /// store afterwards. False when something else could not be written; the next start then tries again.
    virtual bool SeedSample() { return true; }
    /// Called after the login, to add pages and commands.
    virtual void AddTo(CMainWindow& /*window*/) {}

    virtual void OnNodeSelected(const SFleetNode& /*node*/) {}
    /// Records have come, gone or changed: the notices since the last call, in their order, which are none when a
    /// window changed the store without naming the records.
    virtual void OnStoreChanged(const StoreChanges& /*changes*/) {}
    /// The configuration has been saved.
    virtual void OnSettingsChanged() {}

protected:
    CHost& Host() const { return m_host; }

private:
    CHost& m_host;
};

using FeatureMaker = std::unique_ptr<CFeature> (*)(CHost&);

bool RegisterFeature(EFeatureOrder order, FeatureMaker make);

/// Makes `Feature` one of every host's: `const bool kRegistered = RegisterFeature<CLock>(EFeatureOrder::kLogin);`
template <class Feature>
bool RegisterFeature(EFeatureOrder order) {
    return RegisterFeature(order,
                           [](CHost& host) -> std::unique_ptr<CFeature> { return std::make_unique<Feature>(host); });
}

/// One of each registered feature, in their order.
std::vector<std::unique_ptr<CFeature>> MakeFeatures(CHost& host);
