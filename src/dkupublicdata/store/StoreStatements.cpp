// The statements of each table, made from the fields of its kind of record; declared in "StoreColumns.h".

#include <array>

#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreColumns.h"

namespace {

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

constexpr const char* kKeyColumn = "key";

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
        const bool isKey = column.name == kKeyColumn;
        definitions +=
            ", " + Quoted(column.name) + " " + (isKey ? "TEXT NOT NULL UNIQUE" : kTypes[static_cast<int>(column.type)]);
        names += (names.empty() ? "" : ", ") + Quoted(column.name);
        places += places.empty() ? "?" : ", ?";
        if (!isKey) {
            assignments += (assignments.empty() ? "" : ", ") + Quoted(column.name) + " = ?";
        }
    }
    return {
        "CREATE TABLE " + name + " (" + definitions + ")",
        "SELECT " + names + " FROM " + name + " ORDER BY \"position\"",
        "INSERT INTO " + name + " (" + names + ") VALUES (" + places + ")",
        "UPDATE " + name + " SET " + assignments + " WHERE \"key\" = ?",
        "DELETE FROM " + name + " WHERE \"key\" = ?",
        "SELECT count(*) FROM " + name,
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

const char* GetTableName(int table) {
    return kTableNames[table];
}

int BindRow(int table, const SStoreRow& row, CStatement& statement, EKeyColumn key) {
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
        } else if (const std::string& value = row.texts.at(text++);
                   column.name == kKeyColumn && key == EKeyColumn::kLeftOut) {
            continue;
        } else if (value.empty() && column.name == "parent") {
            statement.BindNull(place++);
        } else {
            statement.BindText(place++, value);
        }
    }
    return place;
}
