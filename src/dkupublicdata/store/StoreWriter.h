#pragma once

#include <map>
#include <memory>

#include "dkupublicdata/store/StoreDatabase.h"

// Inside the library.

/// Writes what the store hands over to its database, each time together with whatever could not be written before,
/// so that the database only ever holds the store as it was after one of the writes.
class CStoreWriter {
public:
    /// The database that the store was read from, or none for a store that has none yet: the first write then hands
    /// over every row and makes the database.
    void Open(const CString& path, std::unique_ptr<CDatabase> database);
    /// Forgets what has not been written, and closes the database.
    void Close();

    /// False when the rows and those of earlier failed writes could not be written; they are kept for the next one.
    bool Write(std::vector<SRowChange> rows);
    /// Whether everything handed over has been written.
    bool IsWritten() const { return m_pending.empty() && !m_isMissing; }

private:
    void Merge(SRowChange row);

    CString m_path;
    std::unique_ptr<CDatabase> m_database;
    bool m_isMissing = false;
    std::map<std::pair<int, CString>, SRowChange> m_pending;
};
