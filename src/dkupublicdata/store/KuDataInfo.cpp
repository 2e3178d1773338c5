#include "dkupublicdata/store/KuDataInfo.h"

#include <algorithm>
#include <optional>

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/LinkedTables.h"
#include "dkupublicdata/store/StoreDatabase.h"
#include "dkupublicdata/store/StoreFile.h"
#include "dkupublicdata/store/StoreWriter.h"

namespace {

/// The rows of an imported store are written this many at a time, which holds little of them in memory at once.
constexpr std::size_t kRowsPerPart = 1024;

CString InConfigFolder(const char* name) {
    return CDataEnvironment::GetData()->GetPathConfigMain() + name;
}

/// Of a long start, the share of the work that reading takes before the database is written.
constexpr int kImportReadingPercent = 80;
constexpr int kRemakeReadingPercent = 40;

/// Tells `progress` of the share done of the part of the work between those percentages; nothing without `progress`.
ShareDone PartOf(const StartProgress& progress, EStartWork work, int from, int to) {
    if (!progress) {
        return {};
    }
    return [&progress, work, from, to, told = -1](double share) mutable {
        const int percent = from + static_cast<int>(std::clamp(share, 0.0, 1.0) * (to - from));
        if (percent != told) {
            told = percent;
            progress(work, percent);
        }
    };
}

int CountRecords(CKuDataInfo& store) {
    int records = store.Groups().GetCount() + store.Vehicles().GetCount() + store.Devices().GetCount() +
                  store.ChannelGroups().GetCount();
    for (int table = 0; table < CKuDataInfo::kFolderTableCount; ++table) {
        records += store.Folders(table).GetCount() + store.FolderItems(table).GetCount();
    }
    return records;
}

/// The database of every record, in place of an earlier version's when one is given; null when it cannot be made.
/// `done` is told of the share of the rows written.
std::unique_ptr<CDatabase> CreateDatabaseOf(CKuDataInfo& store, const CString& path, CDatabase* earlier,
                                            const ShareDone& done) {
    const double total = std::max(CountRecords(store), 1);
    int written = 0;
    try {
        return CreateStoreDatabase(
            path,
            [&](const auto& write) {
                MakeAllRows(store, kRowsPerPart, [&](const std::vector<SRowChange>& part) {
                    std::vector<const SRowChange*> rows;
                    rows.reserve(part.size());
                    for (const SRowChange& row : part) {
                        rows.push_back(&row);
                    }
                    write(rows);
                    written += static_cast<int>(part.size());
                    if (done) {
                        done(written / total);
                    }
                });
            },
            earlier);
    } catch (const std::exception& problem) {
        TRACE(path + " cannot be written: " + problem.what());
    } catch (const SCannotProtectKey&) {
        TRACE("a recorder's password cannot be protected");
    }
    return nullptr;
}

}  // namespace

/// The store is its own first observer: a notice tells it which record has changed in place.
struct CKuDataInfo::STables : CLinkedTables, CKuDataInfoObserver {
    int DataChange(EKuDataType type, EKuDataCmdType, CString key) override {
        if (type == kDataGroup) {
            TouchStored(groups, key, kNodeGroup, kTableGroups);
        } else if (type == kDataVehicle) {
            TouchStored(vehicles, key, kNodeVehicle, kTableVehicles);
        } else if (type == kDataDevice || type == kDataChannel) {
            const CString deviceKey = type == kDataDevice ? key : DeviceKeyOfChannel(key);
            TouchStored(devices, deviceKey, kNodeDevice, kTableDevices);
        }
        return 1;
    }

    template <class Table>
    void TouchStored(Table& table, const CString& key, EKuNodeKind kind, int tableNumber) {
        if (SDataBaseInfo* record = table.GetData(key)) {
            Touch(*record, kind, tableNumber);
        }
    }

    CStoreWriter writer;
    /// For a store that has no database yet.
    bool needsAllRows = false;
    bool isFileRead = true;

    CDataPatrol patrols;
    CDataMap2LayerInfo mapLayers;
    CDataMap2OverlayInfo mapOverlays;
    CDataMap2Manager mapManager;
    CDataUserManager users;
};

CKuDataInfo::CKuDataInfo() : m_tables(std::make_unique<STables>()) {
    AddObject(m_tables.get());
    AddAutomaticGroup();
}

CKuDataInfo::~CKuDataInfo() = default;

CKuDataInfo* CKuDataInfo::GetData() {
    static CKuDataInfo store;
    return &store;
}

CString CKuDataInfo::GetFilePath() {
    return InConfigFolder(kFileName);
}

CDataDeviceInfo& CKuDataInfo::Devices() {
    return m_tables->devices;
}

CDataGroupInfo& CKuDataInfo::Groups() {
    return m_tables->groups;
}

CDataCarInfo& CKuDataInfo::Vehicles() {
    return m_tables->vehicles;
}

CDataChannelGroup& CKuDataInfo::ChannelGroups() {
    return m_tables->channelGroups;
}

CDataPatrol& CKuDataInfo::Patrols() {
    return m_tables->patrols;
}

CDataFileDvrGroup& CKuDataInfo::Folders(int table) {
    return m_tables->folders.at(table);
}

CDataFileDvrGroupItem& CKuDataInfo::FolderItems(int table) {
    return m_tables->folderItems.at(table);
}

CDataUserManager& CKuDataInfo::Users() {
    return m_tables->users;
}

CDataMap2LayerInfo& CKuDataInfo::MapLayers() {
    return m_tables->mapLayers;
}

CDataMap2OverlayInfo& CKuDataInfo::MapOverlays() {
    return m_tables->mapOverlays;
}

