#include "dkupublicdata/store/StoreChanges.h"

#include <algorithm>

void CStoreChanges::Mark(int table, const CString& key, SRowChange::EKind kind) {
    using EKind = SRowChange::EKind;
    const auto [mark, isNew] = m_marks.at(table).try_emplace(key, kind);
    if (!isNew && kind != EKind::kUpdate) {
        mark->second = kind;
    }
}

bool CStoreChanges::IsEmpty() const {
    return std::ranges::all_of(m_marks, [](const auto& marks) { return marks.empty(); });
}

std::vector<SRowChange> CStoreChanges::MakeRows(CKuDataInfo& store) const {
    std::vector<SRowChange> rows;
    for (int table = 0; table < kStoreTableCount; ++table) {
        for (const auto& [key, kind] : m_marks[table]) {
            std::optional<SRowChange> row =
                kind == SRowChange::EKind::kRemove ? std::nullopt : MakeRowChange(store, table, key, kind);
            rows.push_back(row ? std::move(*row) : SRowChange{SRowChange::EKind::kRemove, table, key, {}});
        }
    }
    return rows;
}

void CStoreChanges::Clear() {
    // Clearing would keep the buckets of the largest they ever were, and cost that each time.
    for (auto& marks : m_marks) {
        marks = std::remove_reference_t<decltype(marks)>();
    }
}
