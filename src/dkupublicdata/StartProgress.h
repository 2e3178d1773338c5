#pragma once

#include <functional>

// What the library tells of a start that takes long, for a window that shows it.

enum class EStartWork {
    kImporting,  ///< the records of an earlier version's `store.json` go into a new database
    kRemaking,   ///< the database of an earlier version is made anew
};

/// Told now and then how far the work has gone, in percent, on the thread that opens the library, and never on an
/// ordinary start. It must not use the library.
using StartProgress = std::function<void(EStartWork work, int percent)>;

/// How far one part of the work has gone, from 0 to 1.
using ShareDone = std::function<void(double share)>;
