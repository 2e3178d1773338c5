#pragma once

#include <string>

#include "dkupublicdata/store/KuDataInfo.h"

/// The store's records as the earlier version wrote them to `CKuDataInfo::kImportedFileName`, its passwords protected,
/// for an import to read. Empty when a password cannot be protected.
std::string WriteEarlierStoreFile(CKuDataInfo& store);

/// Turns the closed library's database into one of the earlier version, which kept no identity.
void MakeEarlierVersion(const CString& path);
