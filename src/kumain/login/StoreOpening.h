#pragma once

#include "dkupublicdata/DataLibrary.h"

/// `OpenDataLibrary`, which, while it imports the store from an earlier version's file or makes it anew from an earlier
/// version's database, shows the window "CKuDlgOpenStore": it says which, with a progress bar, and is painted as the
/// work goes on, handling the events of the windows but no input. An ordinary start shows nothing.
[[nodiscard]] EOpenResult OpenDataShowingProgress(const SDataFolders& folders);
