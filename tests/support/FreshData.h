#pragma once

#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "support/TemporaryFolder.h"

/// Opens the data library on a new installation in a temporary folder, with nobody logged in, and closes it again.
/// The desktop's configuration folders, which hold the autostart entries, move into that folder too: the user's to
/// "desktop" and the system-wide one to "system".
class FreshData {
public:
    FreshData();
    ~FreshData();

    /// Closes the library and opens it on the same folder: what was not written is gone, and so are the login, the
    /// store's observers and every pointer to a record.
    void Restart();

    /// What to hand `SDataFolders::Under`.
    const CString& Root() const { return m_folder.Path(); }
    /// A file in the configuration folder: its path, its bytes (empty when missing), and writing it behind the
    /// library's back.
    CString ConfigPath(const CString& name) const { return m_folder.Path("config/" + name); }
    std::string ReadConfig(const CString& name) const;
    void WriteConfig(const CString& name, std::string_view contents) const;
    /// The bytes of the store's database, which hold every write that was reported done.
    std::string ReadStore() const;

private:
    TemporaryFolder m_folder;
};

inline CKuDataInfo& Store() {
    return *CKuDataInfo::GetData();
}
inline CDataEnvironment& Settings() {
    return *CDataEnvironment::GetData();
}
inline CAlarmManager& Alarms() {
    return *CAlarmManager::GetData();
}

// These add to the store in memory, without a notice. Each name is also the key.

SDataGroupInfo* AddGroup(const CString& name, SDataGroupInfo* parent = nullptr);
SDataCarInfo* AddVehicle(const CString& name, SDataGroupInfo* group = nullptr);
/// A mobile recorder; on the vehicle "Bus1" the device "D1" is shown as "Bus1(D1)".
SDataDeviceInfo* AddDevice(const CString& name, SDataCarInfo* vehicle, int channelCount = 4);
SDataChannelGroup* AddChannelGroup(const CString& name, const CStringArray& channelKeys = {});

/// Logs in "admin", whose key must still be empty.
CDataUserPermission* LogInAsAdmin();
/// Creates an ordinary user with the right to log in and these permissions, and logs them in.
CDataUserPermission* LogInAsOperator(const CString& name, const CString& key = "", const CStringArray& granted = {});
