/*
 * Folds all marks of a record into a single row change, ordered by table and key, with its
 * contents taken from the store at the time of the call.
 */
#include "dkupublicdata/store/StoreChanges.h"

#include <algorithm>

std::vector<SRowChange> CStoreChanges::MakeRows(CKuDataInfo& store) const {
    using EKind = SRowChange::EKind;
    std::vector<const SMark*> marks;
    marks.reserve(m_marks.size());
    for (const SMark& mark : m_marks) {
        marks.push_back(&mark);
    }
    // Each record's marks together, in the order in which they were made.
    std::stable_sort(marks.begin(), marks.end(), [](const SMark* left, const SMark* right) {
        return std::tie(left->table, left->key) < std::tie(right->table, right->key);
    });
    std::vector<SRowChange> rows;
    for (auto first = marks.begin(); first != marks.end();) {
        const auto last = std::find_if(first, marks.end(), [&](const SMark* mark) {
            return mark->table != (*first)->table || mark->key != (*first)->key;
        });
        EKind kind = (*first)->kind;
        // An update leaves the kind as it is, while a later addition or removal replaces it: add,
        // update, remove ends as `kRemove`, and remove, add ends as `kAdd`.
        std::for_each(first + 1, last,
                      [&](const SMark* mark) { kind = mark->kind == EKind::kUpdate ? kind : mark->kind; });
        const int table = (*first)->table;
        const CString& key = (*first)->key;
        std::optional<SRowChange> row = kind == EKind::kRemove ? std::nullopt : MakeRowChange(store, table, key, kind);
        // A record without a row becomes a removal, which needs no more than its table and key.
        rows.push_back(row ? std::move(*row) : SRowChange{EKind::kRemove, table, key, {}});
        first = last;
    }
    return rows;
}
