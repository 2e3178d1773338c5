#include "dkupublicdata/store/StoreRows.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreColumns.h"
#include "dkupublicdata/store/StoreReading.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

/// Calls `visit(records, parents)` with the table's records and those that their parents are among.
template <class Visit>
decltype(auto) WithTable(CKuDataInfo& store, int table, Visit visit) {
    if (table == kTableGroups) {
        return visit(store.Groups(), store.Groups());
    }
    if (table == kTableVehicles) {
        return visit(store.Vehicles(), store.Groups());
    }
    if (table == kTableDevices) {
        return visit(store.Devices(), store.Vehicles());
    }
    if (table == kTableChannelGroups) {
        return visit(store.ChannelGroups(), store.ChannelGroups());
    }
    if (table < kTableFolderItems) {
        return visit(store.Folders(table - kTableFolders), store.Folders(table - kTableFolders));
    }
    return visit(store.FolderItems(table - kTableFolderItems), store.Folders(table - kTableFolderItems));
}

template <class Record, class Parent>
SStoreRow MakeRow(const Record& record, CBaseDataInfo<Parent>& parents) {
    SStoreRow row;
    // The one list of fields serves both directions, so it takes a record that it could change.
    VisitFields(const_cast<Record&>(record), SRowWriter{&row});
    if constexpr (std::is_same_v<Record, SDataChannelGroup>) {
        row.texts.push_back(EncodeMembers(*record.pItems));
    } else {
        const SDataBaseInfo* parent = record.pParent;
        const bool isStored = parent && parent == parents.GetData(parent->strSid);
        row.texts.push_back(isStored ? parent->strSid.Str() : std::string());
    }
    return row;
}

/// Reads the parent's key after the fields: empty for none.
CString TakeParentKey(SRowReader::SState& state) {
    const int column = state.column++;
    if (state.row.TypeOf(column) == CStatement::EType::kNull) {
        return {};
    }
    Require(state.row.TypeOf(column) == CStatement::EType::kText, "a parent's key is no text");
    return CString(state.row.Text(column));
}

