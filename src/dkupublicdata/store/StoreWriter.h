#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "dkupublicdata/store/StoreDatabase.h"

// Inside the library.

/// Writes what the store hands over to its database on a thread of its own, each time together with whatever could not
/// be written before, so that the database only ever holds the store as it was after one of the hand-overs. The thread
/// is started by the first hand-over and stopped by `Close`, so a process may fork while the store is closed. Its
/// other operations are for the thread that hands over.
class CStoreWriter {
public:
    CStoreWriter() = default;
    CStoreWriter(const CStoreWriter&) = delete;
    CStoreWriter& operator=(const CStoreWriter&) = delete;
    /// Waits until what has been handed over is written or has failed.
    ~CStoreWriter();

    /// The database that holds the store, or none for a store that has none yet: the first hand-over then holds every
    /// row and makes the database. So it does for a database of an earlier version, which the new one replaces. Writes
    /// fail while the path is empty.
    void Open(const CString& path, std::unique_ptr<CDatabase> database, bool isEarlier = false);
    /// Waits as the destructor does and stops the thread, then forgets what could not be written and closes the
    /// database.
    void Close();

    /// Returns at once. Rows that are handed over again replace those that have not been written yet. An empty
    /// hand-over tries again what failed.
    void Hand(std::vector<SRowChange> rows);
    /// Waits until the thread is idle. True when everything handed over has been written.
    bool Wait();
    /// For a write that could not even be handed over.
    void Fail();
    /// Whether the thread is still writing, and else whether everything handed over has been written.
    CKuDataInfo::EWriteState GetState();
    /// Whether rows that were handed over are not in the database yet: the thread is writing, or their write failed.
    bool HoldsRows();

private:
    using Rows = std::map<std::pair<int, CString>, SRowChange>;

    static void Merge(Rows& rows, SRowChange row, bool dropsRemovals);
    void Run();
    bool WritePending();
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    /// The caller holds `m_mutex`.
    bool IsEverythingWritten() const { return m_isWritten && !m_isHandOverFailed; }
    void Stop();

    std::mutex m_mutex;
    std::condition_variable m_asked;
    std::condition_variable m_idle;
    Rows m_handed;
    bool m_isAsked = false;
    bool m_isBusy = false;
    bool m_isStopping = false;
    /// As the last write went.
    bool m_isWritten = true;
    /// Since the last hand-over, changes could not be handed over.
    bool m_isHandOverFailed = false;
    std::thread m_thread;

    // The thread's while it runs, and else the owner's.
    CString m_path;
    std::unique_ptr<CDatabase> m_database;
    /// The next write makes the database anew, from every row.
    bool m_isMade = false;
    Rows m_pending;
};
