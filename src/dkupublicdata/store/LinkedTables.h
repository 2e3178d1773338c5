#pragma once

#include <array>

#include "dkupublicdata/store/KuDataInfo.h"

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

class CLinkedTables {
public:
    CLinkedTables() = default;
    CLinkedTables(const CLinkedTables&) = delete;
    CLinkedTables& operator=(const CLinkedTables&) = delete;

    /// Makes the device its vehicle's, unless that has one.
    void LinkToVehicle(SDataDeviceInfo& device);
    /// Removes every link to records that are about to be destroyed.
    void Unlink(std::vector<const SDataBaseInfo*> leaving);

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
};

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnAdded(Record& record) {
    Table::OnAdded(record);
    record.nExtId = m_kind;
    if constexpr (std::is_same_v<Record, SDataCarInfo>) {
        record.pDevice = nullptr;
    } else if constexpr (std::is_same_v<Record, SDataDeviceInfo>) {
        m_owner.LinkToVehicle(record);
    }
}

template <class Table, class Record>
void CLinkedTable<Table, Record>::OnLeaving(std::span<Record* const> records) {
    m_owner.Unlink({records.begin(), records.end()});
    Table::OnLeaving(records);
}
