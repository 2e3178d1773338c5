#pragma once

#include <optional>

#include "dkupublicdata/store/KuDataInfo.h"

/// What is to change for each of several recorders.
struct SBatchChange {
    SDataGroupInfo* group = nullptr;  ///< of the recorder's vehicle; null keeps it
    std::optional<CString> serverIp;
};

/// Changes each recorder's vehicle, then the recorder, and announces each change once it is in place. A key that names
/// no device is skipped.
void ApplyBatchChange(CKuDataInfo& store, const CStringArray& deviceKeys, const SBatchChange& change);
