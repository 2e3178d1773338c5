#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dkupublicdata/files/Database.h"

// Inside the library: the store's identity, one row of its database that every change renews with 16 random bytes,
// whoever makes it. The client's own transaction renews it with its first write and marks the row as its own; its
// page is written to the file after every other page of the transaction, and put back before any other when the
// transaction is played back (`WriteIdentityLast`). Another program's change renews it through a trigger on each table
// of records, row by row, and keeps the token that the client left. Two files that hold the same identity therefore
// hold the same records, and a journal that holds the identity's page tells which state of which file it was written
// from. A schema change or VACUUM by another program fires no trigger and renews nothing.

struct SStoreIdentity {
    std::string token;
    /// After the client's change, the token before it; after another program's, the token that the client left.
    std::string previous;
    /// The last change was the client's own.
    bool isByClient = false;
    /// Where the row lies in the file.
    std::int64_t pageOffset = 0;
    int pageSize = 0;
};

/// The statements that make the table of the identity with its first row, for a new database before its tables of
/// records, so that it has a page of its own near the start.
const char* GetIdentityTable();
/// The triggers by which another program's change renews the identity; each renews it before the row changes.
std::vector<std::string> MakeIdentityTriggers();

/// Nothing for a database without an identity, which an earlier version made. Throws `CDatabaseError` when it cannot be
/// read, and `CDamagedData` when it is not one row as the client writes it.
std::optional<SStoreIdentity> ReadIdentity(CDatabase& database);

/// Renews the identity as the first write of one of the client's transactions, and keeps the triggers from renewing
/// it again until `EndClientWrite`, the transaction's last write.
void BeginClientWrite(CDatabase& database);
void EndClientWrite(CDatabase& database);

/// Has the file layer write the identity's page last, for a connection that writes the database.
void WriteIdentityLast(CDatabase& database, const SStoreIdentity& identity);
