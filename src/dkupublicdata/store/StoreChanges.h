#pragma once

#include <vector>

#include "dkupublicdata/store/StoreRows.h"

// Inside the library.

/// The records that the store has to write, by table and key, since it last took them. Their rows are made when they
/// are taken, so a record that changes again meanwhile costs nothing more. Marking costs the same however many marks
/// there are. For the user-interface thread.
class CStoreChanges {
public:
    /// A record that is added or removed stays so however it is changed afterwards, until it is removed or added again.
    void Mark(int table, const CString& key, SRowChange::EKind kind) { m_marks.push_back({table, key, kind}); }
    bool IsEmpty() const { return m_marks.empty(); }
    /// The rows of the marked records as they are now; a record that is not stored any more is removed. Throws
    /// `SCannotProtectKey`. The marks stay until `Clear`.
    std::vector<SRowChange> MakeRows(CKuDataInfo& store) const;
    void Clear() { m_marks = {}; }

private:
    struct SMark {
        int table;
        CString key;
        SRowChange::EKind kind;
    };

    /// In the order of marking.
    std::vector<SMark> m_marks;
};