/// Each password of a large fleet takes as long to unprotect as its row takes to read, so several threads share them.
/// Throws for the first that cannot be unprotected.
void UnprotectPasswords(CDataDeviceInfo& devices) {
    std::vector<SDataDeviceInfo*> sealed;
    for (SDataDeviceInfo* device : devices) {
        if (IsProtectedKey(device->strPassword)) {
            sealed.push_back(device);
        }
    }
    constexpr std::size_t kPerWorker = 4096;
    constexpr unsigned kMostWorkers = 8;
    const std::size_t workers = std::clamp<std::size_t>(
        sealed.size() / kPerWorker, 1, std::clamp(std::thread::hardware_concurrency(), 1U, kMostWorkers));
    // Each worker takes every workers-th password, and stops at its first problem, which is then its earliest.
    std::vector<std::pair<std::size_t, std::exception_ptr>> problems(workers, {sealed.size(), nullptr});
    const auto unprotect = [&](std::size_t worker) {
        for (std::size_t index = worker; index < sealed.size(); index += workers) {
            try {
                CString plain = RequireUnprotected(sealed[index]->strPassword);
                // An assignment would keep the memory of the longer protected text.
                std::swap(sealed[index]->strPassword, plain);
            } catch (...) {
                problems[worker] = {index, std::current_exception()};
                return;
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t worker = 1; worker < workers; ++worker) {
        threads.emplace_back(unprotect, worker);
    }
    unprotect(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    const auto first = std::ranges::min_element(problems, {}, [](const auto& problem) { return problem.first; });
    if (first->second) {
        std::rethrow_exception(first->second);
    }
}

void ReadMembers(SRowReader::SState& state, SDataChannelGroup& group) {
    for (auto& [key, name] : DecodeMembers(SRowReader{&state}.Take(CStatement::EType::kBlob))) {
        SDataChannelGroupItem member;
        member.strSid = std::move(key);
        member.strName = std::move(name);
        AddRead(member, *group.pItems);
    }
}

/// Finds parents by key. Rows of one parent tend to come together, and parents in the order of their rows, so the last
/// one and the next one are tried first.
template <class Parent>
class CParentFinder {
public:
    explicit CParentFinder(CBaseDataInfo<Parent>& parents) : m_parents(parents), m_next(parents.begin()) {}

    /// Null when there is none.
    SDataBaseInfo* Find(const CString& key) {
        if (!m_last || key != m_lastKey) {
            if (m_next != m_parents.end() && (*m_next)->strSid == key) {
                m_last = *m_next++;
            } else {
                m_last = m_parents.GetData(key);
            }
            m_lastKey = key;
        }
        return m_last;
    }

private:
    CBaseDataInfo<Parent>& m_parents;
    decltype(m_parents.begin()) m_next;
    CString m_lastKey;
    SDataBaseInfo* m_last = nullptr;
};

/// Counts the rows of every table; 0 when the database cannot tell.
std::int64_t CountRows(CDatabase& database) {
    std::int64_t rows = 0;
    for (int table = 0; table < kStoreTableCount; ++table) {
        CStatement& count = database.Prepare(GetStatements(table).count.c_str());
        rows += count.Step() ? count.Integer(0) : 0;
        count.Reset();
    }
    return rows;
}

template <class Record, class Parent>
void ReadTable(CDatabase& database, int table, CBaseDataInfo<Record>& records, CBaseDataInfo<Parent>& parents,
               const std::function<void()>& onRow) {
    constexpr bool kIsTree = std::is_same_v<Record, Parent>;
    std::vector<CString> parentKeys;
    CParentFinder finder(parents);
    CStatement& rows = database.Prepare(GetStatements(table).select.c_str());
    while (rows.Step()) {
        if (onRow) {
            onRow();
        }
        SRowReader::SState state{rows};
        Record record;
        VisitFields(record, SRowReader{&state});
        if constexpr (std::is_same_v<Record, SDataChannelGroup>) {
            ReadMembers(state, AddRead(record, records));
            continue;
        }
        const CString parentKey = TakeParentKey(state);
        if constexpr (kIsTree) {
            parentKeys.push_back(parentKey);
        } else {
            record.pParent = parentKey.IsEmpty() ? nullptr : finder.Find(parentKey);
            Require(record.pParent || parentKey.IsEmpty(), "a parent is missing");
        }
        AddRead(record, records);
    }
    // In a tree a parent may come after its children.
    for (int index = 0; kIsTree && index < std::ssize(parentKeys); ++index) {
        SDataBaseInfo* parent = parents.GetData(parentKeys[index]);
        Require(parent || parentKeys[index].IsEmpty(), "a parent is missing");
        SetTreeParent(*records.GetDataByIndex(index), parent);
    }
}

}  // namespace

std::optional<SRowChange> MakeRowChange(CKuDataInfo& store, int table, const CString& key, SRowChange::EKind kind) {
    return WithTable(store, table, [&](auto& records, auto& parents) -> std::optional<SRowChange> {
        const auto* record = records.GetData(key);
        if (!record) {
            return std::nullopt;
        }
        return SRowChange{kind, table, key, MakeRow(*record, parents), record->nId};
    });
}

std::vector<SRowChange> MakeAllRows(CKuDataInfo& store) {
    std::vector<SRowChange> rows;
    MakeAllRows(store, SIZE_MAX, [&](std::vector<SRowChange>& part) { rows.swap(part); });
    return rows;
}

void MakeAllRows(CKuDataInfo& store, std::size_t partSize, const std::function<void(std::vector<SRowChange>&)>& take) {
    std::vector<SRowChange> part;
    for (int table = 0; table < kStoreTableCount; ++table) {
        WithTable(store, table, [&](auto& records, auto& parents) {
            for (const auto* record : records) {
                part.push_back(
                    {SRowChange::EKind::kAdd, table, record->strSid, MakeRow(*record, parents), record->nId});
                if (part.size() == partSize) {
                    take(part);
                    part.clear();
                }
            }
        });
    }
    if (!part.empty()) {
        take(part);
    }
}

void ReadRows(CDatabase& database, CKuDataInfo& store, const ShareDone& done) {
    const double total = done ? static_cast<double>(std::max<std::int64_t>(CountRows(database), 1)) : 1;
    std::int64_t read = 0;
    const std::function<void()> onRow = [&] { done(static_cast<double>(read++) / total); };
    for (int table = 0; table < kStoreTableCount; ++table) {
        WithTable(store, table, [&](auto& records, auto& parents) {
            ReadTable(database, table, records, parents, done ? onRow : nullptr);
        });
    }
    LimitChannelCounts(store.Devices());
    UnprotectPasswords(store.Devices());
}
