#pragma once

#include <array>
#include <utility>
#include <vector>

#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/store/LinkIndex.h"
#include "dkupublicdata/store/StoreChanges.h"

// Inside the library: the tables whose records link to each other, and what of them is to be written.

class CLinkedTables;

/// A table that tells its owner what comes and goes.
template <class Table, class Record>
class CLinkedTable : public Table {
public:
    CLinkedTable(CLinkedTables& owner, EKuNodeKind kind, int table) : m_owner(owner), m_kind(kind), m_table(table) {}

protected:
    CLinkedTables& m_owner;
    const EKuNodeKind m_kind;
    const int m_table;

private:
    void OnAdded(Record& record) override;
    void OnLeaving(std::span<Record* const> records) override;
};

/// Also tells its owner when members come and go.
class CLinkedChannelGroups final : public CLinkedTable<CDataChannelGroup, SDataChannelGroup> {
public:
    using CLinkedTable::CLinkedTable;

private:
    void OnMembersChanged(const CString& groupKey) override;
};

/// Keeps the links true at the cost of what a change touches, and marks the records that are to be written. It learns
/// of links and fields that change in place from `Touch`, and indexes the links of such records, and of those that
/// have been added, before the next deletion.
class CLinkedTables {
public:
    CLinkedTables() = default;
    CLinkedTables(const CLinkedTables&) = delete;
    CLinkedTables& operator=(const CLinkedTables&) = delete;

    /// Indexes the record's links and marks it added; a device becomes its vehicle's unless that has one.
    void Add(SDataBaseInfo& record, EKuNodeKind kind, int table);
    /// The record's links or fields may have changed in place.
    void Touch(SDataBaseInfo& record, EKuNodeKind kind, int table);
    /// Removes every link to records of one table that are about to be destroyed: their children go to their
    /// parents, except that devices are left without a vehicle, and a vehicle whose device goes takes its first other
    /// one. Marks them removed, and the children as changed.
    void Unlink(const std::vector<SDataBaseInfo*>& leaving, EKuNodeKind kind, int table);
    /// Looks again at the links of the records that have been added or touched.
    void LookAgain();
    /// Marks a record of the table as changed in place, such as a channel group whose members changed.
    void MarkChanged(int table, const CString& key);

    /// While the store reads its records, it neither marks them nor indexes them, and deleting them mends no link: all
    /// of them go. At the end it indexes every record at once.
    void SetReading(bool isReading);

    using FolderTable = CLinkedTable<CDataFileDvrGroup, SDataFileDvrGroup>;
    using FolderItemTable = CLinkedTable<CDataFileDvrGroupItem, SDataFileDvrGroupItem>;

    CLinkedTable<CDataDeviceInfo, SDataDeviceInfo> devices{*this, kNodeDevice, kTableDevices};
    CLinkedTable<CDataGroupInfo, SDataGroupInfo> groups{*this, kNodeGroup, kTableGroups};
    CLinkedTable<CDataCarInfo, SDataCarInfo> vehicles{*this, kNodeVehicle, kTableVehicles};
    CLinkedChannelGroups channelGroups{*this, kNodeChannelGroup, kTableChannelGroups};
    std::array<FolderTable, CKuDataInfo::kFolderTableCount> folders{{{*this, kNodeFolder, kTableFolders},
                                                                     {*this, kNodeFolder, kTableFolders + 1},
                                                                     {*this, kNodeFolder, kTableFolders + 2}}};
    std::array<FolderItemTable, CKuDataInfo::kFolderTableCount> folderItems{
        {{*this, kNodeFolderItem, kTableFolderItems},
         {*this, kNodeFolderItem, kTableFolderItems + 1},
         {*this, kNodeFolderItemEx, kTableFolderItems + 2}}};

    CStoreChanges changes;

private:
    void LinkToVehicle(SDataDeviceInfo& device);
    /// The vehicle's device, which has been unlinked, gives way to its first other one.
    void ReplaceDevice(SDataCarInfo& vehicle);

    CLinkIndex m_index;
    /// Records that have been added or touched since the index last looked at them. Any deletion looks first.
    std::vector<std::pair<SDataBaseInfo*, EKuNodeKind>> m_unlooked;
    bool m_isReading = false;
};

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnAdded(Record& record) {
    Table::OnAdded(record);
    record.nExtId = m_kind;
    if constexpr (std::is_same_v<Record, SDataCarInfo>) {
        record.pDevice = nullptr;
    }
    m_owner.Add(record, m_kind, m_table);
}

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnLeaving(std::span<Record* const> records) {
    m_owner.Unlink({records.begin(), records.end()}, m_kind, m_table);
    Table::OnLeaving(records);
}
