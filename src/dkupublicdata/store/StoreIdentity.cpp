/*
 * Keeps the one-row table that tells one state of the store from another. A client's transaction
 * calls `BeginClientWrite` first and `EndClientWrite` last; the flag set between them silences the
 * triggers, which otherwise renew the token. `ReadIdentity` returns the row with the place of its
 * page, which `WriteIdentityLast` passes on to the file layer.
 */
#include "dkupublicdata/store/StoreIdentity.h"

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/StoreColumns.h"

namespace {

// Must match the 16 in each `randomblob` and `zeroblob` below, or `ReadIdentity` refuses the row.
constexpr std::size_t kTokenSize = 16;

}  // namespace

const char* GetIdentityTable() {
    return "CREATE TABLE \"identity\" (\"token\" BLOB NOT NULL, \"previous\" BLOB NOT NULL, "
           "\"by_client\" INTEGER NOT NULL, \"in_client_write\" INTEGER NOT NULL);"
           "INSERT INTO \"identity\" VALUES (randomblob(16), zeroblob(16), 1, 0)";
}

std::vector<std::string> MakeIdentityTriggers() {
    std::vector<std::string> triggers;
    for (int table = 0; table < kStoreTableCount; ++table) {
        for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
            const std::string name = GetTableName(table);
            // SQLite works out all values from the old row. From token A left by the client, the
            // first foreign row change gives previous A and token B; the second gives token C and
            // keeps A, as `by_client` is then 0.
            triggers.push_back("CREATE TRIGGER \"" + name + " " + change + " renews the identity\" BEFORE " + change +
                               " ON \"" + name +
                               "\" WHEN (SELECT \"in_client_write\" FROM \"identity\") = 0 BEGIN UPDATE \"identity\" "
                               "SET \"previous\" = CASE \"by_client\" WHEN 1 THEN \"token\" ELSE \"previous\" END, "
                               "\"token\" = randomblob(16), \"by_client\" = 0; END");
        }
    }
    return triggers;
}

std::optional<SStoreIdentity> ReadIdentity(CDatabase& database) {
    // Asking the schema first makes a missing table an empty result instead of an SQL error.
    CStatement& page = database.Prepare(
        "SELECT \"rootpage\", (SELECT \"page_size\" FROM pragma_page_size) FROM \"sqlite_schema\" "
        "WHERE \"type\" = 'table' AND \"name\" = 'identity'");
    if (!page.Step()) {
        page.Reset();
        return std::nullopt;
    }
    SStoreIdentity identity;
    identity.pageSize = static_cast<int>(page.Integer(1));
    // SQLite numbers pages from 1: root page 3 with pages of 4096 bytes starts at 8192. A root
    // page of 0 gives a negative offset, refused below.
    identity.pageOffset = (page.Integer(0) - 1) * identity.pageSize;
    page.Reset();
    CStatement& row = database.Prepare("SELECT \"token\", \"previous\", \"by_client\" FROM \"identity\"");
    Require(row.Step() && row.TypeOf(0) == CStatement::EType::kBlob && row.Text(0).size() == kTokenSize &&
                row.TypeOf(1) == CStatement::EType::kBlob && row.Text(1).size() == kTokenSize,
            "its identity is missing or altered");
    identity.token = row.Text(0);
    identity.previous = row.Text(1);
    identity.isByClient = row.Integer(2) == 1;
    // The values are copied before this step, which may invalidate the row's columns; a second row
    // is refused.
    const bool isOneRow = !row.Step();
    row.Reset();
    Require(isOneRow && identity.pageOffset >= 0, "its identity is missing or altered");
    return identity;
}

void BeginClientWrite(CDatabase& database) {
    // Both calls belong in one transaction: were the flag committed as 1, later changes by other
    // programs would renew nothing.
    database
        .Prepare(
            "UPDATE \"identity\" SET \"previous\" = \"token\", \"token\" = randomblob(16), \"by_client\" = 1, "
            "\"in_client_write\" = 1")
        .Run();
}

void EndClientWrite(CDatabase& database) {
    database.Prepare("UPDATE \"identity\" SET \"in_client_write\" = 0").Run();
}

void WriteIdentityLast(CDatabase& database, const SStoreIdentity& identity) {
    database.WriteLast(identity.pageOffset, identity.pageSize);
}