CDataMap2Manager& CKuDataInfo::MapManager() {
    return m_tables->mapManager;
}

void CKuDataInfo::ClearRecords() {
    Devices().Delete();
    Vehicles().Delete();
    Groups().Delete();
    ChannelGroups().Delete();
    for (int table = 0; table < kFolderTableCount; ++table) {
        FolderItems(table).Delete();
        Folders(table).Delete();
    }
}

void CKuDataInfo::AddAutomaticGroup() {
    if (!Groups().GetData(kGroupAutoKey)) {
        SDataGroupInfo group;
        group.strSid = kGroupAutoKey;
        group.nGroupParam = kGroupNotOffered;
        Groups().AddData(group);
    }
}

bool CKuDataInfo::ReadData(const StartProgress& progress) {
    STables& tables = *m_tables;
    tables.writer.Close();
    tables.SetReading(true);
    ClearRecords();
    const CString path = GetFilePath();
    SOpenedStore store;
    if (IsMissing(path)) {
        try {
            SetAsideJournalsOfNoDatabase(path);
        } catch (const std::exception& problem) {
            // Then the database cannot be made either.
            TRACE(problem.what());
        }
    }
    EReadResult result = OpenDataFile(path, [&] {
        store = OpenStoreDatabase(path);
        std::optional<CStoreCheck> check;
        if (!store.isChecked) {
            check.emplace(path);
        }
        ReadRows(*store.database, *this,
                 store.isEarlier ? PartOf(progress, EStartWork::kRemaking, 0, kRemakeReadingPercent) : ShareDone());
        if (check) {
            check->Require();
        }
    });
    const CString importedPath = InConfigFolder(kImportedFileName);
    const bool imports =
        result == EReadResult::kMissing &&
        OpenDataFile(importedPath, [&] {
            ReadStoreFile(importedPath, *this, PartOf(progress, EStartWork::kImporting, 0, kImportReadingPercent));
        }) == EReadResult::kRead;
    const bool recordsRead = !IsDamaged(path) && !IsDamaged(importedPath);
    if (!recordsRead) {
        ClearRecords();
        // Not a change: a damaged store has it too.
        AddAutomaticGroup();
        store = {};
    } else if (store.database && store.database->IsReadOnly()) {
        MarkUnwritable(path);
    }
    tables.isFileRead = recordsRead;
    tables.SetReading(false);
    tables.changes.Clear();
    AddAutomaticGroup();
    // Made here rather than by the writer, which would need every row at once; so is a store of an earlier version
    // made anew.
    if (imports || store.isEarlier) {
        const ShareDone writing = imports ? PartOf(progress, EStartWork::kImporting, kImportReadingPercent, 100)
                                          : PartOf(progress, EStartWork::kRemaking, kRemakeReadingPercent, 100);
        if (std::unique_ptr<CDatabase> made = CreateDatabaseOf(*this, path, store.database.get(), writing)) {
            store.database = std::move(made);
            store.isEarlier = false;
            tables.changes.Clear();
        }
    }
    tables.needsAllRows = recordsRead && ((result == EReadResult::kMissing && !store.database) || store.isEarlier);
    tables.writer.Open(recordsRead ? path : CString(), std::move(store.database), store.isEarlier);
    if (tables.needsAllRows && (imports || store.isEarlier)) {
        // Until the next write tries again.
        tables.writer.Fail();
    }
    const bool patrolsRead = Patrols().Read(InConfigFolder(CDataPatrol::kFileName));
    const bool usersRead = Users().Read(InConfigFolder(CDataUserManager::kFileName));
    return recordsRead && patrolsRead && usersRead;
}

bool CKuDataInfo::WriteData() {
    return HandChanges() && m_tables->writer.Wait();
}

void CKuDataInfo::WriteDataInBackground() {
    HandChanges();
}

CKuDataInfo::EWriteState CKuDataInfo::GetWriteState() {
    return m_tables->writer.GetState();
}

bool CKuDataInfo::IsFileRead() const {
    return m_tables->isFileRead;
}

bool CKuDataInfo::HasUnsavedChanges() {
    STables& tables = *m_tables;
    return tables.needsAllRows || !tables.changes.IsEmpty() || tables.writer.HoldsRows();
}

bool CKuDataInfo::HandChanges() {
    STables& tables = *m_tables;
    tables.LookAgain();
    std::optional<std::vector<SRowChange>> rows;
    if (!IsDamaged(GetFilePath()) && !IsDamaged(InConfigFolder(kImportedFileName))) {
        try {
            rows = tables.needsAllRows ? MakeAllRows(*this) : tables.changes.MakeRows(*this);
        } catch (const SCannotProtectKey&) {
            TRACE("a recorder's password cannot be protected");
        }
    }
    if (!rows) {
        tables.writer.Fail();
        return false;
    }
    tables.changes.Clear();
    tables.needsAllRows = false;
    tables.writer.Hand(std::move(*rows));
    return true;
}

CDataUserPermission* CKuDataInfo::GetCurrentUser() {
    const SLogin login = CDataEnvironment::GetData()->GetLogin();
    return login.local ? Users().GetData(login.user) : Users().GetServerUser();
}

bool CKuDataInfo::GetUserPermission(const CString& right, const CString& target) {
    CDataUserPermission* user = GetCurrentUser();
    return user && user->GetPermission(right, target);
}

bool CKuDataInfo::GetIsCanEditData() {
    return CDataEnvironment::GetData()->GetIsLocal() && GetCurrentUser();
}

void CKuDataInfo::DetachHost() {
    RemoveObservers();
    AddObject(m_tables.get());
    m_operationLog = nullptr;
    MapLayers() = {};
    MapOverlays().Delete();
    MapManager() = {};
}
