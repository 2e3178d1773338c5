#include "dkupublicdata/store/StoreRows.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <thread>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreFields.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

using Channels = std::array<SDataChannelName, kNamedChannelCount>;
using Parameters = decltype(SDataDeviceInfo::arDevParam);

enum class EColumn { kInteger, kText, kBlob };

template <class Field>
constexpr EColumn ColumnOf() {
    if constexpr (std::is_same_v<Field, std::int32_t>) {
        return EColumn::kInteger;
    } else if constexpr (std::is_same_v<Field, CString> || std::is_same_v<Field, SPassword>) {
        return EColumn::kText;
    } else {
        return EColumn::kBlob;
    }
}

// The compact forms: unsigned numbers of 7 bits a byte, the lowest first; signed ones folded into them.

void PutNumber(std::string& bytes, std::uint64_t number) {
    for (; number >= 0x80; number >>= 7) {
        bytes += static_cast<char>(number | 0x80);
    }
    bytes += static_cast<char>(number);
}

void PutSigned(std::string& bytes, std::int32_t number) {
    PutNumber(bytes, (static_cast<std::uint32_t>(number) << 1) ^ static_cast<std::uint32_t>(number >> 31));
}

void PutText(std::string& bytes, const CString& text) {
    PutNumber(bytes, text.Str().size());
    bytes += text.Str();
}

class CBytesReader {
public:
    explicit CBytesReader(std::string_view bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_bytes.empty(); }

    std::uint64_t Number() {
        std::uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            Require(!m_bytes.empty() && shift < 64, "a number in a column is cut off");
            const auto byte = static_cast<unsigned char>(m_bytes.front());
            m_bytes.remove_prefix(1);
            number |= std::uint64_t{byte & 0x7FU} << shift;
            if (byte < 0x80) {
                return number;
            }
        }
    }

    std::int32_t Signed() {
        const std::uint64_t folded = Number();
        Require(folded <= std::numeric_limits<std::uint32_t>::max(), "a number in a column is too large");
        const auto half = static_cast<std::uint32_t>(folded);
        return static_cast<std::int32_t>((half >> 1) ^ (~(half & 1) + 1));
    }

    CString Text() {
        const std::uint64_t size = Number();
        Require(size <= m_bytes.size(), "a text in a column is cut off");
        const CString text(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
        return text;
    }

private:
    std::string_view m_bytes;
};

std::string Encode(const Channels& channels) {
    const auto last =
        std::find_if(channels.rbegin(), channels.rend(), [](const auto& c) { return c != SDataChannelName(); });
    std::string bytes;
    std::for_each(channels.begin(), last.base(), [&](const SDataChannelName& channel) {
        PutText(bytes, channel.strChannelName);
        PutSigned(bytes, channel.nChannelValue);
    });
    return bytes;
}

std::string Encode(const Parameters& parameters) {
    const auto last =
        std::find_if(parameters.rbegin(), parameters.rend(), [](std::int32_t value) { return value != 0; });
    std::string bytes;
    std::for_each(parameters.begin(), last.base(), [&](std::int32_t value) { PutSigned(bytes, value); });
    return bytes;
}

std::string EncodeMembers(const CDataChannelGroupItem& members) {
    std::string bytes;
    for (const SDataChannelGroupItem* member : members) {
        PutText(bytes, member->strSid);
        PutText(bytes, member->strName);
    }
    return bytes;
}

/// Puts a record's fields into a row.
struct SRowWriter {
    SStoreRow* row;

    void operator()(const char*, std::int32_t number) const { row->numbers.push_back(number); }
    void operator()(const char*, const CString& text) const { row->texts.push_back(text.Str()); }
    void operator()(const char*, const SPassword& password) const {
        const std::optional<CString> text = ProtectKey(password.plain);
        if (!text) {
            throw SCannotProtectKey();
        }
        row->texts.push_back(text->Str());
    }
    template <class Blob>
    void operator()(const char*, const Blob& blob) const {
        row->texts.push_back(Encode(blob));
    }
};

