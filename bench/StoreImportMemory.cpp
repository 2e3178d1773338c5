// Imports the store file of the earlier version with 200,000 recorders, as the client does when it starts without a
// database, and prints the most memory that was resident meanwhile, beside the most that opening the same fleet from
// its database takes. Each runs in a fresh process of its own, and the import may take no more than the opening.

#include <fmt/format.h>

#include <cstdlib>
#include <optional>

#include "InProcess.h"
#include "LargeFleet.h"
#include "ResultLine.h"
#include "classlib/File.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "support/EarlierStore.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kRecorders = 200'000;

CString PathOf(const SDataFolders& folders, const char* name) {
    return folders.config + "/" + name;
}

/// The fleet in the earlier version's store file, and no database.
bool WriteEarlierFleet(const SDataFolders& folders) {
    if (OpenDataLibrary(folders) != EOpenResult::kOpened || !AddLargeFleet(kRecorders)) {
        return false;
    }
    const std::string file = WriteEarlierStoreFile(*CKuDataInfo::GetData());
    CloseDataLibrary();
    return !file.empty() && CFile::Replace(PathOf(folders, CKuDataInfo::kImportedFileName), file) &&
           !CFile::Exists(PathOf(folders, CKuDataInfo::kFileName));
}

/// Opens the folder as the client does and waits until its fleet is in its database.
bool Open(const SDataFolders& folders) {
    const bool isOpened = OpenDataLibrary(folders) == EOpenResult::kOpened && GetDamagedFiles().empty() &&
                          CKuDataInfo::GetData()->Devices().GetCount() == kRecorders &&
                          CKuDataInfo::GetData()->WriteData();
    CloseDataLibrary();
    return isOpened && CFile::Exists(PathOf(folders, CKuDataInfo::kFileName));
}

}  // namespace

int main() {
    const TemporaryFolder folder;
    const SDataFolders opened = SDataFolders::Under(folder.Path("opened"));
    const SDataFolders imported = SDataFolders::Under(folder.Path("imported"));
    if (!PrepareLargeFleet(opened, kRecorders) || !InProcess([&] { return WriteEarlierFleet(imported); })) {
        fmt::print(stderr, "store-import-memory: cannot prepare the fleet\n");
        return EXIT_FAILURE;
    }
    const std::optional<double> opening = InProcess([&] { return Open(opened); });
    const std::optional<double> importing = InProcess([&] { return Open(imported); });
    if (!opening || !importing) {
        fmt::print(stderr, "store-import-memory: the fleet could not be opened or imported\n");
        return EXIT_FAILURE;
    }
    return PrintPeakBesideLine("store-import-memory", *importing, *opening) ? EXIT_SUCCESS : EXIT_FAILURE;
}
