#pragma once

#include <optional>
#include <string>

#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: the store's records as JSON.

/// Fills empty tables. Throws when the text is damaged, leaving them partly filled.
void ParseStore(const std::string& text, CKuDataInfo& store);
/// Nothing when a recorder's password cannot be protected.
std::optional<std::string> FormatStore(CKuDataInfo& store);
