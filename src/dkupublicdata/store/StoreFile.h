#pragma once

#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: the store's records as the JSON file that held them before the database, for importing it.

/// Fills empty tables from the file, holding no more of its text than one record at a time. Throws `CDamagedData` when
/// it cannot be read or is damaged, leaving them partly filled.
void ReadStoreFile(const CString& path, CKuDataInfo& store);
