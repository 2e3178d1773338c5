#pragma once

#include <memory>

#include "dkupublicdata/StartProgress.h"
#include "dkupublicdata/records/MapLayers.h"
#include "dkupublicdata/records/Subjects.h"
#include "dkupublicdata/store/DataPatrol.h"
#include "dkupublicdata/store/DataTables.h"
#include "dkupublicdata/users/DataUserManager.h"

struct SLogin;

/// The host's receiver of what the user did to a recorder.
class IKuOperationLog {
public:
    virtual ~IKuOperationLog() = default;

    /// The operation is one of `kOperationTypeKeys`, the device may be null and the channel is -1 for none.
    virtual void AddLog(const CString& operation, const SDataDeviceInfo* device, const CString& text, int channel) = 0;
    /// Nobody is logged in: a login refused for want of the right, for the log of the user who tried.
    virtual void AddRefusedLogin(const SLogin& login) = 0;
};

/// The data store, for the user-interface thread. Its tables keep their addresses for good.
///
/// The store keeps its links true. Adding a record sets its node kind in `nExtId`; a vehicle's `pDevice` follows the
/// adding and deleting of its devices; deleting a record hands its children to its own parent, except that a device
/// whose vehicle goes is left without one. A `pParent` that you set must be a stored record of the right table.
///
/// The store writes the records that have been added, deleted or announced since it last wrote: whoever changes a
/// stored record in place, its links included, announces it with `DataChange` (groups as `kDataGroup`) before the
/// next write or deletion. Channel groups are written whenever their members change.
class CKuDataInfo : public CKuDataInfoSubject {
public:
    /// The store's database in the configuration folder.
    static constexpr const char* kFileName = "store.db";
    /// The file that held the store before it had a database. It is imported when there is no database, and then left
    /// as it is.
    static constexpr const char* kImportedFileName = "store.json";
    /// The number of tables of recording folders, and of their items.
    static constexpr int kFolderTableCount = 3;

    static CKuDataInfo* GetData();
    /// The path of `kFileName` in the open data folder, as the problems of `GetDamagedFiles` name it.
    static CString GetFilePath();

    CDataDeviceInfo& Devices();
    /// Holds the automatic group, whose key and name are `kGroupAutoKey`, from the start.
    CDataGroupInfo& Groups();
    CDataCarInfo& Vehicles();
    CDataChannelGroup& ChannelGroups();
    CDataPatrol& Patrols();
    /// `table` is 0, 1 or 2. An item's parent, if any, is in the folder table of the same number.
    CDataFileDvrGroup& Folders(int table);
    CDataFileDvrGroupItem& FolderItems(int table);
    CDataUserManager& Users();

    /// The map's data is the host's and is not written.
    CDataMap2LayerInfo& MapLayers();
    CDataMap2OverlayInfo& MapOverlays();
    CDataMap2Manager& MapManager();

    /// Replaces the records, the patrols and the users with what their files hold, without notices; what was not
    /// written is forgotten. Pointers to records and patrol schemes end here; those to tables and users stay valid.
    /// False when a file is damaged, which leaves its tables empty; see `GetDamagedFiles`. A store without a database
    /// imports `kImportedFileName` and writes its database before it returns, or fails that write, which the next one
    /// tries again; so is a database of an earlier version made anew. Both tell `progress` as they go.
    bool ReadData(const StartProgress& progress = {});
    /// Writes the changes to groups, vehicles, devices, channel groups and recording folders since the last write in
    /// one transaction: all of them, or none. Waits for the writer thread, which may still have earlier writes to do.
    /// False when the write fails or the database was damaged; the database is then as before, and the next write
    /// tries again what failed.
    [[nodiscard]] bool WriteData();
    /// The same without waiting: it hands the changed records to the writer thread. The host calls it after a change.
    void WriteDataInBackground();
    enum class EWriteState {
        kWriting,
        kWritten,  ///< everything that was handed over
        kFailed,   ///< the last write, which the next one tries again
    };
    /// How the writes have gone so far.
    EWriteState GetWriteState();
    /// False while the store's file could not be read when it was last tried (see `GetDamagedFiles`): its records are
    /// missing and nothing is written to it until `ReadData` reads it. A file that may be read but not written is read.
    bool IsFileRead() const;
    /// Whether there are changes that the database does not hold: changes not handed to the writer thread yet, or rows
    /// that it is writing or could not write. There are none once a database has been read, sound or damaged; a store
    /// without one has all its records to write.
    bool HasUnsavedChanges();

    /// Null when nobody is logged in. After a cloud-server login it is an ordinary user who is not in `Users`.
    CDataUserPermission* GetCurrentUser();
    /// Whether the current user holds a right of `kOperationTypeKeys`; false when nobody is logged in.
    bool GetUserPermission(const CString& right, const CString& target);
    /// Whether the current user's account is kept here, so that the user table concerns them.
    bool GetIsCanEditData();

    /// The first record of the first folder table; null when there is none.
    SDataFileDvrGroup* GetDirDefault() { return Folders(0).GetDataByIndex(0); }

    /// Not owned; null for none.
    IKuOperationLog* GetOperationLog() const { return m_operationLog; }
    void SetOperationLog(IKuOperationLog* log) { m_operationLog = log; }

    /// For `CloseDataLibrary`: forgets the observers, the operation log and the map's data.
    void DetachHost();

private:
    CKuDataInfo();
    ~CKuDataInfo();

    void ClearRecords();
    void AddAutomaticGroup();
    /// Hands the changes to the writer; false when they cannot be written.
    bool HandChanges();

    struct STables;
    std::unique_ptr<STables> m_tables;
    IKuOperationLog* m_operationLog = nullptr;
};
