#include "dkupublicdata/store/StoreWriter.h"

#include "classlib/Diagnostics.h"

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
    m_database.reset();
    m_pending.clear();
    m_isMissing = false;
    m_path.Empty();
}

bool CStoreWriter::Write(std::vector<SRowChange> rows) {
    for (SRowChange& row : rows) {
        Merge(std::move(row));
    }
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

void CStoreWriter::Merge(SRowChange row) {
    using EKind = SRowChange::EKind;
    const auto [pending, isNew] = m_pending.try_emplace({row.table, row.key}, row);
    if (row.kind == EKind::kRemove && m_isMissing) {
        // A database that is still to be made needs no row for it.
        m_pending.erase(pending);
    } else if (!isNew && row.kind == EKind::kUpdate && pending->second.kind == EKind::kAdd) {
        pending->second.row = std::move(row.row);
    } else if (!isNew) {
        pending->second = std::move(row);
    }
}
