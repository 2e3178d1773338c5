// The input is read as the store file that is imported, the user, the patrol and the alarm file. A store that is
// accepted must be a text that jsoncpp reads whole, must be read again from its database, with as many devices, and
// must survive the deletion of its records.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "classlib/File.h"
#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "support/TemporaryFolder.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsStoreDamaged(const CString& path) {
    const CStringArray damaged = GetDamagedFiles();
    return std::count(damaged.begin(), damaged.end(), path) > 0;
}

bool IsJsonObject(std::string_view input) {
    try {
        return ParseJson(std::string(input)).isObject();
    } catch (const CDamagedData&) {
        return false;
    }
}

template <class Table>
void DeleteOneByOne(Table& table) {
    while (const SDataBaseInfo* record = table.GetDataByIndex(0)) {
        Check(table.DeleteData(record->strSid));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TemporaryFolder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* name : {CDataUserManager::kFileName, CDataPatrol::kFileName, CAlarmManager::kFileName}) {
        folder.Write(CString("config/") + name, input);
    }
    CloseDataLibrary();
    CFile::Remove(folder.Path(CString("config/") + CKuDataInfo::kFileName));
    const CString path = folder.Write(CString("config/") + CKuDataInfo::kImportedFileName, input);
    Check(OpenDataLibrary(SDataFolders::Under(folder.Path())) == EOpenResult::kOpened);
    if (IsStoreDamaged(path)) {
        return 0;
    }
    Check(IsJsonObject(input));

    CKuDataInfo& store = *CKuDataInfo::GetData();
    const int devices = store.Devices().GetCount();
    CFile::Remove(path);
    store.ReadData();
    Check(!IsStoreDamaged(folder.Path(CString("config/") + CKuDataInfo::kFileName)) &&
          store.Devices().GetCount() == devices);

    DeleteOneByOne(store.Groups());
    DeleteOneByOne(store.Vehicles());
    DeleteOneByOne(store.Devices());
    return 0;
}
