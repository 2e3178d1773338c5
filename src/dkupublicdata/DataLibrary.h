#pragma once

#include "classlib/CString.h"
#include "dkupublicdata/StartProgress.h"

// Opening and closing the library, on the user-interface thread while no worker runs. The singletons keep their
// addresses throughout. While the library is closed they hold a new installation's data, and every write fails.

struct SDataFolders {
    CString config;  ///< the store, the users, the settings and a folder per client user
    CString secret;  ///< the key that protects stored keys; outside `config`

    /// The XDG folders of the operating-system user.
    static SDataFolders OfUser();
    /// The folders "config" and "secret" in `root`.
    static SDataFolders Under(const CString& root);
};

enum class EOpenResult {
    kOpened,    ///< see `GetDamagedFiles` for what could not be read
    kInUse,     ///< another process has the folder open
    kUnusable,  ///< the folder cannot be created or locked
};

/// Closes what was open, creates the folders, locks them against other processes and reads everything. An import of
/// the earlier version's store, or the making anew of an earlier version's, tells `progress` as it goes.
/// Nobody is logged in afterwards.
[[nodiscard]] EOpenResult OpenDataLibrary(const SDataFolders& folders, const StartProgress& progress = {});

/// Writes nothing more: waits for the store's writes that are under way, then forgets all data, the login, the store's
/// observers and what the host supplied, and unlocks.
void CloseDataLibrary();

/// The paths of the store, user, patrol and alarm files and the secret that could not be read when they were last
/// tried, of the store when it may be read but not written, and of the settings if they cannot be written back as they
/// are. Their data is missing (but the settings are
/// still read) and they are never overwritten. A file that cannot be read without a secret that is
/// missing or wrong is not listed, the secret is, and neither is overwritten. The alarm file is per client user, so ask
/// again after a login.
CStringArray GetDamagedFiles();

enum class EFileProblem {
    kDamaged,       ///< what it holds is not sound
    kInUse,         ///< another program holds it
    kNoPermission,  ///< it or its folder may not be read, so nothing of it is there
    kReadOnly,      ///< it may be read but neither it nor its folder written; all it holds is there
    kNotAFile,      ///< a link or a folder stands where the client keeps a file of its own
    /// The store, beside a journal that may hold another program's unfinished change to it, or another file's, and
    /// cannot be told which: both are left as they are.
    kUnknownJournal,
};
/// Why a file of `GetDamagedFiles` is listed.
EFileProblem GetFileProblem(const CString& path);
/// A program that holds a file: its name and process, empty or 0 where the system does not tell them.
struct SFileHolder {
    CString program;
    int process = 0;
};
/// For a file that is in use, the program that holds it; nothing of either for any other file.
SFileHolder GetFileHolder(const CString& path);

/// The journals that were found beside a database that they were not written for, or beside none, when the store was
/// last read, by the names under which they were set aside unapplied.
CStringArray GetSetAsideFiles();
