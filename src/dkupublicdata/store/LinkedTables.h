#pragma once

#include <array>
#include <unordered_map>

#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/store/LinkIndex.h"

// Inside the library: the tables whose records link to each other.

class CLinkedTables;

/// A table that tells its owner what comes and goes.
template <class Table, class Record>
class CLinkedTable final : public Table {
public:
    CLinkedTable(CLinkedTables& owner, EKuNodeKind kind) : m_owner(owner), m_kind(kind) {}

private:
    void OnAdded(Record& record) override;
    void OnLeaving(std::span<Record* const> records) override;

    CLinkedTables& m_owner;
    EKuNodeKind m_kind;
};

/// Keeps the links true at a cost of what a change touches. It learns of links that are set in place from `Touch`,
/// or when a record has just been added, and looks at them again before the next deletion.
class CLinkedTables {
public:
    CLinkedTables() = default;
    CLinkedTables(const CLinkedTables&) = delete;
    CLinkedTables& operator=(const CLinkedTables&) = delete;
    virtual ~CLinkedTables() = default;

    /// Indexes the record's links; a device becomes its vehicle's unless that has one.
    void Add(SDataBaseInfo& record, EKuNodeKind kind);
    /// The record's links may have changed in place.
    void Touch(SDataBaseInfo& record, EKuNodeKind kind);
    /// Removes every link to records of one kind that are about to be destroyed: their children go to their parents,
    /// except that devices are left without a vehicle, and a vehicle whose device goes takes its first other one.
    void Unlink(const std::vector<SDataBaseInfo*>& leaving, EKuNodeKind kind);

    using FolderTable = CLinkedTable<CDataFileDvrGroup, SDataFileDvrGroup>;
    using FolderItemTable = CLinkedTable<CDataFileDvrGroupItem, SDataFileDvrGroupItem>;

    CLinkedTable<CDataDeviceInfo, SDataDeviceInfo> devices{*this, kNodeDevice};
    CLinkedTable<CDataGroupInfo, SDataGroupInfo> groups{*this, kNodeGroup};
    CLinkedTable<CDataCarInfo, SDataCarInfo> vehicles{*this, kNodeVehicle};
    CLinkedTable<CDataChannelGroup, SDataChannelGroup> channelGroups{*this, kNodeChannelGroup};
    std::array<FolderTable, CKuDataInfo::kFolderTableCount> folders{
        {{*this, kNodeFolder}, {*this, kNodeFolder}, {*this, kNodeFolder}}};
    std::array<FolderItemTable, CKuDataInfo::kFolderTableCount> folderItems{
        {{*this, kNodeFolderItem}, {*this, kNodeFolderItem}, {*this, kNodeFolderItemEx}}};

protected:
    /// A record whose parent the store has changed.
    virtual void OnRelinked(SDataBaseInfo& /*record*/) {}

private:
    void LinkToVehicle(SDataDeviceInfo& device);
    void LookAgain();
    /// The vehicle's device, which has been unlinked, gives way to its first other one.
    void ReplaceDevice(SDataCarInfo& vehicle);

    CLinkIndex m_index;
    std::unordered_map<SDataBaseInfo*, EKuNodeKind> m_unlooked;
};

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnAdded(Record& record) {
    Table::OnAdded(record);
    record.nExtId = m_kind;
    if constexpr (std::is_same_v<Record, SDataCarInfo>) {
        record.pDevice = nullptr;
    }
    m_owner.Add(record, m_kind);
}

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnLeaving(std::span<Record* const> records) {
    m_owner.Unlink({records.begin(), records.end()}, m_kind);
    Table::OnLeaving(records);
}
