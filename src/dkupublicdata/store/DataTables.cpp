#include "dkupublicdata/store/DataTables.h"

#include "dkupublicdata/records/DataDeviceInfoMsg.h"

bool BelongsToGroup(const SDataBaseInfo* record, const SDataGroupInfo* group) {
    for (; record && group; record = record->pParent) {
        if (record->pParent == group) {
            return true;
        }
    }
    return false;
}

void CDataDeviceInfo::InitData(SDataDeviceInfo& device) {
    constexpr int kUsualChannelCount = 4;
    device = {};
    device.nDvrType = kDvrTypeMobile;
    device.nChannelCount = kUsualChannelCount;
}

CString CDataDeviceInfo::GetName(const SDataDeviceInfo* device) {
    return IDataDeviceInfoMsg().IDataDeviceInfoMsg_GetName(device);
}

CString CDataDeviceInfo::GetChannelName(const SDataDeviceInfo* device, int channel) {
    const CString name = IDataDeviceInfoMsg().IDataDeviceInfoMsg_GetChannelName(device, channel);
    return name.IsEmpty() ? std::to_string(channel + 1) : name;
}

CDataChannelGroup::CDataChannelGroup(const CDataChannelGroup& other)
    : CBaseDataInfo(other), m_members(other.m_members) {
    LinkMembers();
}

CDataChannelGroup& CDataChannelGroup::operator=(const CDataChannelGroup& other) {
    CBaseDataInfo::operator=(other);
    m_members = other.m_members;
    LinkMembers();
    return *this;
}

void CDataChannelGroup::LinkMembers() {
    for (SDataChannelGroup* group : *this) {
        group->pItems = &MembersOf(group->strSid);
    }
}

CDataChannelGroup::CMembers& CDataChannelGroup::MembersOf(const CString& groupKey) {
    CMembers& members = m_members[groupKey];
    members.owner = this;
    members.groupKey = groupKey;
    return members;
}

int CDataChannelGroup::AddItem(const CString& groupKey, const SDataChannelGroupItem& item) {
    const auto members = m_members.find(groupKey);
    return members != m_members.end() && members->second.AddData(item);
}

void CDataChannelGroup::OnAdded(SDataChannelGroup& group) {
    group.pItems = &MembersOf(group.strSid);
}

void CDataChannelGroup::OnLeaving(std::span<SDataChannelGroup* const> groups) {
    for (const SDataChannelGroup* group : groups) {
        m_members.erase(group->strSid);
    }
}
