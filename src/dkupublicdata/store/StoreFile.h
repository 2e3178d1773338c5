#pragma once

#include "dkupublicdata/StartProgress.h"
#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: the store's records as the JSON file that held them before the database, for importing it.

/// Fills empty tables from the file, holding no more of its text than one record at a time, and tells `done` now and
/// then how much of it has been read. Throws `CDamagedData` when it cannot be read or is damaged, leaving them partly
/// filled.
void ReadStoreFile(const CString& path, CKuDataInfo& store, const ShareDone& done = {});