/// Reads a record's fields from the columns of a row, from the first on.
struct SRowReader {
    struct SState {
        const CStatement& row;
        int column = 0;
    };
    SState* state;

    std::string_view Take(CStatement::EType type) const {
        const int column = state->column++;
        Require(state->row.TypeOf(column) == type, "a column has a value of the wrong type");
        return state->row.Text(column);
    }
    void operator()(const char*, std::int32_t& number) const {
        const int column = state->column++;
        const std::int64_t value = state->row.Integer(column);
        Require(state->row.TypeOf(column) == CStatement::EType::kInteger && value >= INT32_MIN && value <= INT32_MAX,
                "a column has no number of the right size");
        number = static_cast<std::int32_t>(value);
    }
    void operator()(const char*, CString& text) const { text = CString(Take(CStatement::EType::kText)); }
    /// As it is stored; see `UnprotectPasswords`.
    void operator()(const char*, SPassword& password) const {
        password.plain = CString(Take(CStatement::EType::kText));
    }
    void operator()(const char*, Channels& channels) const {
        CBytesReader bytes(Take(CStatement::EType::kBlob));
        for (SDataChannelName& channel : channels) {
            if (bytes.AtEnd()) {
                return;
            }
            channel.strChannelName = bytes.Text();
            channel.nChannelValue = bytes.Signed();
        }
        Require(bytes.AtEnd(), "a device has too many channel names");
    }
    void operator()(const char*, Parameters& parameters) const {
        CBytesReader bytes(Take(CStatement::EType::kBlob));
        for (std::int32_t& value : parameters) {
            if (bytes.AtEnd()) {
                return;
            }
            value = bytes.Signed();
        }
        Require(bytes.AtEnd(), "a device has too many parameters");
    }
};

/// A record of the table's kind, for visiting its fields.
template <class Visit>
void WithRecordKind(int table, Visit visit) {
    if (table == kTableGroups) {
        visit(SDataGroupInfo());
    } else if (table == kTableVehicles) {
        visit(SDataCarInfo());
    } else if (table == kTableDevices) {
        visit(SDataDeviceInfo());
    } else if (table == kTableChannelGroups) {
        visit(SDataBaseInfo());
    } else if (table < kTableFolderItems) {
        visit(SDataFileDvrGroup());
    } else {
        visit(SDataFileDvrGroupItem());
    }
}

const char* kTableNames[kStoreTableCount] = {"groups",        "vehicles",     "devices",  "channel_groups",
                                             "folders1",      "folders2",     "folders3", "folder_items1",
                                             "folder_items2", "folder_items3"};

struct SColumnForm {
    std::string name;
    EColumn type;
};

std::vector<SColumnForm> ColumnsOf(int table) {
    std::vector<SColumnForm> columns;
    WithRecordKind(table, [&](auto record) {
        VisitFields(record, [&](const char* name, const auto& field) {
            columns.push_back({name, ColumnOf<std::decay_t<decltype(field)>>()});
        });
    });
    if (table == kTableChannelGroups) {
        columns.push_back({"members", EColumn::kBlob});
    } else {
        columns.push_back({"parent", EColumn::kText});
    }
    return columns;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

STableStatements MakeStatements(int table) {
    static constexpr const char* kTypes[] = {"INTEGER NOT NULL", "TEXT", "BLOB NOT NULL"};
    const std::string name = Quoted(kTableNames[table]);
    std::string definitions = "\"position\" INTEGER PRIMARY KEY";
    std::string names;
    std::string places;
    std::string assignments;
    for (const SColumnForm& column : ColumnsOf(table)) {
        const bool isKey = column.name == "key";
        definitions +=
            ", " + Quoted(column.name) + " " + (isKey ? "TEXT NOT NULL UNIQUE" : kTypes[static_cast<int>(column.type)]);
        names += (names.empty() ? "" : ", ") + Quoted(column.name);
        places += places.empty() ? "?" : ", ?";
        assignments += (assignments.empty() ? "" : ", ") + Quoted(column.name) + " = ?";
    }
    return {
        "CREATE TABLE " + name + " (" + definitions + ")",
        "SELECT " + names + " FROM " + name + " ORDER BY \"position\"",
        "INSERT INTO " + name + " (" + names + ") VALUES (" + places + ")",
        "UPDATE " + name + " SET " + assignments + " WHERE \"key\" = ?",
        "DELETE FROM " + name + " WHERE \"key\" = ?",
    };
}

}  // namespace

