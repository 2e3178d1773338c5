#pragma once

#include <map>

#include "dkupublicdata/records/BaseDataInfo.h"

/// Whether the record is in the group or in one below it; false when either is null.
bool BelongsToGroup(const SDataBaseInfo* record, const SDataGroupInfo* group);

class CDataDeviceInfo : public CBaseDataInfo<SDataDeviceInfo> {
public:
    /// Gives a record the values of a new mobile recorder with four channels.
    static void InitData(SDataDeviceInfo& device);
    /// The display name, such as "Bus12(Front)"; see `IDataDeviceInfoMsg`.
    static CString GetName(const SDataDeviceInfo* device);
    /// The name of a channel counted from 0; for a channel without one, its number counted from 1.
    static CString GetChannelName(const SDataDeviceInfo* device, int channel);

    using CBaseDataInfo::AddData;
    /// For a record that is not const: the stored copy, or null when the key is taken.
    SDataDeviceInfo* AddData(SDataDeviceInfo& device) { return AddAndGet(device); }
};

class CDataCarInfo : public CBaseDataInfo<SDataCarInfo> {
public:
    static void InitData(SDataCarInfo& vehicle) { vehicle = {}; }

    using CBaseDataInfo::AddData;
    /// For a record that is not const: the stored copy, or null when the key is taken.
    SDataCarInfo* AddData(SDataCarInfo& vehicle) { return AddAndGet(vehicle); }
};

class CDataGroupInfo : public CBaseDataInfo<SDataGroupInfo> {};
class CDataChannelInfo : public CBaseDataInfo<SDataChannelInfo> {};
class CDataChannelGroupItem : public CBaseDataInfo<SDataChannelGroupItem> {};
class CDataFileDvrGroup : public CBaseDataInfo<SDataFileDvrGroup> {};
class CDataFileDvrGroupItem : public CBaseDataInfo<SDataFileDvrGroupItem> {};
class CDataMap2OverlayInfo : public CBaseDataInfo<SDataMap2OverlayInfo> {};

/// Gives every group that is added an empty member table, whatever its `pItems` was, and deletes it with the group.
class CDataChannelGroup : public CBaseDataInfo<SDataChannelGroup> {
public:
    CDataChannelGroup() = default;
    /// A copy has its own member tables.
    CDataChannelGroup(const CDataChannelGroup& other);
    CDataChannelGroup& operator=(const CDataChannelGroup& other);

    static void InitData(SDataChannelGroup& group) { group = {}; }

    /// Appends a member. 0 when there is no such group or it has that member already.
    int AddItem(const CString& groupKey, const SDataChannelGroupItem& item);

protected:
    void OnAdded(SDataChannelGroup& group) override;
    void OnLeaving(std::span<SDataChannelGroup* const> groups) override;
    /// After a member has been added to the group, or members deleted.
    virtual void OnMembersChanged(const CString& /*groupKey*/) {}

private:
    /// Tells its owner what comes and goes.
    class CMembers final : public CDataChannelGroupItem {
    public:
        CDataChannelGroup* owner = nullptr;
        CString groupKey;

    private:
        void OnAdded(SDataChannelGroupItem& /*member*/) override { owner->OnMembersChanged(groupKey); }
        void OnLeaving(std::span<SDataChannelGroupItem* const> /*members*/) override {
            owner->OnMembersChanged(groupKey);
        }
    };

    void LinkMembers();
    CMembers& MembersOf(const CString& groupKey);

    std::map<CString, CMembers> m_members;
};
