#include "dkupublicdata/store/StoreWriter.h"

#include "classlib/Diagnostics.h"
#include "dkupublicdata/store/KuDataInfo.h"

CStoreWriter::~CStoreWriter() {
    Stop();
}

void CStoreWriter::Open(const CString& path, std::unique_ptr<CDatabase> database, bool isEarlier) {
    Close();
    m_path = path;
    m_isMade = database == nullptr || isEarlier;
    m_database = std::move(database);
}

void CStoreWriter::Close() {
    Stop();
    const std::lock_guard lock(m_mutex);
    m_database.reset();
    m_pending.clear();
    m_handed.clear();
    m_isMade = false;
    m_isWritten = true;
    m_isHandOverFailed = false;
    m_path.Empty();
}

void CStoreWriter::Hand(std::vector<SRowChange> rows) {
    const std::lock_guard lock(m_mutex);
    for (SRowChange& row : rows) {
        Merge(m_handed, std::move(row), false);
    }
    m_isHandOverFailed = false;
    m_isAsked = true;
    m_isBusy = true;
    if (!m_thread.joinable()) {
        m_isStopping = false;
        m_thread = std::thread([this] { Run(); });
    }
    m_asked.notify_one();
}

bool CStoreWriter::Wait() {
    std::unique_lock lock(m_mutex);
    WaitUntilIdle(lock);
    return IsEverythingWritten();
}

void CStoreWriter::Fail() {
    const std::lock_guard lock(m_mutex);
    // Sticks until the next hand-over: a write that is still running must not report it as written.
    m_isHandOverFailed = true;
}

CKuDataInfo::EWriteState CStoreWriter::GetState() {
    using EWriteState = CKuDataInfo::EWriteState;
    const std::lock_guard lock(m_mutex);
    return m_isBusy ? EWriteState::kWriting : IsEverythingWritten() ? EWriteState::kWritten : EWriteState::kFailed;
}

bool CStoreWriter::HoldsRows() {
    const std::lock_guard lock(m_mutex);
    // The rows that the thread holds are the owner's to look at while it is idle.
    return m_isBusy || !m_pending.empty();
}

void CStoreWriter::Merge(Rows& rows, SRowChange row, bool dropsRemovals) {
    using EKind = SRowChange::EKind;
    // A database that is still to be made needs no row for a removal.
    const bool isDropped = row.kind == EKind::kRemove && dropsRemovals;
    const auto pending = rows.find({row.table, row.key});
    if (pending == rows.end()) {
        if (!isDropped) {
            rows.emplace(std::pair(row.table, row.key), std::move(row));
        }
    } else if (isDropped) {
        rows.erase(pending);
    } else if (row.kind == EKind::kUpdate && pending->second.kind == EKind::kAdd) {
        pending->second.row = std::move(row.row);
    } else {
        pending->second = std::move(row);
    }
}

void CStoreWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_asked.wait(lock, [this] { return m_isAsked || m_isStopping; });
        if (!m_isAsked) {
            return;
        }
        m_isAsked = false;
        Rows handed;
        handed.swap(m_handed);
        lock.unlock();
        for (auto& [key, row] : handed) {
            Merge(m_pending, std::move(row), m_isMade);
        }
        const bool isWritten = WritePending();
        lock.lock();
        m_isWritten = isWritten;
        if (!m_isAsked) {
            m_isBusy = false;
            m_idle.notify_all();
        }
    }
}

bool CStoreWriter::WritePending() {
    if (m_path.IsEmpty()) {
        return false;
    }
    std::vector<const SRowChange*> changes;
    for (const auto& [key, change] : m_pending) {
        changes.push_back(&change);
    }
    try {
        if (m_isMade) {
            m_database = CreateStoreDatabase(
                m_path, [&](const auto& write) { write(changes); }, m_database.get());
            m_isMade = false;
        } else if (!changes.empty()) {
            ApplyChanges(*m_database, changes);
        }
    } catch (const std::exception& problem) {
        TRACE(m_path + " cannot be written: " + problem.what());
        return false;
    }
    m_pending.clear();
    return true;
}

void CStoreWriter::WaitUntilIdle(std::unique_lock<std::mutex>& lock) {
    m_idle.wait(lock, [this] { return !m_isBusy; });
}

void CStoreWriter::Stop() {
    {
        std::unique_lock lock(m_mutex);
        WaitUntilIdle(lock);
        m_isStopping = true;
    }
    m_asked.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