const STableStatements& GetStatements(int table) {
    static const auto kStatements = [] {
        std::array<STableStatements, kStoreTableCount> statements;
        for (int index = 0; index < kStoreTableCount; ++index) {
            statements[index] = MakeStatements(index);
        }
        return statements;
    }();
    return kStatements.at(table);
}

int BindRow(int table, const SStoreRow& row, CStatement& statement) {
    static const auto kColumns = [] {
        std::array<std::vector<SColumnForm>, kStoreTableCount> columns;
        for (int index = 0; index < kStoreTableCount; ++index) {
            columns[index] = ColumnsOf(index);
        }
        return columns;
    }();
    int place = 1;
    std::size_t number = 0;
    std::size_t text = 0;
    for (const SColumnForm& column : kColumns.at(table)) {
        if (column.type == EColumn::kInteger) {
            statement.Bind(place++, row.numbers.at(number++));
        } else if (column.type == EColumn::kBlob) {
            statement.BindBlob(place++, row.texts.at(text++));
        } else if (const std::string& value = row.texts.at(text++); value.empty() && column.name == "parent") {
            statement.BindNull(place++);
        } else {
            statement.BindText(place++, value);
        }
    }
    return place;
}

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

template <class Record>
Record& AddRead(Record& record, CBaseDataInfo<Record>& records) {
    Require(!record.strSid.IsEmpty(), "a key is empty");
    const CString name = record.strName;
    Record* stored = records.AddMoved(std::move(record));
    Require(stored != nullptr, "a key is taken");
    // A name that is empty stays so.
    stored->strName = name;
    return *stored;
}

void ReadMembers(SRowReader::SState& state, SDataChannelGroup& group) {
    CBytesReader bytes(SRowReader{&state}.Take(CStatement::EType::kBlob));
    while (!bytes.AtEnd()) {
        SDataChannelGroupItem member;
        member.strSid = bytes.Text();
        member.strName = bytes.Text();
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

template <class Record, class Parent>
void ReadTable(CDatabase& database, int table, CBaseDataInfo<Record>& records, CBaseDataInfo<Parent>& parents) {
    constexpr bool kIsTree = std::is_same_v<Record, Parent>;
    std::vector<CString> parentKeys;
    CParentFinder finder(parents);
    CStatement& rows = database.Prepare(GetStatements(table).select.c_str());
    while (rows.Step()) {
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
        SDataBaseInfo* record = records.GetDataByIndex(index);
        SDataBaseInfo* parent = parents.GetData(parentKeys[index]);
        Require(parent || parentKeys[index].IsEmpty(), "a parent is missing");
        for (const SDataBaseInfo* above = parent; above; above = above->pParent) {
            Require(above != record, "a record is inside itself");
        }
        record->pParent = parent;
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
    for (int table = 0; table < kStoreTableCount; ++table) {
        WithTable(store, table, [&](auto& records, auto& parents) {
            for (const auto* record : records) {
                rows.push_back(
                    {SRowChange::EKind::kAdd, table, record->strSid, MakeRow(*record, parents), record->nId});
            }
        });
    }
    return rows;
}

void ReadRows(CDatabase& database, CKuDataInfo& store) {
    for (int table = 0; table < kStoreTableCount; ++table) {
        WithTable(store, table, [&](auto& records, auto& parents) { ReadTable(database, table, records, parents); });
    }
    for (SDataDeviceInfo* device : store.Devices()) {
        device->nChannelCount = std::clamp(device->nChannelCount, 0, kMaxChannelCount);
    }
    UnprotectPasswords(store.Devices());
}
