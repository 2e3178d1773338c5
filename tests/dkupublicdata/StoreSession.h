#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/EarlierStore.h"
#include "support/FreshData.h"

// A session of the client in a process of its own, which dies just before one of its writes to the fleet's database,
// as a crash or a power cut would stop it there.

/// What the session tells of itself: after each save that was reported done, the store as it was then.
using SaveReport = std::function<void()>;
using Session = std::function<void(const SaveReport& saved)>;

struct SSessionEnd {
    /// The store after each save that was reported done, as `StoreState` gives it, and how many writes had been made
    /// by then.
    std::vector<std::string> saved;
    std::vector<int> writesAtSave;
    /// The writes to the database that the session made, counting a journal's deletion, when it was not killed.
    int writes = 0;
    bool isKilled = false;
};

/// Whether the open file is the store's database.
bool IsDatabaseFile(int file);

/// Which writes `killAt` counts.
enum class EWrites { kAll, kIntoTheDatabase };

/// Opens the data folder, runs the session and closes the folder. With `killAt` from 1 up, the process dies just before
/// that write. The folder must be closed in this process.
SSessionEnd RunSession(const CString& root, const Session& session, int killAt = 0, EWrites counted = EWrites::kAll);

/// Writes the store, and reports it when the write was done.
void Save(const SaveReport& saved);

/// Sessions that save once: one gives every vehicle a new number in place, one every recorder a new port in place, and
/// the other adds 300 recorders. In place, no row grows and no page is added or freed.
void RenumberEveryVehicle(const SaveReport& saved);
void RenumberEveryRecorder(const SaveReport& saved);
void AddMoreFleet(const SaveReport& saved);

/// Puts the store's database back as the bytes, with nothing beside it, while the library is closed.
void PutBackDatabase(const FreshData& data, const std::string& database);

/// Ends the session's process at once, as a crash between two writes does.
[[noreturn]] void DieNow();

/// The first value that the query gives on the database, as text, read with SQLite's own files; empty when it gives
/// none. The library must not have the database open.
std::string AskDatabase(const CString& path, const char* sql);

/// Runs `use` in a process of its own as an ordinary user, when this one is the superuser, with the installation under
/// `root` handed to that user. Its exit code is the verdict.
int AsOrdinaryUser(const CString& root, const std::function<int()>& use);

/// The store's records with their fields, in their order, as one text.
std::string StoreState();

/// A fleet of recorders, each on a vehicle of its own in one group, with 16 channels: named from `first` on.
void AddFleet(int first, int count);
