#include "dkupublicdata/store/StoreWriter.h"

#include <thread>

#include "classlib/Diagnostics.h"
#include "dkupublicdata/store/KuDataInfo.h"

CStoreWriter::~CStoreWriter() {
    std::unique_lock lock(m_mutex);
    WaitUntilIdle(lock);
}

void CStoreWriter::Open(const CString& path, std::unique_ptr<CDatabase> database) {
    Close();
    m_path = path;
    m_isMissing = database == nullptr;
    m_database = std::move(database);
    try {
        if (m_database) {
            StartLogging(*m_database);
        }
    } catch (const std::exception& problem) {
        TRACE(m_path + " cannot be written: " + problem.what());
    }
}

void CStoreWriter::Close() {
    std::unique_lock lock(m_mutex);
    WaitUntilIdle(lock);
    m_database.reset();
    m_pending.clear();
    m_handed.clear();
    m_isMissing = false;
    m_isWritten = true;
    m_path.Empty();
}

void CStoreWriter::Hand(std::vector<SRowChange> rows) {
    const std::lock_guard lock(m_mutex);
    for (SRowChange& row : rows) {
        Merge(m_handed, std::move(row), false);
    }
    m_isAsked = true;
    if (!m_isRunning) {
        m_isRunning = true;
        std::thread([this] { Run(); }).detach();
    }
}

bool CStoreWriter::Wait() {
    std::unique_lock lock(m_mutex);
    WaitUntilIdle(lock);
    return m_isWritten;
}

void CStoreWriter::Fail() {
    const std::lock_guard lock(m_mutex);
    m_isWritten = false;
}

CKuDataInfo::EWriteState CStoreWriter::GetState() {
    using EWriteState = CKuDataInfo::EWriteState;
    const std::lock_guard lock(m_mutex);
    return m_isRunning ? EWriteState::kWriting : m_isWritten ? EWriteState::kWritten : EWriteState::kFailed;
}

void CStoreWriter::Merge(Rows& rows, SRowChange row, bool dropsRemovals) {
    using EKind = SRowChange::EKind;
    const auto [pending, isNew] = rows.try_emplace({row.table, row.key}, row);
    if (row.kind == EKind::kRemove && dropsRemovals) {
        // A database that is still to be made needs no row for it.
        rows.erase(pending);
    } else if (!isNew && row.kind == EKind::kUpdate && pending->second.kind == EKind::kAdd) {
        pending->second.row = std::move(row.row);
    } else if (!isNew) {
        pending->second = std::move(row);
    }
}

void CStoreWriter::Run() {
    std::unique_lock lock(m_mutex);
    while (m_isAsked) {
        m_isAsked = false;
        Rows handed;
        handed.swap(m_handed);
        lock.unlock();
        for (auto& [key, row] : handed) {
            Merge(m_pending, std::move(row), m_isMissing);
        }
        const bool isWritten = WritePending();
        lock.lock();
        m_isWritten = isWritten;
    }
    m_isRunning = false;
    m_idle.notify_all();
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
        if (m_isMissing) {
            m_database = CreateStoreDatabase(m_path, changes);
            m_isMissing = false;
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
    m_idle.wait(lock, [this] { return !m_isRunning; });
}
