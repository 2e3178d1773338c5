#pragma once

#include <string>

#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: the store's records as the JSON file that held them before the database, for importing it.

/// Fills empty tables. Throws when the text is damaged, leaving them partly filled.
void ParseStore(const std::string& text, CKuDataInfo& store);
