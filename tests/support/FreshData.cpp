/*
 * Runs the data library on a temporary folder and fills its store for tests. The desktop's
 * configuration variables are pointed into that folder before the library opens, and a restart
 * uses the same folder again. The functions that add records share one helper, and those that log
 * in return the store's current user. They work on the open library, so a FreshData must be alive
 * when they are called.
 */
#include "support/FreshData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "dkupublicdata/users/Login.h"

namespace {

template <class Record>
Record* Add(CBaseDataInfo<Record>& table, Record record, const CString& name, SDataBaseInfo* parent) {
    record.strSid = name;
    record.pParent = parent;
    // A taken name fails the test but does not stop it, and the caller then gets the record
    // already stored under that name. The pointer returned is the table's, as the local record
    // ends with this call.
    EXPECT_TRUE(table.AddData(record)) << name << " is taken";
    return table.GetData(name);
}

}  // namespace

FreshData::FreshData() {
    setenv("XDG_CONFIG_HOME", m_folder.Path("desktop").GetString(), 1);
    setenv("XDG_CONFIG_DIRS", m_folder.Path("system").GetString(), 1);
    Restart();
}

FreshData::~FreshData() {
    CloseDataLibrary();
}

void FreshData::Restart() {
    EXPECT_EQ(OpenDataLibrary(SDataFolders::Under(Root())), EOpenResult::kOpened);
}

std::string FreshData::ReadConfig(const CString& name) const {
    return CFile::ReadAll(ConfigPath(name)).value_or("");
}

void FreshData::WriteConfig(const CString& name, std::string_view contents) const {
    m_folder.Write("config/" + name, contents);
}

std::string FreshData::ReadStore() const {
    return ReadConfig(CKuDataInfo::kFileName);
}

SDataGroupInfo* AddGroup(const CString& name, SDataGroupInfo* parent) {
    return Add(Store().Groups(), {}, name, parent);
}

SDataCarInfo* AddVehicle(const CString& name, SDataGroupInfo* group) {
    return Add(Store().Vehicles(), {}, name, group);
}

SDataDeviceInfo* AddDevice(const CString& name, SDataCarInfo* vehicle, int channelCount) {
    SDataDeviceInfo device;
    // Runs before the fields are set, so that the defaults cannot overwrite them.
    CDataDeviceInfo::InitData(device);
    device.strDvrId = name;
    device.nChannelCount = channelCount;
    return Add(Store().Devices(), device, name, vehicle);
}

SDataChannelGroup* AddChannelGroup(const CString& name, const CStringArray& channelKeys) {
    SDataChannelGroup* group = Add(Store().ChannelGroups(), {}, name, nullptr);
    for (const CString& key : channelKeys) {
        Add(*group->pItems, {}, key, nullptr);
    }
    return group;
}

CDataUserPermission* LogInAsAdmin() {
    EXPECT_EQ(LoginLocal("admin", ""), ELoginResult::kAccepted);
    return Store().GetCurrentUser();
}

CDataUserPermission* LogInAsOperator(const CString& name, const CString& key, const CStringArray& granted) {
    // The right to log in is added whatever the caller grants, as the login below must succeed.
    PermissionList permissions = {{kLoginRight, true}};
    for (const CString& permission : granted) {
        permissions.emplace_back(permission, true);
    }
    EXPECT_TRUE(Store().Users().Create(name, key, permissions));
    EXPECT_EQ(LoginLocal(name, key), ELoginResult::kAccepted);
    return Store().GetCurrentUser();
}
